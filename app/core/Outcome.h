// Outcome: what a user operation of the application core came to, for callers that report it
// (vekora-ctl's exit status, its stderr and JSON; the window, which shows the message the core
// already showed and may show the reason too).
//
// A change the store did not take is never reported as done: the core shows the not-saved
// text (kNotSavedTextId) instead of its success text, sends nothing that would make the
// keyboard disagree with the store, and returns NotStored with the store's reason.
#pragma once

#include <string>
#include <utility>

#include "app/store/StoreResult.h"

namespace vekora {

enum class OutcomeStatus {
    Done,        // stored (where the operation stores) and, with a keyboard, sent
    Refused,     // the system's rules refuse it (profile E, the last user light, ...); a
                 // message says why
    NoKeyboard,  // it needs a connected keyboard ("Please connect the device!")
    NotStored,   // the store did not take the change; `reason` says why
    Invalid,     // nothing to act on (no such entry, no selection)
};

struct Outcome {
    OutcomeStatus status = OutcomeStatus::Done;
    // The change reached a connected keyboard. Done without `sent` where the operation sends
    // means: stored, but no keyboard was there to receive it.
    bool sent = false;
    // The localised text the core showed for this outcome (0 when it showed none of its own).
    int textId = 0;
    // Why the change was not stored: an English phrase naming the file, without a final full
    // stop. Empty unless the status is NotStored.
    std::string reason;

    bool done() const { return status == OutcomeStatus::Done; }

    static Outcome Refused() { return {OutcomeStatus::Refused, false, 0, {}}; }
    static Outcome NoKeyboard() { return {OutcomeStatus::NoKeyboard, false, 0, {}}; }
    static Outcome NotStored(std::string reason = {}, int textId = 0) {
        return {OutcomeStatus::NotStored, false, textId, std::move(reason)};
    }
    static Outcome NotStored(const StoreResult& result, int textId = 0) {
        return NotStored(result.reason(), textId);
    }
    static Outcome Invalid() { return {OutcomeStatus::Invalid, false, 0, {}}; }
};

}  // namespace vekora
