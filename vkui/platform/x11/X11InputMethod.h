// Text input of the X11 backend: an X input method (a server such as a Chinese input method
// when XMODIFIERS names one, else local compose for dead keys), one input context per
// window, switched on per window while a text field holds the focus.
//
// Style: over-the-spot (candidates beside the caret, which SetSpot places) when the method
// offers it, else root style. The backend passes every event through Filter first.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <set>
#include <string>

namespace VKUI {

class X11InputMethod {
public:
    // Prepares the locale (a plain C locale becomes the environment's or C.UTF-8 for
    // LC_CTYPE) and opens the method; without one, Lookup falls back to plain key lookup.
    explicit X11InputMethod(Display* dpy);
    ~X11InputMethod();
    X11InputMethod(const X11InputMethod&) = delete;
    X11InputMethod& operator=(const X11InputMethod&) = delete;

    // True when the method consumed the event (part of a compose sequence or a preedit).
    bool Filter(XEvent& ev) { return XFilterEvent(&ev, None); }
    // A text field of this window wants text (focused: the window has the keyboard focus).
    void Enable(::Window w, bool enabled, bool focused);
    bool Enabled(::Window w) const { return enabled_.count(w) != 0; }
    // The window got or lost the keyboard focus.
    void Focus(::Window w, bool focused);
    // Caret position in device pixels of the window (over-the-spot only).
    void SetSpot(::Window w, int x, int y);
    void Forget(::Window w);
    // The UTF-8 text a key press types (the keysym it carries in sym).
    std::string Lookup(XKeyEvent& ev, KeySym& sym);

private:
    XIC ContextOf(::Window w);
    Display* dpy_;
    XIM im_ = nullptr;
    XIMStyle style_ = 0;
    std::map<::Window, XIC> contexts_;
    std::set<::Window> enabled_;
};

// The environment's locale for character handling, or C.UTF-8 (see X11InputMethod).
void PrepareTextLocale();
// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string Utf8ToCodePoints(const std::string& text);

}  // namespace VKUI
