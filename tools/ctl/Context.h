// Context: one invocation of the tool: its output (text or --json), its terminal view and the
// application core it drives synchronously. Commands compose nothing of their own: every
// change is one operation of the core, whose Outcome Finish() turns into the exit status and
// the one JSON shape of a change.
//
// Invocations that use the keyboards hold the per-user device lock for their whole run, so
// that two vekora-ctl (or vekora-ctl and the window) never interleave their reports to a
// keyboard; the second waits for the first.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "Json.h"
#include "TerminalView.h"
#include "app/core/AppCore.h"

namespace vekora::ctl {

class Context {
public:
    Context(std::FILE* out, std::FILE* err, bool json);
    ~Context();

    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    bool json() const { return json_; }
    std::FILE* out() const { return out_; }
    std::FILE* err() const { return err_; }

    // Prepares the language, the device lock and the core attached to the keyboards (the
    // model of a recognised keyboard, else the stored choice; the keyboard's own profile taken
    // over). kExitOk, or the exit code after the error has been reported.
    int Open();

    // The application core (built without a scan for the commands that need none).
    AppCore& core();
    const AppState& state() { return core().State(); }
    TerminalView& view() { return view_; }

    // A failure: the message on stderr (and, with --json, {"error": ...} on stdout); returns
    // `code`.
    int Fail(int code, const std::string& message);
    // A usage error of the named command: message and a hint to --help; returns kExitUsage.
    int UsageError(std::string_view command, const std::string& message);
    // Prints the result object with --json (adding "messages"); in text mode prints nothing.
    void EmitJson(Json result);
    // A line of text output (text mode only).
    void Print(const std::string& line);

    // The end of a command that changes something. `result` gets "stored" and "sent" and is
    // printed with --json; `line` is printed in text mode when the change was made. The exit
    // status: 0 done (and sent where `sends`), 3 stored but no keyboard took it (the user is
    // told so) or a keyboard was needed, 4 refused (the message says why), 1 not stored or
    // `invalid` (printed) when there was nothing to act on.
    int Finish(const Outcome& outcome, Json result, const std::string& line, bool sends = true,
               const std::string& invalid = "nothing to change");

private:
    std::FILE* out_;
    std::FILE* err_;
    bool json_;
    TerminalView view_;
    std::unique_ptr<AppCore> core_;
    bool locked_ = false;
};

// "Profile A" .. "Profile E" in the current language, as UTF-8.
std::string ProfileTitle(int profile);
// "#RRGGBB" of a 0x00BBGGRR colour.
std::string ColourText(uint32_t colour);

}  // namespace vekora::ctl
