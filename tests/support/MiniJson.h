// MiniJson: a small JSON reader for tests that read documents of our own programs (the
// control tree of the inspection socket, the simulator's state). Strict enough to reject a
// truncated document; numbers are doubles; strings are UTF-8 with \uXXXX escapes decoded
// (surrogate pairs included).
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vekora::testing {

// A parsed value. kind says which of boolean, number, text, items or fields holds the data, and
// the other members keep their defaults. Object members are stored in a std::map, so they iterate
// in key order and a repeated key keeps its last value.
struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    const Json* Get(const std::string& key) const {
        auto it = fields.find(key);
        return it == fields.end() ? nullptr : &it->second;
    }
    // The member's number (or `fallback` when missing or not a number).
    double Num(const std::string& key, double fallback = 0) const {
        const Json* v = Get(key);
        return v && v->kind == Kind::Number ? v->number : fallback;
    }
    // The cast truncates toward zero, so 2.9 gives 2 and -2.9 gives -2.
    int Int(const std::string& key, int fallback = 0) const {
        return static_cast<int>(Num(key, fallback));
    }
    std::string Str(const std::string& key) const {
        const Json* v = Get(key);
        return v && v->kind == Kind::String ? v->text : std::string();
    }
    // A string such as "true" counts as false. Only a Bool true or a nonzero Number counts as
    // true.
    bool Bool(const std::string& key) const {
        const Json* v = Get(key);
        return v && ((v->kind == Kind::Bool && v->boolean) ||
                     (v->kind == Kind::Number && v->number != 0));
    }

    // Only whitespace may follow the value. Anything else fails the whole parse, and so does a
    // document cut off in the middle of a value.
    static std::optional<Json> Parse(std::string_view s) {
        Reader r{s};
        Json v;
        if (!r.Value(v))
            return std::nullopt;
        r.Space();
        if (r.at != s.size())
            return std::nullopt;
        return v;
    }

private:
    // A cursor over the input. at only moves forward, and a failing helper may leave it advanced;
    // that is harmless because any failure aborts the whole Parse.
    struct Reader {
        std::string_view s;
        std::size_t at = 0;

        void Space() {
            while (at < s.size() &&
                   (s[at] == ' ' || s[at] == '\n' || s[at] == '\r' || s[at] == '\t'))
                ++at;
        }
        // Skips whitespace first, so punctuation is matched even after spaces or newlines.
        bool Eat(char c) {
            Space();
            if (at < s.size() && s[at] == c) {
                ++at;
                return true;
            }
            return false;
        }
        // Matches exactly at the cursor without skipping whitespace. substr clamps at the end of
        // the input, so a shorter remainder simply fails to match.
        bool Word(std::string_view w) {
            if (s.substr(at, w.size()) != w)
                return false;
            at += w.size();
            return true;
        }
        // Encodes the code point as UTF-8. For example, 0xE9 gives 0xC3 0xA9, and 0x1F600 takes
        // four bytes.
        static void Utf8(std::string& out, unsigned cp) {
            if (cp < 0x80) {
                out += static_cast<char>(cp);
            } else if (cp < 0x800) {
                out += static_cast<char>(0xC0 | (cp >> 6));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                out += static_cast<char>(0xE0 | (cp >> 12));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (cp >> 18));
                out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        // strtoul needs a NUL-terminated string, hence the copy of the four characters.
        bool Hex4(unsigned& cp) {
            if (at + 4 > s.size())
                return false;
            cp = static_cast<unsigned>(
                std::strtoul(std::string(s.substr(at, 4)).c_str(), nullptr, 16));
            at += 4;
            return true;
        }
        // Returns false when the input ends before the closing quote, which is how truncated text
        // is rejected.
        bool String(std::string& out) {
            if (!Eat('"'))
                return false;
            while (at < s.size()) {
                char c = s[at++];
                if (c == '"')
                    return true;
                if (c != '\\') {
                    out += c;
                    continue;
                }
                if (at >= s.size())
                    return false;
                char e = s[at++];
                switch (e) {
                    case 'n':
                        out += '\n';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'u': {
                        unsigned cp = 0;
                        if (!Hex4(cp))
                            return false;
                        if (cp >= 0xD800 && cp < 0xDC00 && Word("\\u")) {
                            unsigned low = 0;
                            if (!Hex4(low))
                                return false;
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        }
                        Utf8(out, cp);
                        break;
                    }
                    default:
                        out += e;
                        break;
                }
            }
            return false;
        }
        bool Value(Json& v) {
            Space();
            // Empty or all-whitespace input fails here.
            if (at >= s.size())
                return false;
            const char c = s[at];
            if (c == '{') {
                ++at;
                v.kind = Kind::Object;
                if (Eat('}'))
                    return true;
                do {
                    std::string key;
                    Space();
                    if (!String(key) || !Eat(':'))
                        return false;
                    Json item;
                    if (!Value(item))
                        return false;
                    // Assigning through the map replaces any earlier member with the same key.
                    v.fields[key] = std::move(item);
                } while (Eat(','));
                // A missing comma or closing brace fails, as in {"a":1 "b":2}.
                return Eat('}');
            }
            if (c == '[') {
                ++at;
                v.kind = Kind::Array;
                if (Eat(']'))
                    return true;
                do {
                    Json item;
                    if (!Value(item))
                        return false;
                    v.items.push_back(std::move(item));
                } while (Eat(','));
                return Eat(']');
            }
            if (c == '"') {
                v.kind = Kind::String;
                return String(v.text);
            }
            if (Word("true")) {
                v.kind = Kind::Bool;
                v.boolean = true;
                return true;
            }
            if (Word("false")) {
                v.kind = Kind::Bool;
                return true;
            }
            // Leaves kind at its default, Null.
            if (Word("null"))
                return true;
            // Any other text is read by strtod from a NUL-terminated copy of at most 64
            // characters. The cursor advances by the characters strtod consumed, and if it
            // consumed none the value is rejected.
            char* end = nullptr;
            const std::string copy(s.substr(at, 64));
            v.number = std::strtod(copy.c_str(), &end);
            if (end == copy.c_str())
                return false;
            at += static_cast<std::size_t>(end - copy.c_str());
            v.kind = Kind::Number;
            return true;
        }
    };
};

}  // namespace vekora::testing
