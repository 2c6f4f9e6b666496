/*
 * Test helpers that read the shipped manifest, read picture sizes from file headers, and find the
 * picture names that C++ sources load. ShippedManifest parses the file named by SKINGEN_MANIFEST
 * once, into a function-local static, and every later call returns that same object. PictureSize
 * and IconFileSizes both read a bounded prefix of the file through Head, so a short or missing
 * file gives nothing instead of sizes. ScanSourceTree hands each .h and .cpp file to
 * ScanPictureNames, which blanks comments with WithoutComments, matches picture literals line by
 * line and normalises each name with NormalizeSkinName.
 */
#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace skingen::testing {

const Manifest& ShippedManifest() {
    // The lambda runs only on the first call, so parse errors become failures of whichever test
    // first asks for the manifest; the empty check below runs on every call.
    static const Manifest manifest = [] {
        std::ifstream f(SKINGEN_MANIFEST);
        std::stringstream text;
        text << f.rdbuf();
        std::vector<std::string> errors;
        Manifest m = ParseManifest(text.str(), errors);
        for (const std::string& e : errors)
            ADD_FAILURE() << SKINGEN_MANIFEST << ": " << e;
        return m;
    }();
    if (manifest.entries.empty())
        ADD_FAILURE() << "no entries in " << SKINGEN_MANIFEST;
    return manifest;
}

namespace {

// Returns up to n leading bytes: fewer when the file is shorter, and none when it cannot be
// opened, because the buffer is cut to gcount.
std::string Head(const std::string& path, std::size_t n) {
    std::ifstream f(path, std::ios::binary);
    std::string d(n, '\0');
    f.read(d.data(), static_cast<std::streamsize>(n));
    d.resize(static_cast<std::size_t>(f.gcount()));
    return d;
}

// Goes through unsigned char so that bytes of 0x80 and above do not turn negative when shifted.
unsigned Byte(const std::string& d, std::size_t i) {
    return static_cast<unsigned char>(d[i]);
}

}  // namespace

// A PNG carries its width and height big-endian at bytes 16 to 23, inside the IHDR chunk that
// follows the 8-byte signature. A GIF carries them little-endian at bytes 6 to 9, so bytes 6 and 7
// of 0x30, 0x00 give a width of 48.
std::optional<PixelSize> PictureSize(const std::string& path) {
    std::string d = Head(path, 24);
    if (d.size() >= 24 && d.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        return PixelSize{static_cast<int>(Byte(d, 16) << 24 | Byte(d, 17) << 16 | Byte(d, 18) << 8 |
                                          Byte(d, 19)),
                         static_cast<int>(Byte(d, 20) << 24 | Byte(d, 21) << 16 | Byte(d, 22) << 8 |
                                          Byte(d, 23))};
    if (d.size() >= 10 && (d.compare(0, 6, "GIF89a") == 0 || d.compare(0, 6, "GIF87a") == 0))
        return PixelSize{static_cast<int>(Byte(d, 6) | Byte(d, 7) << 8),
                         static_cast<int>(Byte(d, 8) | Byte(d, 9) << 8)};
    return std::nullopt;
}

std::vector<int> IconFileSizes(const std::string& path) {
    std::string d = Head(path, 6 + 16 * 64);
    std::vector<int> out;
    // The directory header must hold a zero reserved word and type 1; anything else yields an
    // empty list.
    if (d.size() < 6 || Byte(d, 0) || Byte(d, 1) || Byte(d, 2) != 1 || Byte(d, 3))
        return out;
    // The 16-bit count is little-endian. The loop stops at the last complete 16-byte entry read,
    // so a truncated file or a count above 64 yields fewer sizes. A width byte of 0 means 256.
    unsigned count = Byte(d, 4) | Byte(d, 5) << 8;
    for (unsigned i = 0; i < count && 6 + 16 * (i + 1) <= d.size(); ++i) {
        unsigned w = Byte(d, 6 + 16 * i);
        out.push_back(w == 0 ? 256 : static_cast<int>(w));
    }
    return out;
}

namespace {

// The source with its comments blanked out (string literals kept, so "device//kb.png" stays),
// so that names in examples and explanations are not taken for pictures the code loads.
std::string WithoutComments(const std::string& s) {
    std::string out = s;
    // The String and Char states skip the character after a backslash, so an escaped quote does
    // not end the literal. Comment text becomes spaces, but newlines are kept so that line numbers
    // still match the file.
    enum { Code, String, Char, Line, Block } state = Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        char c = out[i], next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '"')
                    state = String;
                else if (c == '\'')
                    state = Char;
                else if (c == '/' && next == '/')
                    state = Line, out[i] = ' ';
                else if (c == '/' && next == '*')
                    state = Block, out[i] = ' ';
                break;
            case String:
            case Char:
                if (c == '\\')
                    ++i;
                else if ((state == String && c == '"') || (state == Char && c == '\''))
                    state = Code;
                break;
            case Line:
                if (c == '\n')
                    state = Code;
                else
                    out[i] = ' ';
                break;
            case Block:
                if (c == '*' && next == '/') {
                    out[i] = out[i + 1] = ' ';
                    ++i;
                    state = Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
        }
    }
    return out;
}

}  // namespace

std::vector<LoadedName> ScanPictureNames(const std::string& text, const std::string& file) {
    const std::string source = WithoutComments(text);
    // A string literal (plain, wide or UTF-8) ending in a picture extension, and the integer
    // argument that may follow it in the same call.
    static const std::regex kLiteral(
        R"re((?:L|u8)?"((?:[A-Za-z0-9_.\- /]|\\\\)+\.(?:png|gif|ico))"(\s*,\s*(\d+)\s*[,)])?)re");
    std::vector<LoadedName> out;
    std::istringstream in(source);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        for (std::sregex_iterator it(line.begin(), line.end(), kLiteral), end; it != end; ++it) {
            LoadedName found;
            std::string raw = (*it)[1];
            std::string unescaped;
            // A backslash is written as two characters in source text, and this keeps one of each
            // pair: `icon\\x.png` becomes `icon\x.png`, which normalises to icon/x.png.
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '\\')
                    ++i;
                unescaped += raw[i];
            }
            found.name = NormalizeSkinName(unescaped);
            if ((*it)[3].matched)
                found.frames = std::stoi((*it)[3]);
            // n counts from 1 over the blanked text, which has the same line breaks as the file.
            found.where = file + ":" + std::to_string(n);
            out.push_back(found);
        }
    }
    return out;
}

std::vector<LoadedName> ScanSourceTree(const std::string& root) {
    std::vector<LoadedName> out;
    // Directories and files other than .h and .cpp are skipped. Results come in the iterator's
    // order, which the standard leaves unspecified.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream f(entry.path());
        std::stringstream text;
        text << f.rdbuf();
        auto names = ScanPictureNames(text.str(), entry.path().string());
        out.insert(out.end(), names.begin(), names.end());
    }
    return out;
}

}  // namespace skingen::testing
