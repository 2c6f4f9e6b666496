// Another X client in the test process: what a second program or the window manager shows
// about our windows, a window of "another application", and a clipboard owner. Each call
// uses its own connection (Xlib's macros and types stay in the .cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// Properties of an X window as other clients see them.
struct WindowFacts {
    bool exists = false;
    bool overrideRedirect = false;
    bool viewable = false;
    std::string netWmName;             // _NET_WM_NAME (UTF-8)
    std::string wmClassName, wmClass;  // WM_CLASS
    long pid = 0;                      // _NET_WM_PID
    std::vector<std::string> types;    // _NET_WM_WINDOW_TYPE atom names
    std::uint64_t transientFor = 0;    // WM_TRANSIENT_FOR
    long wmState = -1;                 // WM_STATE: 0 withdrawn, 1 normal, 3 iconic
    std::size_t iconCardinals = 0;     // size of _NET_WM_ICON
    long iconWidth = 0, iconHeight = 0;
    bool motifNoDecorations = false;
    int rootX = 0, rootY = 0, width = 0, height = 0;  // geometry on the screen
};
WindowFacts Describe(std::uint64_t window);
// _NET_CLIENT_LIST of the root window (what the window manager manages).
std::vector<std::uint64_t> ClientList();
bool CompositorRunning();
// Fills the root window with a colour (0xRRGGBB) so that transparent pixels are visible.
void PaintRoot(std::uint32_t rgb);
// The window that has the keyboard focus.
std::uint64_t FocusWindow();

// A plain managed window of "another application".
class ForeignWindow {
public:
    ForeignWindow(int x, int y, int width, int height);
    ~ForeignWindow();
    std::uint64_t Id() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Owns a selection ("CLIPBOARD" or "PRIMARY") with UTF-8 text until destroyed; serves
// requests from a thread of its own.
class SelectionOwner {
public:
    SelectionOwner(const std::string& selection, const std::string& utf8);
    ~SelectionOwner();
    bool Owning() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Binds keysyms (by name) that the keyboard map lacks to spare keycodes until destroyed, as
// a user's layout with those keys would. (xdotool binds missing keysyms itself but takes the
// binding back at once, racing every client that reads the key after that.)
class KeysymBinding {
public:
    explicit KeysymBinding(const std::vector<std::string>& names);
    ~KeysymBinding();

private:
    std::vector<int> keycodes_;
};

// Asks the selection's owner for UTF8_STRING; empty on failure (2 s limit).
std::string ReadSelection(const std::string& selection);

}  // namespace e2e
