/*
 * Maps a macro step type to its record-list text and picture.
 */
#include "app/features/macros/MacroEventText.h"

namespace vekora {
namespace {

std::wstring Step(int position, const wchar_t* label, const std::wstring& detail) {
    // E.g. position 3, label Keyboard Down and detail A give "3  Keyboard Down (A)", with two
    // spaces after the number.
    return std::to_wstring(position) + L"  " + label + L" (" + detail + L")";
}

}  // namespace

std::wstring MacroStepText(int position, int type, int value, const std::wstring& name) {
    switch (static_cast<MacroEventType>(type)) {
        case MacroEventType::Delay:
            return Step(position, L"Delay", std::to_wstring(value));
        case MacroEventType::KeyDown:
            return Step(position, L"Keyboard Down", name);
        case MacroEventType::KeyUp:
            return Step(position, L"Keyboard Up", name);
        case MacroEventType::MouseDown:
            return Step(position, L"Mouse Down", name);
        case MacroEventType::MouseUp:
            return Step(position, L"Mouse Up", name);
    }
    // A type matching no case leaves the switch and gives an empty text.
    return {};
}

RecordItemKind MacroStepKind(int type) {
    switch (static_cast<MacroEventType>(type)) {
        case MacroEventType::KeyDown:
        case MacroEventType::MouseDown:
            // Key and mouse presses share one picture, as do the two kinds of release.
            return RecordItemKind::Press;
        case MacroEventType::KeyUp:
        case MacroEventType::MouseUp:
            return RecordItemKind::Release;
        default:
            return RecordItemKind::Delay;
    }
}

}  // namespace vekora
