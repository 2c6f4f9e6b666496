// Outcome: what a user operation of the application core came to, for callers that report it
// (vekora-ctl's exit status and JSON; the window shows the messages the core already showed).
#pragma once

namespace vekora {

enum class OutcomeStatus {
    Done,        // stored (where the operation stores) and, with a keyboard, sent
    Refused,     // the system's rules refuse it (profile E, the last user light, ...); a
                 // message says why
    NoKeyboard,  // it needs a connected keyboard ("Please connect the device!")
    NotStored,   // the store did not take the change
    Invalid,     // nothing to act on (no such entry, no selection)
};

struct Outcome {
    OutcomeStatus status = OutcomeStatus::Done;
    // The change reached a connected keyboard. Done without `sent` where the operation sends
    // means: stored, but no keyboard was there to receive it.
    bool sent = false;

    bool done() const { return status == OutcomeStatus::Done; }

    static Outcome Refused() { return {OutcomeStatus::Refused, false}; }
    static Outcome NoKeyboard() { return {OutcomeStatus::NoKeyboard, false}; }
    static Outcome NotStored() { return {OutcomeStatus::NotStored, false}; }
    static Outcome Invalid() { return {OutcomeStatus::Invalid, false}; }
};

}  // namespace vekora
