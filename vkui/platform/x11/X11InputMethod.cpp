/*
 * Wraps Xlib input methods for the X11 backend. The constructor fixes the text locale, opens an
 * input method and picks the first supported style from a preference list; ContextOf creates each
 * window's input context on first use and caches it until Forget or destruction. Enable and Focus
 * keep a context's focus in step with whether its window takes text and holds focus, SetSpot moves
 * the pre-edit spot for the over-the-spot style, and Lookup turns key events into UTF-8, using
 * XLookupString and KeysymToChar when the window has no context.
 */
#include "vkui/platform/x11/X11InputMethod.h"

#include <X11/Xutil.h>

#include <clocale>
#include <cstring>

#include "vkui/core/TextUtil.h"
#include "vkui/platform/x11/KeyMap.h"

namespace VKUI {

std::u32string Utf8ToCodePoints(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // An invalid lead byte, a sequence cut off by the end, or a bad continuation byte yields
        // U+FFFD and advances one byte, so decoding resyncs at the next byte. Example: C3 28 gives
        // U+FFFD then '('. The lead mask 0x7F >> len keeps 5, 4 or 3 bits for lengths 2, 3 or 4.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = ok && (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out += ok ? cp : U'\uFFFD';
        i += ok ? static_cast<std::size_t>(len) : 1;
    }
    return out;
}

