/*
 * Checks that a byte string is well-formed UTF-8 by decoding it one character at a time.
 */
#include "app/xml/Utf8Validation.h"

#include "app/store/Utf8.h"

namespace vekora::xml {

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t length = DecodeUtf8At(bytes, i).second;
        // A zero length marks a malformed sequence and also keeps the loop from stalling.
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace vekora::xml
