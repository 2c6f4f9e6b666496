/*
 * Implements both cleanups. CleanImportedName filters a wide string one unit at a time.
 * EscapeControlCharacters walks UTF-8 with DecodeUtf8At and rewrites each unsafe character or
 * invalid byte as a backslash escape.
 */
#include "app/store/TextCleaning.h"

#include "app/store/Utf8.h"

#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <utility>

namespace vekora {
namespace {

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

}  // namespace

std::wstring CleanImportedName(std::wstring_view name) {
    std::wstring out;
    out.reserve(name.size());
    for (wchar_t w : name) {
        // Converting through the unsigned form of wchar_t keeps a signed wchar_t from
        // sign-extending into a huge char32_t.
        const auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(w));
        if (c == U'\t' || c == U'\n' || c == U'\r')
            out.push_back(L' ');
        else if (!IsControlCharacter(c) && !IsBidiControl(c))
            out.push_back(w);
    }
    return out;
}

std::string EscapeControlCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto [c, length] = DecodeUtf8At(utf8, i);
        // An undecodable byte is escaped alone and the walk moves one byte on; for example, the
        // bytes C3 28 give \xc3 followed by "(".
        if (length == 0) {
            AppendEscape(out, "\\x%02x", static_cast<uint8_t>(utf8[i]));
            ++i;
            continue;
        }
        // Escaping the backslash itself keeps the output unambiguous, since an escape in it cannot
        // be mistaken for literal text.
        if (c == U'\\')
            out += "\\\\";
        else if (c < 0x80 && IsControlCharacter(c))
            AppendEscape(out, "\\x%02x", static_cast<unsigned>(c));
        else if (IsControlCharacter(c) || IsBidiControl(c))
            AppendEscape(out, "\\u%04x", static_cast<unsigned>(c));
        else
            out.append(utf8.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace vekora
