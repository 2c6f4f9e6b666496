// Pump: runs several event sources on the test's thread, as the window's loop would.
#pragma once

#include <poll.h>

#include <chrono>
#include <vector>

#include "app/platform/loop/EventSource.h"

namespace vekora::testing {

// Dispatches whichever of `sources` is readable until `done()` holds or `timeoutMs` passes.
template <typename Done>
bool PumpAll(const std::vector<EventSource*>& sources, Done done, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return done();
        }
        std::vector<pollfd> fds;
        for (EventSource* s : sources) {
            fds.push_back(pollfd{s->Fd(), POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(),
                   static_cast<int>(std::min<long long>(left.count(), 50))) > 0) {
            for (size_t i = 0; i < fds.size(); ++i) {
                if (fds[i].revents != 0) {
                    sources[i]->Dispatch();
                }
            }
        }
    }
    return true;
}

// Lets whatever is in flight settle for `ms` milliseconds.
inline void PumpFor(const std::vector<EventSource*>& sources, int ms) {
    PumpAll(
        sources, [] { return false; }, ms);
}

}  // namespace vekora::testing
