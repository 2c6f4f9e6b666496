/*
 * Picks the raw input source for a session: the factory installed through SetFactory, or the
 * XInput reader when none is installed. It also hooks the source's descriptor into the toolkit's
 * event loop, so that readiness calls Dispatch on the UI thread. Start, Running and Error forward
 * to the source and report a session without a source as not running.
 */
#include "app/ui/RawInputSession.h"

#include <poll.h>

#include "app/platform/rawinput/x11/XInputRawReader.h"
#include "vkui/platform/Platform.h"

namespace vekora {

namespace {

// A function-local static: one factory shared by all sessions, empty until SetFactory fills it.
RawInputSession::Factory& InstalledFactory() {
    static RawInputSession::Factory factory;
    return factory;
}

}  // namespace

void RawInputSession::SetFactory(Factory factory) {
    InstalledFactory() = std::move(factory);
}

RawInputSession::RawInputSession(RawInputSource::Callback callback) {
    // An installed factory may return null; the session then has no source, Start returns false
    // and Error says so.
    if (const Factory& factory = InstalledFactory())
        source_ = factory(std::move(callback));
    else
        source_ = std::make_unique<XInputRawReader>(std::move(callback));
    // A source with a negative Fd gets no watch, and watch_ stays 0.
    if (source_ && source_->Fd() >= 0) {
        RawInputSource* source = source_.get();
        watch_ = VKUI::Platform::Get().WatchFd(source_->Fd(), POLLIN,
                                               [source](unsigned) { source->Dispatch(); });
    }
}

// The source is stopped before the watch is removed. The watch lambda's raw pointer stays valid
// meanwhile, because source_ is destroyed only after this body.
RawInputSession::~RawInputSession() {
    if (source_)
        source_->Stop();
    if (watch_)
        VKUI::Platform::Get().UnwatchFd(watch_);
}

bool RawInputSession::Start() {
    return source_ && source_->Start();
}

void RawInputSession::Stop() {
    if (source_)
        source_->Stop();
}

bool RawInputSession::Running() const {
    return source_ && source_->Running();
}

std::string RawInputSession::Error() const {
    if (!source_)
        return "no raw input reader";
    return source_->Error();
}

}  // namespace vekora
