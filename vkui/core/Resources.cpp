/*
 * Resource bytes come from an in-memory table keyed by module, id and lower-cased type, or else
 * from a file under the skin folder. Registered blobs win over files. A lookup copies the bytes
 * out and fails on a missing or empty file.
 */
#include "vkui/core/Resources.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <tuple>

#include "vkui/core/Manager.h"
#include "vkui/core/TextUtil.h"

namespace VKUI {

namespace {
using Key = std::tuple<int, unsigned, std::wstring>;
std::mutex g_lock;
std::map<Key, std::vector<unsigned char>>& Blobs() {
    static std::map<Key, std::vector<unsigned char>> m;
    return m;
}
// Folds only ASCII A to Z, so type matching ignores ASCII case and nothing else.
std::wstring Lower(std::wstring s) {
    for (auto& c : s)
        if (c >= L'A' && c <= L'Z')
            c = c - L'A' + L'a';
    return s;
}
}  // namespace

void RegisterResource(int module, unsigned id, const std::wstring& type,
                      std::vector<unsigned char> bytes) {
    std::lock_guard lock(g_lock);
    Blobs()[{module, id, Lower(type)}] = std::move(bytes);
}

std::string ResourceFilePath(int module, unsigned id, const std::wstring& type) {
    // Example: module 0, id 12 and type PNG give res/vkui/12.png under the skin folder; any
    // nonzero module uses app/ instead.
    return Manager::GetSkinFolder() + "res/" + (module ? "app/" : "vkui/") + std::to_string(id) +
           "." + ToUtf8(Lower(type));
}

bool FindResource(int module, unsigned id, const std::wstring& type,
                  std::vector<unsigned char>& out) {
    {
        std::lock_guard lock(g_lock);
        auto it = Blobs().find({module, id, Lower(type)});
        if (it != Blobs().end()) {
            out = it->second;
            return true;
        }
    }
    std::ifstream f(ResourceFilePath(module, id, type), std::ios::binary);
    if (!f)
        return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace VKUI
