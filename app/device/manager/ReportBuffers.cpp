/*
 * Packs a short payload behind a zero report-id byte and recognises the keyboard's error answer by
 * its first two payload bytes.
 */
#include "app/device/manager/ReportBuffers.h"

#include <algorithm>
#include <cstring>

namespace vekora {

// Byte 0 stays 0; a null payload gives an all-zero wire, and a longer payload is cut to
// kShortPayloadSize.
ShortWire MakeShortWire(const std::uint8_t* payload, std::size_t size) {
    ShortWire wire{};
    if (payload) {
        std::memcpy(wire.data() + 1, payload,
                    std::min<std::size_t>(size, static_cast<std::size_t>(kShortPayloadSize)));
    }
    return wire;
}

bool IsErrorAnswer(const ShortWire& wire) {
    return wire[1] == kErrorAnswer0 && wire[2] == kErrorAnswer1;
}

}  // namespace vekora