// Text input needs a locale with a multibyte encoding; a program started in the plain C
// locale gets the environment's, or C.UTF-8. Only LC_CTYPE changes.
void PrepareTextLocale() {
    // A null locale argument queries without changing anything.
    const char* now = std::setlocale(LC_CTYPE, nullptr);
    if (now && std::strcmp(now, "C") != 0 && std::strcmp(now, "POSIX") != 0)
        return;
    // The empty name adopts the environment's locale; C.UTF-8 is the fallback when that is still
    // plain C.
    const char* fromEnv = std::setlocale(LC_CTYPE, "");
    if (!fromEnv || std::strcmp(fromEnv, "C") == 0 || std::strcmp(fromEnv, "POSIX") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    // If Xlib cannot use the chosen locale, C is restored.
    if (!XSupportsLocale())
        std::setlocale(LC_CTYPE, "C");
}

X11InputMethod::X11InputMethod(Display* dpy) : dpy_(dpy) {
    PrepareTextLocale();
    // The empty string takes the modifiers from XMODIFIERS; failure returns null and the built-in
    // method is used.
    if (!XSetLocaleModifiers(""))
        XSetLocaleModifiers("@im=none");
    im_ = XOpenIM(dpy_, nullptr, nullptr, nullptr);
    if (!im_) {
        // The named input method server is not running: local compose still works.
        XSetLocaleModifiers("@im=none");
        im_ = XOpenIM(dpy_, nullptr, nullptr, nullptr);
    }
    if (!im_)
        return;
    XIMStyles* styles = nullptr;
    if (XGetIMValues(im_, XNQueryInputStyle, &styles, nullptr) || !styles)
        return;
    // Preference order: pre-edit at a spot in the window, then pre-edit shown by the method
    // itself, then no pre-edit at all.
    const XIMStyle wanted[] = {XIMPreeditPosition | XIMStatusNothing,
                               XIMPreeditNothing | XIMStatusNothing,
                               XIMPreeditNone | XIMStatusNone};
    for (XIMStyle w : wanted) {
        for (unsigned short i = 0; i < styles->count_styles && !style_; ++i)
            if (styles->supported_styles[i] == w)
                style_ = w;
        if (style_)
            break;
    }
    // XGetIMValues allocated the style list; XFree releases it.
    XFree(styles);
}

X11InputMethod::~X11InputMethod() {
    for (auto& [w, ic] : contexts_)
        XDestroyIC(ic);
    if (im_)
        XCloseIM(im_);
}

XIC X11InputMethod::ContextOf(::Window w) {
    if (!im_ || !style_)
        return nullptr;
    if (auto it = contexts_.find(w); it != contexts_.end())
        return it->second;
    XIC ic;
    if (style_ & XIMPreeditPosition) {
        // The spot starts at the origin until SetSpot moves it.
        XPoint spot{0, 0};
        XVaNestedList attr = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
        ic = XCreateIC(im_, XNInputStyle, style_, XNClientWindow, w, XNFocusWindow, w,
                       XNPreeditAttributes, attr, nullptr);
        XFree(attr);
    } else {
        ic = XCreateIC(im_, XNInputStyle, style_, XNClientWindow, w, XNFocusWindow, w, nullptr);
    }
    if (!ic)
        return nullptr;
    // The method may need events the window does not select yet.
    long filter = 0;
    // XGetICValues returns null on success; the method's event mask is added to the window's own
    // mask, not substituted for it.
    if (!XGetICValues(ic, XNFilterEvents, &filter, nullptr) && filter) {
        XWindowAttributes attrs{};
        XGetWindowAttributes(dpy_, w, &attrs);
        XSelectInput(dpy_, w, attrs.your_event_mask | filter);
    }
    contexts_[w] = ic;
    return ic;
}

void X11InputMethod::Enable(::Window w, bool enabled, bool focused) {
    if (enabled)
        enabled_.insert(w);
    else
        enabled_.erase(w);
    // The context is created even when disabling, so focus can be unset on it.
    XIC ic = ContextOf(w);
    if (!ic)
        return;
    // Enabling an unfocused window leaves the context unfocused until Focus is called.
    if (enabled && focused)
        XSetICFocus(ic);
    else if (!enabled)
        XUnsetICFocus(ic);
}

void X11InputMethod::Focus(::Window w, bool focused) {
    if (focused) {
        if (Enabled(w))
            if (XIC ic = ContextOf(w))
                XSetICFocus(ic);
    } else if (auto it = contexts_.find(w); it != contexts_.end()) {
        XUnsetICFocus(it->second);
    }
}

void X11InputMethod::SetSpot(::Window w, int x, int y) {
    if (!(style_ & XIMPreeditPosition))
        return;
    XIC ic = ContextOf(w);
    if (!ic)
        return;
    // Coordinates are narrowed to short, as XPoint holds.
    XPoint spot{static_cast<short>(x), static_cast<short>(y)};
    XVaNestedList attr = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
    XSetICValues(ic, XNPreeditAttributes, attr, nullptr);
    XFree(attr);
}

// Both the context and the enabled flag go, so a reused window id starts afresh.
void X11InputMethod::Forget(::Window w) {
    if (auto it = contexts_.find(w); it != contexts_.end()) {
        XDestroyIC(it->second);
        contexts_.erase(it);
    }
    enabled_.erase(w);
}

std::string X11InputMethod::Lookup(XKeyEvent& ev, KeySym& sym) {
    sym = NoSymbol;
    XIC ic = Enabled(ev.window) ? ContextOf(ev.window) : nullptr;
    if (!ic) {
        char buf[32];
        // Without a context the text comes from the keysym alone; the bytes XLookupString wrote to
        // buf are not used.
        XLookupString(&ev, buf, sizeof buf, &sym, nullptr);
        char32_t c = KeysymToChar(sym);
        return c ? ToUtf8(std::wstring(1, static_cast<wchar_t>(c))) : std::string();
    }
    char buf[64];
    Status status = 0;
    int n = Xutf8LookupString(ic, &ev, buf, sizeof buf, &sym, &status);
    // On overflow n is the size needed, so the lookup is repeated with a buffer of exactly that
    // size.
    if (status == XBufferOverflow) {
        std::string big(static_cast<std::size_t>(n), '\0');
        n = Xutf8LookupString(ic, &ev, big.data(), n, &sym, &status);
        return status == XLookupChars || status == XLookupBoth
                   ? std::string(big.data(), static_cast<std::size_t>(std::max(0, n)))
                   : std::string();
    }
    // Only statuses that carry characters give text; a keysym-only result returns empty with sym
    // set.
    if (status == XLookupChars || status == XLookupBoth)
        return std::string(buf, static_cast<std::size_t>(std::max(0, n)));
    return {};
}

}  // namespace VKUI
