/*
 * Parses the manifest text line by line into palette colours, named rules and picture entries.
 * Each bad line is reported with its number and the first problem found, then skipped. Entries
 * keep their order, while palette and rule lines that repeat a name replace the earlier value. The
 * entry helpers read arguments and derive the file extension and the @2x twin name from the
 * picture name.
 */
#include "SkinManifest.h"

#include <cstdlib>
#include <sstream>

namespace skingen {

namespace {

bool IsHexColour(const std::string& s) {
    if (s.size() != 6)
        return false;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

bool SafeName(const std::string& name) {
    // Rejects names that could leave the skin folder or that are not in normalized form: a leading
    // '/', any "..", a backslash or a doubled '/'.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos || name.find("//") != std::string::npos)
        return false;
    auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = name.substr(dot + 1);
    // Only the text after the last dot counts, so "a/b.png" passes and "a/b.svg" does not.
    return ext == "png" || ext == "gif" || ext == "ico";
}

}  // namespace

std::string SkinEntry::Arg(const std::string& key, const std::string& fallback) const {
    auto it = args.find(key);
    return it == args.end() ? fallback : it->second;
}

int SkinEntry::IntArg(const std::string& key, int fallback) const {
    auto it = args.find(key);
    // atoi reads leading digits only and gives 0 for text that has none.
    return it == args.end() ? fallback : std::atoi(it->second.c_str());
}

std::string SkinEntry::Extension() const {
    return name.substr(name.rfind('.') + 1);
}

std::string SkinEntry::TwinName() const {
    if (Extension() == "ico")
        return {};
    auto dot = name.rfind('.');
    return name.substr(0, dot) + "@2x" + name.substr(dot);
}

const SkinEntry* Manifest::Find(const std::string& name) const {
    for (const SkinEntry& e : entries) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

Manifest ParseManifest(const std::string& text, std::vector<std::string>& errors) {
    Manifest out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) {
        errors.push_back("line " + std::to_string(n) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++n;
        // Everything from '#' onward is dropped, even inside a token, so colours must be written
        // without a leading '#'.
        auto hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream fields(line);
        std::vector<std::string> tokens;
        for (std::string t; fields >> t;)
            tokens.push_back(t);
        if (tokens.empty())
            continue;
        if (tokens[0] == "palette") {
            if (tokens.size() != 3 || !IsHexColour(tokens[2])) {
                fail("a palette line is: palette NAME RRGGBB");
                continue;
            }
            out.palette[tokens[1]] =
                static_cast<std::uint32_t>(std::strtoul(tokens[2].c_str(), nullptr, 16));
            continue;
        }
        if (tokens[0] == "rule") {
            if (tokens.size() < 3) {
                fail("a rule line is: rule NAME VALUE...");
                continue;
            }
            out.rules[tokens[1]] = std::vector<std::string>(tokens.begin() + 2, tokens.end());
            continue;
        }
        SkinEntry e;
        e.line = n;
        e.name = tokens[0];
        if (tokens.size() < 5) {
            fail("malformed entry: NAME WIDTH HEIGHT FRAMES STYLE expected");
            continue;
        }
        char* end = nullptr;
        bool numbers = true;
        int* targets[3] = {&e.width, &e.height, &e.frames};
        for (int i = 0; i < 3; ++i) {
            long v = std::strtol(tokens[1 + i].c_str(), &end, 10);
            // Each size must fill its whole token and lie in 1..99999. A bad value is still
            // stored, but it fails the entry.
            numbers = numbers && *end == '\0' && v > 0 && v < 100000;
            *targets[i] = static_cast<int>(v);
        }
        e.style = tokens[4];
        bool argsOk = true;
        for (std::size_t i = 5; i < tokens.size(); ++i) {
            auto eq = tokens[i].find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == tokens[i].size()) {
                argsOk = false;
                break;
            }
            // A repeated key keeps its last value.
            e.args[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
        }
        // Because numbers is tested first, the modulo runs only when frames is positive. Width 96
        // with 3 frames passes; width 100 with 3 frames fails.
        if (!numbers || e.width % e.frames != 0) {
            fail(
                "malformed entry: sizes must be positive and the width a multiple of the "
                "frame count");
        } else if (!argsOk) {
            fail("malformed entry: arguments are KEY=VALUE");
        } else if (!SafeName(e.name)) {
            fail(
                "malformed entry: the name must stay below the skin folder, use single '/' "
                "and end in .png, .gif or .ico");
        } else if (out.Find(e.name)) {
            fail("malformed entry: " + e.name + " is listed twice");
        } else {
            out.entries.push_back(std::move(e));
        }
    }
    return out;
}

std::string NormalizeSkinName(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '\\')
            c = '/';
        // Backslashes become '/', leading slashes are dropped and runs of slashes collapse to one.
        // So \icon\x.png becomes icon/x.png, and device//kb.png becomes device/kb.png.
        if (c == '/' && (out.empty() || out.back() == '/'))
            continue;
        out += c;
    }
    return out;
}

}  // namespace skingen
