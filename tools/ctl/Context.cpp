/*
 * Shared state and output for the command-line tool. A Context holds the stdout and stderr
 * streams, a JSON switch and a view, and it creates the AppCore on first use once the startup
 * language is set. Open creates the database folder, waits for the lock, attaches the core and
 * checks the database; the destructor releases the lock only if Open took it. Fail, UsageError and
 * Finish turn a result into an exit code and stderr text, and in JSON mode into one object that
 * EmitJson completes with every message the view collected.
 */
#include "Context.h"

#include <chrono>

#include "app/features/text/TextIds.h"
#include "app/store/Folders.h"
#include "app/store/Settings.h"
#include "app/store/Utf8.h"

namespace vekora::ctl {
namespace {

// How long a second invocation waits for the first before giving up.
constexpr auto kLockWait = std::chrono::seconds(60);

}  // namespace

std::string ProfileTitle(int profile) {
    // Profile 1 maps to kProfileTitleFirstTextId and each later profile to the next id, so profile
    // 3 uses that id plus 2; the text is converted to UTF-8.
    return WideToUtf8(GetLocalText(kProfileTitleFirstTextId + profile - 1));
}

std::string ColourText(uint32_t colour) {
    char text[8];
    // Prints the lowest byte first, so 0x0000FF gives "#FF0000" and 0x123456 gives "#563412", and
    // the top byte is ignored. Eight chars hold the '#', six digits and the terminator.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

Context::Context(std::FILE* out, std::FILE* err, bool json)
    : out_(out), err_(err), json_(json), view_(out, err, json) {}

Context::~Context() {
    if (locked_) {
        // Releases only a lock that this context took.
        core_->Lock().Release();
    }
    // Destroys the core here, while view_, which the core was built with, still exists, because
    // members are destroyed only after this body.
    core_.reset();
}

AppCore& Context::core() {
    if (!core_) {
        // Set before the core is built, so any text it shows during construction is in the startup
        // language.
        SetCurrentLanguage(StartupLanguage());
        core_ = std::make_unique<AppCore>(view_);
    }
    return *core_;
}

int Context::Open() {
    AppCore& app = core();
    CreateFolderPath(DatabaseFolder());
    std::string error;
    const LockResult lock = app.Lock().Acquire(kLockWait, error);
    // Any result other than Busy lets the command go on; locked_ records whether there is a lock
    // to release.
    locked_ = lock == LockResult::Taken;
    if (lock == LockResult::Busy) {
        return Fail(kExitFailure, error + " (waited 60 s)");
    }
    // Without a safe lock file the command still runs (the core says why, once): a lock
    // folder planted by someone else must not stop the user.
    app.Attach();
    if (!app.Database().opened()) {
        const StoreResult why = app.Database().openResult();
        // The message names the model code and the folder, and adds the store's reason when the
        // store gives one.
        return Fail(kExitFailure, "cannot open the settings database of model " +
                                      std::to_string(ToCode(app.State().model)) + " below " +
                                      DatabaseFolder().string() +
                                      (why.ok() ? "" : ": " + why.reason()));
    }
    return kExitOk;
}

int Context::Fail(int code, const std::string& message) {
    // Every failure reaches stderr; in JSON mode stdout also gets an object with the message and
    // the code.
    std::fprintf(err_, "vekora-ctl: %s\n", TerminalText(message).c_str());
    if (json_) {
        Json j = Json::Object();
        j.Set("error", message);
        j.Set("exit_code", code);
        EmitJson(std::move(j));
    }
    return code;
}

int Context::UsageError(std::string_view command, const std::string& message) {
    // Uses %.*s with an explicit length because a string_view need not end in a terminator.
    std::fprintf(err_, "vekora-ctl %.*s: %s\n", static_cast<int>(command.size()), command.data(),
                 TerminalText(message).c_str());
    std::fprintf(err_, "Try 'vekora-ctl %.*s --help'.\n", static_cast<int>(command.size()),
                 command.data());
    if (json_) {
        Json j = Json::Object();
        j.Set("error", message);
        j.Set("exit_code", kExitUsage);
        EmitJson(std::move(j));
    }
    return kExitUsage;
}

void Context::EmitJson(Json result) {
    if (!json_) {
        return;
    }
    Json messages = Json::Array();
    // Every message the view collected during the command travels in this single JSON object.
    for (const std::string& m : view_.Messages()) {
        messages.Push(m);
    }
    result.Set("messages", std::move(messages));
    std::fprintf(out_, "%s\n", result.Dump().c_str());
    std::fflush(out_);
}

void Context::Print(const std::string& line) {
    // In JSON mode stdout carries only the JSON object, so plain lines are dropped.
    if (!json_) {
        std::fprintf(out_, "%s\n", TerminalText(line).c_str());
    }
}

int Context::Finish(const Outcome& outcome, Json result, const std::string& line, bool sends,
                    const std::string& invalid) {
    int code = kExitOk;
    std::string error;
    switch (outcome.status) {
        case OutcomeStatus::Done:
            if (!line.empty()) {
                Print(line);
            }
            // The change was stored but not sent, yet this still ends with kExitNoKeyboard; the
            // Shown check keeps the text from appearing twice.
            if (sends && !outcome.sent) {
                // Stored, but no keyboard took it: said in the words the window uses.
                if (!view_.Shown(kSavedNotSentTextId)) {
                    view_.ShowMessage(kSavedNotSentTextId);
                }
                code = kExitNoKeyboard;
            }
            break;
        case OutcomeStatus::Refused:
            code = kExitRefused;
            // The last message the core showed is taken as the reason, with "refused" used only
            // when it showed none.
            error = view_.Messages().empty() ? "refused" : view_.Messages().back();
            break;
        case OutcomeStatus::NoKeyboard:
            code = kExitNoKeyboard;
            // This error text is not written to stderr here; it appears only in the JSON object.
            error = WideToUtf8(GetLocalText(kConnectDeviceTextId));
            break;
        case OutcomeStatus::NotStored:
            // The core showed the not-saved text (on stdout, as the window shows it); the
            // reason, naming the file, goes to stderr.
            code = kExitFailure;
            error = outcome.reason.empty() ? "the change was not stored"
                                           : "not saved: " + outcome.reason;
            if (!view_.Shown(kNotSavedTextId)) {
                view_.ShowMessage(kNotSavedTextId);
            }
            std::fprintf(err_, "vekora-ctl: %s\n", TerminalText(error).c_str());
            break;
        case OutcomeStatus::Invalid:
            code = kExitFailure;
            error = invalid;
            std::fprintf(err_, "vekora-ctl: %s\n", TerminalText(error).c_str());
            break;
    }
    if (json_) {
        result.Set("stored", outcome.done());
        // sent is never true for an outcome that was not done, and exit_code and error are added
        // only when there is something to report.
        result.Set("sent", outcome.done() && outcome.sent);
        if (code != kExitOk) {
            result.Set("exit_code", code);
        }
        if (!error.empty()) {
            result.Set("error", error);
        }
        EmitJson(std::move(result));
    }
    return code;
}

}  // namespace vekora::ctl
