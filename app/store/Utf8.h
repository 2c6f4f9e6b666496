// Conversion between the program's wide strings and UTF-8 (database, settings and XML files).
// Invalid input never fails: each malformed sequence becomes U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace vekora {

std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);

// The code point of the well-formed UTF-8 sequence at byte `i` of `s` and its length in bytes;
// length 0 when the bytes there are not one (stray or missing continuation bytes, an overlong
// form, a surrogate, above U+10FFFF, or cut off by the end). `i` must be below `s.size()`.
std::pair<char32_t, size_t> DecodeUtf8At(std::string_view s, size_t i);

}  // namespace vekora
