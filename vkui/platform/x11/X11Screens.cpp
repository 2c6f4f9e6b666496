/*
 * Collects the rectangles of the monitors of an X screen and narrows each one to the window
 * manager's work area. QueryScreenWorkAreas gets monitor or CRTC rectangles from Monitors, with
 * the primary first. It falls back to the whole screen when that list is empty. It then intersects
 * each rectangle with the single rect from NetWorkArea.
 */
#include "vkui/platform/x11/X11Screens.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace VKUI {

namespace {

// The window manager's work area of the current desktop (struts of panels removed), or an
// empty rect when no window manager publishes one.
CRect NetWorkArea(Display* dpy, ::Window root) {
    // Reads a CARDINAL property of the root window into out. Xlib hands format-32 items back as
    // longs, so the long pointer cast holds on 64-bit too. Returns false when the atom does not
    // exist yet (only_if_exists is True), when the read fails, or when no items arrived.
    auto cardinals = [&](const char* name, std::vector<long>& out) {
        Atom prop = XInternAtom(dpy, name, True);
        if (prop == None)
            return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, root, prop, 0, 1024, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) != Success ||
            !data) {
            return false;
        }
        if (format == 32)
            out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        XFree(data);
        return !out.empty();
    };
    std::vector<long> area, desktop;
    if (!cardinals("_NET_WORKAREA", area) || area.size() < 4)
        return {};
    std::size_t index = 0;
    // _NET_WORKAREA holds x, y, width, height for each desktop. The current desktop's four values
    // are used only if they fit in the array: desktop 2 needs (2+1)*4 = 12 values. Otherwise the
    // first desktop's values are used.
    if (cardinals("_NET_CURRENT_DESKTOP", desktop) &&
        (desktop[0] + 1) * 4 <= static_cast<long>(area.size()))
        index = static_cast<std::size_t>(desktop[0]) * 4;
    int x = static_cast<int>(area[index]), y = static_cast<int>(area[index + 1]);
    // CRect takes left, top, right, bottom, so width and height are added to the origin.
    return {x, y, x + static_cast<int>(area[index + 2]), y + static_cast<int>(area[index + 3])};
}

std::vector<CRect> Monitors(Display* dpy, ::Window root) {
    std::vector<CRect> out;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(dpy, &event, &error) || !XRRQueryVersion(dpy, &major, &minor))
        return out;
    // RandR 1.5 and later report monitor objects; passing True asks only for active monitors.
    if (major > 1 || (major == 1 && minor >= 5)) {
        int n = 0;
        if (XRRMonitorInfo* monitors = XRRGetMonitors(dpy, root, True, &n)) {
            for (int i = 0; i < n; ++i) {
                const XRRMonitorInfo& m = monitors[i];
                CRect r(m.x, m.y, m.x + m.width, m.y + m.height);
                if (r.IsRectEmpty())
                    continue;
                // Inserting the primary at the front keeps it first whatever order the server
                // reports.
                if (m.primary)
                    out.insert(out.begin(), r);
                else
                    out.push_back(r);
            }
            XRRFreeMonitors(monitors);
        }
        return out;
    }
    // Older servers have no monitor objects, so active CRTCs stand in for monitors. The CRTC
    // driving the primary output marks the primary one.
    if (XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, root)) {
        RROutput primary = XRRGetOutputPrimary(dpy, root);
        RRCrtc primaryCrtc = None;
        if (primary != None)
            if (XRROutputInfo* o = XRRGetOutputInfo(dpy, res, primary)) {
                primaryCrtc = o->crtc;
                XRRFreeOutputInfo(o);
            }
        for (int i = 0; i < res->ncrtc; ++i) {
            XRRCrtcInfo* c = XRRGetCrtcInfo(dpy, res, res->crtcs[i]);
            if (!c)
                continue;
            CRect r(c->x, c->y, c->x + static_cast<int>(c->width),
                    c->y + static_cast<int>(c->height));
            // A CRTC with no outputs is off. Cloned outputs share a rect, so duplicates are kept
            // once.
            if (c->noutput > 0 && !r.IsRectEmpty() &&
                std::find(out.begin(), out.end(), r) == out.end()) {
                if (res->crtcs[i] == primaryCrtc)
                    out.insert(out.begin(), r);
                else
                    out.push_back(r);
            }
            XRRFreeCrtcInfo(c);
        }
        XRRFreeScreenResources(res);
    }
    return out;
}

}  // namespace

std::vector<CRect> QueryScreenWorkAreas(_XDisplay* dpy, int screen) {
    ::Window root = RootWindow(dpy, screen);
    std::vector<CRect> monitors = Monitors(dpy, root);
    if (monitors.empty())
        monitors.push_back(CRect(0, 0, DisplayWidth(dpy, screen), DisplayHeight(dpy, screen)));
    CRect work = NetWorkArea(dpy, root);
    // A monitor whose cut is empty keeps its full rect, so a monitor outside the work area still
    // gets listed.
    for (CRect& m : monitors) {
        CRect cut = CRect::Intersect(m, work);
        if (!cut.IsRectEmpty())
            m = cut;
    }
    return monitors;
}

}  // namespace VKUI
