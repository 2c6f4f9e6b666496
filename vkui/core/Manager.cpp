/*
 * Holds process-wide UI settings (font face and size, skin folder), the top-level message loop,
 * and a mutex-guarded set of the handles MWindow has linked, which ShowModal checks before reading
 * a window's user data as an MWindow. The skin folder is resolved in order: a folder given to
 * SetSkinFolder, then the VKUI_SKIN_DIR environment variable, then the installation's resource
 * folder plus "skins/theme1/".
 */
#include "vkui/core/Manager.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <mutex>

#include "InstallLayout.h"
#include "vkui/core/TextUtil.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

void* Manager::m_hInstance = nullptr;
CString Manager::m_fontname = L"SourceHanSansCN Regular";
int Manager::m_fontwidth = 15;
ARGB Manager::m_select_color = 0xFECA5100;
bool Manager::m_win10system = true;
unsigned Manager::m_uControlID = 0;

namespace {
std::mutex g_lock;
std::set<HWND>& LiveWindows() {
    static std::set<HWND> s;
    return s;
}
std::string& SkinOverride() {
    static std::string s;
    return s;
}
}  // namespace

void Manager::SetFont(const CString& face, int size) {
    m_fontname = face;
    // A size of zero or less keeps the current size while the face still changes.
    if (size > 0)
        m_fontwidth = size;
}

CString Manager::GetFontName() {
    return m_win10system ? m_fontname : CString(L"Arial");
}

std::string Manager::GetExecutableFolder() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length; on
    // failure "./" is used, and every result ends with a slash.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "./";
    std::string path(buf, static_cast<std::size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string Manager::GetSkinFolder() {
    {
        // The lock guards only the override, so a concurrent SetSkinFolder is seen either whole or
        // not at all.
        std::lock_guard lock(g_lock);
        if (!SkinOverride().empty())
            return SkinOverride();
    }
    // An empty variable counts as unset.
    if (const char* env = std::getenv("VKUI_SKIN_DIR"); env && *env) {
        std::string s = env;
        if (s.back() != '/')
            s += '/';
        return s;
    }
    return GetResourceFolder() + "skins/theme1/";
}

std::string Manager::GetResourceFolder() {
    // The layout of an installation does not change while it runs: looked up once.
    static const std::string folder = [] {
        std::string found = vekora::layout::FindResourceFolder(GetExecutableFolder()).string();
        if (found.empty() || found.back() != '/')
            found += '/';
        return found;
    }();
    return folder;
}

std::string Manager::SkinPath(const CString& name) {
    std::string in = ToUtf8(name), rel;
    // Backslashes become slashes, and leading or repeated slashes are dropped: the name
    // \img\\a.png becomes img/a.png.
    for (char c : in) {
        if (c == '\\')
            c = '/';
        if (c == '/' && (rel.empty() || rel.back() == '/'))
            continue;
        rel += c;
    }
    return GetSkinFolder() + rel;
}

void Manager::SetSkinFolder(const std::string& folder) {
    std::lock_guard lock(g_lock);
    SkinOverride() = folder;
    // An empty folder clears the override, so the environment variable and the default apply
    // again.
    if (!folder.empty() && folder.back() != '/')
        SkinOverride() += '/';
}

int Manager::PreTranslateMessage(MSG*) {
    Platform& p = Platform::Get();
    // The result is nonzero while Alt and F4 are both held (high bit of the key state), so
    // MessageLoop drops every message during that time.
    return (p.GetAsyncKeyState(VK_MENU) & 0x8000) && (p.GetAsyncKeyState(VK_F4) & 0x8000) ? 1 : 0;
}

int Manager::MessageLoop() {
    Platform& p = Platform::Get();
    MSG msg;
    while (p.GetMessageW(msg)) {
        if (PreTranslateMessage(&msg)) {
            // A dropped paint must still validate its window, or it comes back at once and
            // the loop spins for as long as the keys are held.
            if (msg.message == WM_PAINT)
                p.DefWindowProcW(msg.hwnd, WM_PAINT, 0, 0);
            continue;
        }
        p.DispatchMessageW(msg);
    }
    // This is the wParam of the WM_QUIT that ended GetMessageW, the exit code.
    return static_cast<int>(msg.wParam);
}

void Manager::AddWnd(HWND hwnd) {
    std::lock_guard lock(g_lock);
    LiveWindows().insert(hwnd);
}

void Manager::DeleteWnd(HWND hwnd) {
    std::lock_guard lock(g_lock);
    LiveWindows().erase(hwnd);
}

bool Manager::IsLiveWnd(HWND hwnd) {
    std::lock_guard lock(g_lock);
    return LiveWindows().count(hwnd) != 0;
}

std::size_t Manager::LiveWndCount() {
    std::lock_guard lock(g_lock);
    return LiveWindows().size();
}

}  // namespace VKUI
