/*
 * Turns raw mouse button flags and keyboard messages into RawInputEvent records carrying a kind, a
 * name, a code and whether the input was a release. A mouse event takes its values from the first
 * rule in a fixed table whose flag is set. A keyboard event keeps the virtual key and its name,
 * but generic Shift, Control and Menu codes become the left-hand codes. Other HID input yields a
 * value-initialised event.
 */
#include "app/features/macros/RawInputEvent.h"

#include <array>

#include "app/features/keys/VirtualKeyNames.h"

namespace vekora {
namespace {

// One table row: the button flag to test, and the name, code and release state an event takes when
// that flag is set.
struct MouseFlagRule {
    uint16_t flag;
    const wchar_t* name;
    int code;
    bool released;
};

// Order matters because ReadMouseEvent stops at the first set flag: the down rules come before the
// up rules. For example, left down together with right up gives mouse_left, code 1, pressed.
constexpr std::array<MouseFlagRule, 10> kMouseRules = {{
    {mouse_flags::kLeftDown, L"mouse_left", 1, false},
    {mouse_flags::kMiddleDown, L"mouse_middle", 2, false},
    {mouse_flags::kRightDown, L"mouse_right", 3, false},
    {mouse_flags::kLeftUp, L"mouse_left", 1, true},
    {mouse_flags::kMiddleUp, L"mouse_middle", 2, true},
    {mouse_flags::kRightUp, L"mouse_right", 3, true},
    {mouse_flags::kButton4Down, L"mouse_button4", 7, false},
    {mouse_flags::kButton4Up, L"mouse_button4", 8, true},
    {mouse_flags::kButton5Down, L"mouse_button5", 7, false},
    {mouse_flags::kButton5Up, L"mouse_button5", 8, true},
}};

}  // namespace

RawInputEvent ReadMouseEvent(uint16_t buttonFlags) {
    RawInputEvent event;
    event.kind = RawInputKind::Mouse;
    // If no flag in the table is set, the loop sets nothing, so only kind differs from the
    // RawInputEvent defaults.
    for (const auto& rule : kMouseRules) {
        if (buttonFlags & rule.flag) {
            event.name = rule.name;
            event.code = rule.code;
            event.released = rule.released;
            break;
        }
    }
    return event;
}

RawInputEvent ReadKeyboardEvent(int virtualKey, int message) {
    RawInputEvent event;
    event.kind = RawInputKind::Keyboard;
    // Any message other than the two key-up messages counts as a press.
    event.released = message == key_messages::kKeyUp || message == key_messages::kSysKeyUp;
    event.code = virtualKey;
    // The name is looked up from virtualKey as received, before the switch below replaces the
    // code, so a generic Shift keeps the generic name but gets the left Shift's code.
    event.name = std::wstring(VirtualKeyName(virtualKey));
    // The generic modifier codes do not say which side was pressed; they are stored as the
    // left-hand keys, which is what the keyboard plays back.
    switch (virtualKey) {
        case vk::kShift:
            event.code = vk::kLeftShift;
            break;
        case vk::kControl:
            event.code = vk::kLeftControl;
            break;
        case vk::kMenu:
            event.code = vk::kLeftMenu;
            break;
        default:
            break;
    }
    return event;
}

RawInputEvent ReadOtherHidEvent() {
    return RawInputEvent{};
}

}  // namespace vekora
