// Template body of PumpUntil (EventSource.h).
#pragma once

#include <poll.h>

#include <chrono>

namespace vekora {

template <typename Done>
bool PumpUntil(EventSource& source, Done done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || source.Fd() < 0) {
            return done();
        }
        pollfd p{source.Fd(), POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) > 0) {
            source.Dispatch();
        }
    }
    return true;
}

}  // namespace vekora
