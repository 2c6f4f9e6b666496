/*
 * Keeps one process-wide sink behind a mutex. ReportDiagnostic copies the sink under the lock and
 * calls it after unlocking. A sink can therefore report, or install another sink, without blocking
 * on the mutex.
 */
#include "app/device/Diagnostics.h"

#include <cstdio>
#include <mutex>

namespace vekora {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

DiagnosticSink& CurrentSink() {
    static DiagnosticSink sink;
    return sink;
}

}  // namespace

void ReportDiagnostic(std::string_view line) {
    DiagnosticSink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(std::string(line));
        return;
    }
    std::fprintf(stderr, "vekora: %.*s\n", static_cast<int>(line.size()), line.data());
}

DiagnosticSink SetDiagnosticSink(DiagnosticSink sink) {
    std::lock_guard lock(SinkMutex());
    // The old sink is moved out before the new one is stored, and it is returned to the caller.
    DiagnosticSink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace vekora
