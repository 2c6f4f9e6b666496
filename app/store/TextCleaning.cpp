#include "app/store/TextCleaning.h"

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

// The code point of the UTF-8 sequence at `i` and its length; length 0 for an invalid one.
std::pair<char32_t, size_t> DecodeAt(std::string_view s, size_t i) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    if (b0 < 0x80)
        return {b0, 1};
    size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
        minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
        minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
        minimum = 0x10000;
    } else {
        return {0, 0};
    }
    if (i + length > s.size())
        return {0, 0};
    for (size_t k = 1; k < length; ++k) {
        const auto b = static_cast<uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return {0, 0};
        c = (c << 6) | (b & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {c, length};
}

}  // namespace

std::wstring CleanImportedName(std::wstring_view name) {
    std::wstring out;
    out.reserve(name.size());
    for (wchar_t w : name) {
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
        const auto [c, length] = DecodeAt(utf8, i);
        if (length == 0) {
            AppendEscape(out, "\\x%02x", static_cast<uint8_t>(utf8[i]));
            ++i;
            continue;
        }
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
