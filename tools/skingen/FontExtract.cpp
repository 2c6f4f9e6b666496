/*
 * Copies one face out of an OpenType font file or collection. ExtractFontFace asks fontconfig for
 * the file and face index of a family and style, and checks that the match really is that family.
 * It then hands the file to CopyFace, which rebuilds a standalone font from that face's table
 * directory. The byte helpers read and write big-endian fields as the format stores them.
 * FontFileFamily is a separate query that reads the first face's family name from a file.
 */
#include "FontExtract.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace skingen {

namespace {

// Reads a big-endian 32-bit value. at + 4 must not exceed d.size(), which callers check before
// reading.
std::uint32_t Be32(const std::string& d, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 2])) << 8 |
           static_cast<unsigned char>(d[at + 3]);
}

std::uint16_t Be16(const std::string& d, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) << 8 |
                                      static_cast<unsigned char>(d[at + 1]));
}

void Put32(std::string& d, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        d[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// Sums the data as big-endian 32-bit words, wrapping modulo 2^32. A tail shorter than four bytes
// is left out, though CopyFace's output is always a multiple of four long.
std::uint32_t Checksum(const std::string& d) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 3 < d.size(); i += 4)
        sum += Be32(d, i);
    return sum;
}

// Copies face `index` of a font collection (or the whole file when it is a single face).
bool CopyFace(const std::string& file, int index, std::string& out, std::string* error) {
    std::ifstream f(file, std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A missing or unreadable file reads as empty and fails here as well.
    if (d.size() < 12) {
        *error = file + ": not a font file";
        return false;
    }
    std::size_t dir = 0;
    // A collection header holds the face count at offset 8 and one 32-bit directory offset per
    // face from offset 12; a plain font's directory starts at 0.
    if (d.compare(0, 4, "ttcf") == 0) {
        std::uint32_t count = Be32(d, 8);
        if (index < 0 || static_cast<std::uint32_t>(index) >= count || 12 + 4 * count > d.size()) {
            *error = file + ": no face " + std::to_string(index);
            return false;
        }
        dir = Be32(d, 12 + 4 * static_cast<std::size_t>(index));
    } else if (index != 0) {
        *error = file + ": a single-face file has no face " + std::to_string(index);
        return false;
    }
    if (dir + 12 > d.size()) {
        *error = file + ": damaged table directory";
        return false;
    }
    const std::uint16_t tables = Be16(d, dir + 4);
    // The directory is a 12-byte header plus one 16-byte record per table: tag, checksum, offset,
    // length.
    const std::size_t headerSize = 12 + 16 * static_cast<std::size_t>(tables);
    if (dir + headerSize > d.size()) {
        *error = file + ": damaged table directory";
        return false;
    }
    // The header keeps its version and table count; the records are filled in below, in their
    // source order.
    out.assign(d, dir, 12);
    out.resize(headerSize);
    std::string body;
    std::size_t headAt = std::string::npos;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t rec = dir + 12 + 16 * i;
        const std::uint32_t offset = Be32(d, rec + 8), length = Be32(d, rec + 12);
        if (static_cast<std::uint64_t>(offset) + length > d.size()) {
            *error = file + ": a table lies outside the file";
            return false;
        }
        out.replace(12 + 16 * i, 16, d, rec, 16);
        // Each table is moved to follow the new directory, in record order. With two tables the
        // directory is 12 + 32 = 44 bytes, so a 10-byte first table goes at 44 and is padded to
        // 12, and the second starts at 56.
        Put32(out, 12 + 16 * i + 8, static_cast<std::uint32_t>(headerSize + body.size()));
        if (d.compare(rec, 4, "head") == 0)
            headAt = headerSize + body.size();
        body.append(d, offset, length);
        // Padding each table to a multiple of four keeps every table aligned on four bytes.
        body.resize((body.size() + 3) & ~std::size_t{3}, '\0');
    }
    out += body;
    if (headAt != std::string::npos && headAt + 12 <= out.size()) {
        // The whole-file checksum lives in the head table.
        Put32(out, headAt + 8, 0);
        // The field at offset 8 of the head table is zeroed before summing, then set to the
        // constant minus the whole-file sum, as OpenType defines checkSumAdjustment. Each table
        // record's own checksum is copied unchanged along with its table.
        Put32(out, headAt + 8, 0xB1B0AFBAu - Checksum(out));
    }
    return true;
}

}  // namespace

bool ExtractFontFace(const std::string& family, const std::string& style, const std::string& out,
                     std::string* error) {
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    // Substitution and defaults complete the pattern as fontconfig expects before matching.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        *error = "no font matches " + family;
        return false;
    }
    FcChar8* file = nullptr;
    FcChar8* found = nullptr;
    int index = 0;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FcPatternGetString(match, FC_FAMILY, 0, &found);
    // FC_INDEX is the face within a collection; index stays 0 when the match has none.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // fontconfig returns its best match even when the family is absent, so the matched family is
    // compared with the one asked for, ignoring case.
    bool same = found && strcasecmp(reinterpret_cast<const char*>(found), family.c_str()) == 0;
    // The path is copied before match is destroyed, because file points into it.
    std::string path = file ? reinterpret_cast<const char*>(file) : "";
    FcPatternDestroy(match);
    if (!same || path.empty()) {
        *error = "the font family \"" + family +
                 "\" is not installed (scripts/install-deps.sh installs it)";
        return false;
    }
    std::string face;
    if (!CopyFace(path, index, face, error))
        return false;
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o.write(face.data(), static_cast<std::streamsize>(face.size()));
    if (!o) {
        *error = "cannot write " + out;
        return false;
    }
    return true;
}

std::string FontFileFamily(const std::string& path) {
    int count = 0;
    // Queries face 0 only; count receives the number of faces and is not used.
    FcPattern* p =
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    if (!p)
        return {};
    FcChar8* family = nullptr;
    std::string out;
    if (FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch)
        out = reinterpret_cast<const char*>(family);
    FcPatternDestroy(p);
    return out;
}

}  // namespace skingen
