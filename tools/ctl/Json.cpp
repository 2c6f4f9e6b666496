#include "Json.h"

#include <cstdio>

#include "app/store/Utf8.h"
#include "app/xml/Utf8Validation.h"

namespace vekora::ctl {

Json::Json(const std::wstring& s) : kind_(Kind::String), text_(WideToUtf8(s)) {}

Json& Json::Set(std::string_view key, Json value) {
    kind_ = Kind::Object;
    for (auto& [k, v] : items_) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    items_.emplace_back(std::string(key), std::move(value));
    return *this;
}

Json& Json::Push(Json value) {
    kind_ = Kind::Array;
    items_.emplace_back(std::string(), std::move(value));
    return *this;
}

namespace {

// The code point at `i` when it is DEL, a C1 control or a bidirectional control (their
// UTF-8 forms: 7F, C2 80..C2 9F, D8 9C, E2 80 8E/8F, E2 80 AA..AE, E2 81 A6..A9); else 0.
unsigned HiddenCharacterAt(std::string_view text, size_t i) {
    const auto at = [&text](size_t k) {
        return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
    };
    const unsigned b0 = at(i);
    const unsigned b1 = at(i + 1);
    const unsigned b2 = at(i + 2);
    if (b0 == 0x7F) {
        return 0x7F;
    }
    if (b0 == 0xC2 && b1 >= 0x80 && b1 <= 0x9F) {
        return b1;
    }
    if (b0 == 0xD8 && b1 == 0x9C) {
        return 0x061C;
    }
    if (b0 == 0xE2 && b1 == 0x80 && (b2 == 0x8E || b2 == 0x8F || (b2 >= 0xAA && b2 <= 0xAE))) {
        return 0x2000 + (b2 - 0x80);
    }
    if (b0 == 0xE2 && b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9) {
        return 0x2040 + (b2 - 0x80);
    }
    return 0;
}

size_t EncodedLength(unsigned codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : 3;
}

// The length of the well-formed UTF-8 sequence that starts at `i` (a lead byte at or above
// 0x80), or 0 when there is none.
size_t SequenceAt(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                                                         : 0;
    if (length == 0 || i + length > text.size() || !xml::IsValidUtf8(text.substr(i, length))) {
        return 0;
    }
    return length;
}

}  // namespace

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // DEL, the C1 controls and the bidirectional controls are written as \u escapes too:
        // the same string for a JSON reader, and nothing that acts on a terminal showing it.
        if (const unsigned hidden = HiddenCharacterAt(text, i)) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", hidden);
            out += buf;
            i += EncodedLength(hidden) - 1;
            continue;
        }
        if (c >= 0x80) {
            // JSON is UTF-8: a byte that starts no character (a file name given in another
            // encoding) becomes U+FFFD rather than making the whole document unreadable.
            const size_t length = SequenceAt(text, i);
            if (length == 0) {
                out += "\\ufffd";
            } else {
                out.append(text.substr(i, length));
                i += length - 1;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

void Json::DumpTo(std::string& out) const {
    switch (kind_) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Bool:
            out += int_ ? "true" : "false";
            return;
        case Kind::Int:
            out += std::to_string(int_);
            return;
        case Kind::String:
            out += JsonQuote(text_);
            return;
        case Kind::Array:
        case Kind::Object: {
            const bool object = kind_ == Kind::Object;
            out += object ? '{' : '[';
            bool first = true;
            for (const auto& [k, v] : items_) {
                if (!first)
                    out += ", ";
                first = false;
                if (object) {
                    out += JsonQuote(k);
                    out += ": ";
                }
                v.DumpTo(out);
            }
            out += object ? '}' : ']';
            return;
        }
    }
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

}  // namespace vekora::ctl
