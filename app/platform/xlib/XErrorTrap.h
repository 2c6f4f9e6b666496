// XErrorTrap: X errors caused by the desktop services' own requests must not end the program.
//
// Xlib reports errors through one process-wide handler, which the toolkit may have set for its
// own connection. While a trap lives, errors on its display are counted and ignored; errors on
// any other display go to the handler that was installed before. The destructor waits for the
// server's answers (XSync) so that errors of the trapped requests cannot arrive later. Traps
// nest; they belong to the thread that runs the services.
#pragma once

#include <X11/Xlib.h>

namespace vekora {

class XErrorTrap {
public:
    explicit XErrorTrap(Display* dpy);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Errors seen so far (the ones of requests not yet answered need Sync() first).
    int Errors() const { return errors_; }
    int Sync();

private:
    static int Handle(Display* dpy, XErrorEvent* event);

    Display* dpy_;
    XErrorHandler previous_;
    XErrorTrap* outer_;
    int errors_ = 0;
};

}  // namespace vekora
