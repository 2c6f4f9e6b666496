/*
 * Converts between UTF-8 and wchar_t strings, whose width depends on the platform. WideToUtf8
 * joins surrogate pairs into code points and encodes each one with AppendUtf8. Utf8ToWide decodes
 * sequences by hand and passes each code point to AppendWide, which splits it into a surrogate
 * pair when wchar_t is narrower than 32 bits. On both paths, anything that is not a Unicode scalar
 * value becomes U+FFFD. DecodeUtf8At is a stricter one-step decoder that reports failure as length
 * 0 instead of substituting a replacement.
 */
#include "app/store/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace vekora {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Scalar values are code points up to U+10FFFF outside the surrogate range D800..DFFF; only these
// may be encoded as UTF-8.
bool IsScalar(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

void AppendUtf8(std::string& out, char32_t c) {
    if (!IsScalar(c))
        c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void AppendWide(std::wstring& out, char32_t c) {
    if constexpr (sizeof(wchar_t) >= 4) {
        out.push_back(static_cast<wchar_t>(c));
    } else {
        // U+1F600 minus 0x10000 is 0xF600; its top ten bits, 0x3D, give D83D and its low ten bits,
        // 0x200, give DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(c));
        }
    }
}

}  // namespace

std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
        // A 16-bit wchar_t carries surrogate pairs; a lone surrogate is malformed.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            const char32_t low =
                static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i + 1]));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Tracing D83D DE00: 0x10000 + (0x3D<<10) + 0x200 gives 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::wstring Utf8ToWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (b0 < 0x80) {
            out.push_back(static_cast<wchar_t>(b0));
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            c = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            c = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            c = b0 & 0x07;
            minimum = 0x10000;
        } else {
            // Stray continuation bytes (80..BF) and bytes F8..FF cannot start a sequence, so each
            // one gives a single U+FFFD.
            AppendWide(out, kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        // Overlong forms fail the minimum check (C0 80 decodes to 0, which is below 0x80), and
        // encoded surrogates such as ED A0 80 fail IsScalar.
        if (!ok || c < minimum || !IsScalar(c)) {
            // Skip only the bytes that belonged to the broken sequence, so that the next valid
            // character is still found.
            AppendWide(out, kReplacement);
            // When a continuation byte is missing, j stops on the offending byte so decoding
            // resumes there; for example, E2 41 gives U+FFFD and then "A".
            i = ok ? j : std::max(j, i + 1);
            continue;
        }
        AppendWide(out, c);
        i = j;
    }
    return out;
}

std::pair<char32_t, size_t> DecodeUtf8At(std::string_view s, size_t i) {
    // The caller guarantees that i is below s.size(); the byte is read without a bounds check.
    const auto b0 = static_cast<uint8_t>(s[i]);
    if (b0 < 0x80)
        return {b0, 1};
    size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    // Lead bytes C0 and C1 (which can only start overlong forms) and F5..FF are refused at once.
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
    // A sequence cut off by the end of the input fails as a whole instead of reading past it.
    if (i + length > s.size())
        return {0, 0};
    for (size_t k = 1; k < length; ++k) {
        const auto b = static_cast<uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return {0, 0};
        c = (c << 6) | (b & 0x3F);
    }
    // This last check still catches three-byte overlongs such as E0 80 80, surrogates, and
    // four-byte values above U+10FFFF.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {c, length};
}

}  // namespace vekora
