#include "app/platform/xlib/XErrorTrap.h"

namespace vekora {
namespace {

thread_local XErrorTrap* current = nullptr;

}  // namespace

XErrorTrap::XErrorTrap(Display* dpy) : dpy_(dpy), outer_(current) {
    // Answers to earlier requests belong to whoever made them, not to this trap.
    XSync(dpy_, False);
    previous_ = XSetErrorHandler(&XErrorTrap::Handle);
    current = this;
}

XErrorTrap::~XErrorTrap() {
    XSync(dpy_, False);
    current = outer_;
    XSetErrorHandler(previous_);
}

int XErrorTrap::Sync() {
    XSync(dpy_, False);
    return errors_;
}

int XErrorTrap::Handle(Display* dpy, XErrorEvent* event) {
    for (XErrorTrap* trap = current; trap != nullptr; trap = trap->outer_) {
        if (trap->dpy_ == dpy) {
            ++trap->errors_;
            return 0;
        }
    }
    // Not ours: the handler installed before the outermost trap decides.
    XErrorTrap* outermost = current;
    while (outermost != nullptr && outermost->outer_ != nullptr) {
        outermost = outermost->outer_;
    }
    if (outermost != nullptr && outermost->previous_ != nullptr) {
        return outermost->previous_(dpy, event);
    }
    return 0;
}

}  // namespace vekora
