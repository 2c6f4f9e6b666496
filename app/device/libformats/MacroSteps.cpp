/*
 * Turns recorded macro events into key steps and packs the library's per-step records into one
 * macro record. PlanMacroSteps holds each press or release back until the next one arrives, so the
 * step carries the delay that is current at that moment. BuildMacroRecord then passes each step to
 * the caller's encoder and appends the bytes it writes.
 */
#include "app/device/libformats/MacroSteps.h"

#include <algorithm>
#include <optional>

namespace vekora {
namespace {

// Delay events are clamped into 0..31000 ms, so 40000 becomes 31000 and -5 becomes 0.
constexpr int kMaxDelayMs = 31000;

std::optional<int> MouseVirtualKey(int button) {
    switch (button) {
        case 1:
            return 0x01;  // left
        case 2:
            return 0x04;  // middle
        case 3:
            return 0x02;  // right
        default:
            return std::nullopt;
    }
}

}  // namespace

// Trace: KeyDown A, Delay 50, KeyUp A. A-down waits as pending and the delay becomes 50. KeyUp
// then sends A-down with 50 and becomes pending itself. The end of the events sends A-up, also
// with 50.
std::vector<MacroStep> PlanMacroSteps(const std::vector<MacroEvent>& events) {
    std::vector<MacroStep> steps;
    int delay = kDefaultMacroStepDelayMs;
    std::optional<MacroStep> pending;
    for (const MacroEvent& e : events) {
        std::optional<MacroStep> step;
        switch (e.type) {
            case kMacroEventDelay:
                delay = std::clamp(e.value, 0, kMaxDelayMs);
                break;
            case kMacroEventKeyDown:
            case kMacroEventKeyUp:
                step = MacroStep{e.value, e.type == kMacroEventKeyDown, 0};
                break;
            case kMacroEventMouseDown:
            case kMacroEventMouseUp:
                // An unknown button, such as a side button, yields no step, so it neither sends
                // the pending step nor uses up the current delay.
                if (const auto vk = MouseVirtualKey(e.value)) {
                    step = MacroStep{*vk, e.type == kMacroEventMouseDown, 0};
                }
                break;
            default:
                break;
        }
        if (!step) {
            continue;
        }
        if (pending) {
            pending->delayMs = delay;
            steps.push_back(*pending);
        }
        pending = step;
    }
    if (pending) {
        pending->delayMs = delay;
        steps.push_back(*pending);
    }
    return steps;
}

MacroRecord BuildMacroRecord(const std::vector<MacroStep>& steps,
                             const NewKeyActionFn& newKeyAction) {
    MacroRecord record;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const MacroStep& s = steps[i];
        // The buffer is zeroed afresh for each step, so no bytes from the previous step remain in
        // it.
        std::array<std::uint8_t, kLibraryStepBufferBytes> out{};
        const int written = newKeyAction(s.virtualKey, s.press ? 1 : 0, s.delayMs, out.data(),
                                         static_cast<int>(out.size()));
        // A step that writes nothing is skipped and is not counted in droppedSteps.
        if (written <= 0) {
            continue;
        }
        // Caps the byte count at the buffer size in case the encoder reports more bytes than it
        // was given.
        const auto n = std::min(static_cast<std::size_t>(written), out.size());
        if (record.length + n > record.bytes.size()) {
            // Counts the step that did not fit and every step after it. With 10 steps and step
            // index 7 overflowing, 3 are dropped.
            record.droppedSteps = steps.size() - i;
            break;
        }
        std::copy_n(out.begin(), n,
                    record.bytes.begin() + static_cast<std::ptrdiff_t>(record.length));
        record.length += n;
    }
    return record;
}

}  // namespace vekora
