// Diagnostics: the one place where the lower layers (device, store, core flows) say something
// that is neither a result nor a message of the interface ("the macros do not fit into the
// keyboard's memory", "this file is not a database"). They call ReportDiagnostic; whoever
// runs the program decides where the line goes: the window shows or logs it, vekora-ctl
// prints it on stderr. Without a sink installed lines go to stderr.
//
// Thread-safe: any thread may report, the sink runs on the reporting thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vekora {

using DiagnosticSink = std::function<void(const std::string& line)>;

// Hands one line (without a trailing newline) to the current sink.
void ReportDiagnostic(std::string_view line);

// Installs a sink (an empty one restores stderr) and returns the previous one.
DiagnosticSink SetDiagnosticSink(DiagnosticSink sink);

// Installs a sink for the lifetime of the object and restores the previous one afterwards.
class ScopedDiagnosticSink {
public:
    explicit ScopedDiagnosticSink(DiagnosticSink sink)
        : previous_(SetDiagnosticSink(std::move(sink))) {}
    ~ScopedDiagnosticSink() { SetDiagnosticSink(std::move(previous_)); }
    ScopedDiagnosticSink(const ScopedDiagnosticSink&) = delete;
    ScopedDiagnosticSink& operator=(const ScopedDiagnosticSink&) = delete;

private:
    DiagnosticSink previous_;
};

}  // namespace vekora
