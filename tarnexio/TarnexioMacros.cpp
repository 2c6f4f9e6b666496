/*
 * Turns virtual-key codes into encoded macro steps and holds the process-wide list of macro
 * records staged by AddMacro until SetMacro reads it. StepForVirtualKey first tries a fixed set of
 * mouse buttons and generic modifiers, then the key-code table, and adds the modifier bit for
 * modifier keys. One mutex guards the staged list. StageMacro validates a record before taking the
 * lock, and StagedMacros hands out a copy so no caller keeps a reference into the list.
 */
#include "TarnexioMacros.h"

#include <mutex>

#include "app/device/KeyCodes.h"
#include "app/device/VirtualKeys.h"

namespace tarnexio {
namespace {

std::mutex gMutex;
// A function-local static avoids depending on static initialisation order; every access to it
// holds gMutex.
std::vector<std::vector<std::uint8_t>>& Staged() {
    static std::vector<std::vector<std::uint8_t>> staged;
    return staged;
}

// Mouse buttons and the generic modifier keys, which the key-code table leaves out.
std::optional<wire::Step> SpecialStep(int vk, bool press) {
    const auto button = press ? wire::StepKind::ButtonPress : wire::StepKind::ButtonRelease;
    const auto keyKind = press ? wire::StepKind::KeyPress : wire::StepKind::KeyRelease;
    switch (vk) {
        case 0x01:
            return wire::Step{button, wire::kButtonLeft, 0, 0};
        case 0x02:
            return wire::Step{button, wire::kButtonRight, 0, 0};
        case 0x04:
            return wire::Step{button, wire::kButtonMiddle, 0, 0};
        case 0x10:
            return wire::Step{keyKind, vekora::key::LeftShift, 0, 0};
        case 0x11:
            return wire::Step{keyKind, vekora::key::LeftCtrl, 0, 0};
        case 0x12:
            return wire::Step{keyKind, vekora::key::LeftAlt, 0, 0};
        default:
            return std::nullopt;
    }
}

}  // namespace

// A table key code must be 1 to 255 to fit the step's one-byte key, and 0 or a missing entry gives
// nullopt. The modifier bit is set only on keyboard steps, which include generic Shift, Ctrl and
// Alt mapped to the left-hand keys. delayMs is passed through unchecked.
std::optional<wire::StepRecord> StepForVirtualKey(int virtualKey, bool press, int delayMs) {
    std::optional<wire::Step> step = SpecialStep(virtualKey, press);
    if (!step) {
        const auto code = vekora::FindKeyCodeOfVirtualKey(virtualKey);
        if (!code || *code <= 0 || *code > 0xFF) {
            return std::nullopt;
        }
        step = wire::Step{press ? wire::StepKind::KeyPress : wire::StepKind::KeyRelease,
                          static_cast<std::uint8_t>(*code), 0, 0};
    }
    if (step->kind == wire::StepKind::KeyPress || step->kind == wire::StepKind::KeyRelease) {
        if (vekora::IsModifierKey(step->key)) {
            step->modifierBit = static_cast<std::uint8_t>(vekora::ModifierBit(step->key));
        }
    }
    step->delayMs = delayMs;
    return wire::EncodeStep(*step);
}

void ClearStagedMacros() {
    std::lock_guard lock(gMutex);
    Staged().clear();
}

bool StageMacro(std::span<const std::uint8_t> record) {
    if (!wire::DecodeRecord(record)) {
        return false;
    }
    std::lock_guard lock(gMutex);
    // A full list rejects the new record and leaves the staged ones unchanged.
    if (Staged().size() >= wire::kMaxMacros) {
        return false;
    }
    Staged().emplace_back(record.begin(), record.end());
    return true;
}

// Returns a copy taken under the lock, so the sender works on a snapshot.
std::vector<std::vector<std::uint8_t>> StagedMacros() {
    std::lock_guard lock(gMutex);
    return Staged();
}

}  // namespace tarnexio
