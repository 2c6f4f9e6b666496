// EventSource: how every desktop service of the window program meets the event loop.
//
// A service hands the loop one file descriptor and one dispatch call. The descriptor stays the
// same for the whole life of the service (it is an epoll set, so the connections, child
// processes and timers inside it may come and go) and only ever needs to be watched for
// readability: the owner registers it once, e.g.
//     platform.WatchFd(tray.Fd(), POLLIN, [&](unsigned) { tray.Dispatch(); });
// and calls Dispatch() whenever it is readable. Dispatch() never blocks; it runs the callbacks
// the service was given, on the caller's thread. A service is used from one thread only.
#pragma once

namespace vekora {

class EventSource {
public:
    virtual ~EventSource() = default;

    // Readable (POLLIN) when Dispatch() has work to do; -1 when the service could not start.
    virtual int Fd() const = 0;

    // Handles whatever is pending, without blocking.
    virtual void Dispatch() = 0;
};

// Test and tool helper: dispatches `source` until `done()` holds or `timeoutMs` passes.
// Returns done(). Not for the window program, whose loop watches the descriptor itself.
template <typename Done>
bool PumpUntil(EventSource& source, Done done, int timeoutMs);

}  // namespace vekora

#include "app/platform/loop/PumpUntil.inl"
