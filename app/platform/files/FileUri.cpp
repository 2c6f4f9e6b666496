#include "app/platform/files/FileUri.h"

#include <string>

namespace vekora {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<std::filesystem::path> PathOfFileUri(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.size() < kScheme.size() || uri.substr(0, kScheme.size()) != kScheme) {
        return std::nullopt;
    }
    uri.remove_prefix(kScheme.size());
    // An authority, when present, must be this machine.
    const size_t slash = uri.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view host = uri.substr(0, slash);
    if (!host.empty() && host != "localhost") {
        return std::nullopt;
    }
    uri.remove_prefix(slash);
    std::string path;
    for (size_t i = 0; i < uri.size(); ++i) {
        const char c = uri[i];
        if (c == '?' || c == '#') {
            break;
        }
        if (c != '%') {
            path += c;
            continue;
        }
        // An escape needs two more characters, so "%2" at the end is rejected.
        if (i + 2 >= uri.size()) {
            return std::nullopt;
        }
        const int hi = HexValue(uri[i + 1]);
        const int lo = HexValue(uri[i + 2]);
        // %00 is refused so no path holds a NUL; "%20" gives 2*16+0 = 32, a space.
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) {
            return std::nullopt;
        }
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return std::filesystem::path(path);
}

}  // namespace vekora
