#include "app/features/files/ExportFileName.h"

#include <chrono>
#include <system_error>
#include <type_traits>

#include "app/store/AtomicFile.h"
#include "app/store/TextCleaning.h"
#include "app/store/Utf8.h"

namespace vekora {
namespace {

constexpr size_t kMaxNameBytes = 200;

// Names are tried from the tick on, counting up, this many times; far more than any folder
// holds exports of one name within a few seconds.
constexpr uint32_t kNameAttempts = 1000000;

bool IsUnsafe(wchar_t w) {
    const auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(w));
    // Control characters (C1 included) and bidirectional controls would make the file name
    // lie on screen or act on a terminal that lists the folder.
    if (IsControlCharacter(c) || IsBidiControl(c)) {
        return true;
    }
    switch (w) {
        case L'/':
        case L'\\':
        case L':':
        case L'*':
        case L'?':
        case L'"':
        case L'<':
        case L'>':
        case L'|':
            return true;
        default:
            return false;
    }
}

}  // namespace

uint32_t SystemTickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::wstring SafeFileNamePart(std::wstring_view name) {
    std::wstring safe;
    size_t bytes = 0;
    for (wchar_t c : name) {
        const wchar_t out = IsUnsafe(c) || (safe.empty() && c == L'.') ? L'_' : c;
        const size_t width = WideToUtf8(std::wstring_view(&out, 1)).size();
        if (bytes + width > kMaxNameBytes) {
            break;
        }
        safe.push_back(out);
        bytes += width;
    }
    if (safe.empty()) {
        safe = L"_";
    }
    return safe;
}

StoreValue<std::filesystem::path> WriteExportFile(const std::filesystem::path& folder,
                                                  std::wstring_view name, uint32_t tick,
                                                  std::string_view content) {
    const std::string base = WideToUtf8(SafeFileNamePart(name));
    return WriteNewFile(
        folder, content,
        [&](uint32_t attempt) { return base + "-" + std::to_string(tick + attempt) + ".xml"; },
        kNameAttempts);
}

}  // namespace vekora
