// Decoding of X key and button events into the recorder's events (no X server needed).
#include <gtest/gtest.h>

#include "app/features/keys/VirtualKeyNames.h"
#include "app/platform/rawinput/EvdevVirtualKeys.h"
#include "app/platform/rawinput/RawInputTracker.h"

namespace vekora {
namespace {

// One row of the keycode table: a label printed on failure, the X keycode, and the virtual key
// expected for it.
struct KeyCase {
    const char* what;
    int keycode;
    int virtualKey;
};

// X keycodes of a standard keyboard (Linux input code + 8) and the virtual key of each position.
TEST(EvdevVirtualKeys, KeysMapByTheirPosition) {
    // Both Shift keycodes share one virtual key, and so do both Ctrl and both Alt keycodes, while
    // the two Windows keys stay distinct.
    const KeyCase cases[] = {
        {"Esc", 9, 0x1B},
        {"1", 10, 0x31},
        {"0", 19, 0x30},
        {"Q", 24, 'Q'},
        {"A", 38, 'A'},
        {"Z", 52, 'Z'},
        {"M", 58, 'M'},
        {"; position", 47, 0xBA},
        {"` position", 49, 0xC0},
        {"ISO extra key", 94, 0xE2},
        {"left Shift", 50, 0x10},
        {"right Shift", 62, 0x10},
        {"left Ctrl", 37, 0x11},
        {"right Ctrl", 105, 0x11},
        {"left Alt", 64, 0x12},
        {"AltGr", 108, 0x12},
        {"left Windows", 133, 0x5B},
        {"right Windows", 134, 0x5C},
        {"menu", 135, 0x5D},
        {"F1", 67, 0x70},
        {"F12", 96, 0x7B},
        {"F13", 191, 0x7C},
        {"F24", 202, 0x87},
        {"keypad 7", 79, 0x67},
        {"keypad 0", 90, 0x60},
        {"keypad Enter", 104, 0x0D},
        {"keypad /", 106, 0x6F},
        {"Print", 107, 0x2C},
        {"Pause", 127, 0x13},
        {"Right", 114, 0x27},
        {"Delete", 119, 0x2E},
        {"Mute", 121, 0xAD},
        {"Play/Pause", 172, 0xB3},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(VirtualKeyOfXKeycode(c.keycode), c.virtualKey) << c.what;
    }
    // Keycodes below 8 or outside the table give 0, which the next test treats as unmapped.
    EXPECT_EQ(VirtualKeyOfXKeycode(0), 0);
    EXPECT_EQ(VirtualKeyOfXKeycode(7), 0);
    EXPECT_EQ(VirtualKeyOfXKeycode(255), 0);
    EXPECT_EQ(VirtualKeyOfXKeycode(1000), 0);
}

// A mapped key without a name would never be recorded: every key the table knows has one.
TEST(EvdevVirtualKeys, EveryMappedKeyHasANameInTheKeyNameTable) {
    // X keycodes start at 8 and fit in a byte, so this loop reaches every keycode that can map.
    for (int keycode = 8; keycode < 256; ++keycode) {
        const int vk = VirtualKeyOfXKeycode(keycode);
        if (vk != 0) {
            EXPECT_FALSE(VirtualKeyName(vk).empty()) << "keycode " << keycode << " vk " << vk;
        }
    }
}

// Presses always pass, repeats included; a release passes only while the key is held and then
// clears it, so a second release is dropped.
TEST(RawInputTracker, AReleaseIsPassedOnOnceAndOnlyAfterItsPress) {
    RawInputTracker tracker;
    EXPECT_FALSE(tracker.Key(38, false, U'A').has_value());  // never pressed
    ASSERT_TRUE(tracker.Key(38, true, U'A').has_value());
    ASSERT_TRUE(tracker.Key(38, true, U'A').has_value());  // auto-repeat: another press
    const auto release = tracker.Key(38, false, U'A');
    ASSERT_TRUE(release.has_value());
    EXPECT_TRUE(release->released);
    EXPECT_EQ(release->code, 'A');
    EXPECT_EQ(release->name, L"A");
    EXPECT_FALSE(tracker.Key(38, false, U'A').has_value());  // the server's second release
}

TEST(RawInputTracker, KeysHeldAtTheStartReportTheirRelease) {
    RawInputTracker tracker;
    // Reset marks keycode 50 and button 1 as already held, so their first release is passed on
    // although no press was seen.
    tracker.Reset({50}, {1});
    const auto shift = tracker.Key(50, false, 0);
    ASSERT_TRUE(shift.has_value());
    EXPECT_EQ(shift->code, 0xA0);
    EXPECT_EQ(shift->name, L"Shift");
    const auto button = tracker.Button(1, false);
    ASSERT_TRUE(button.has_value());
    EXPECT_EQ(button->name, L"mouse_left");
    EXPECT_TRUE(button->released);
}

TEST(RawInputTracker, ModifiersOfEitherSideBecomeTheLeftKeys) {
    RawInputTracker tracker;
    // Each pair is a keycode and the code reported for it; both sides of Shift, Ctrl and Alt
    // report one code, which differs from the 0x10, 0x11 and 0x12 that VirtualKeyOfXKeycode gives.
    const std::pair<int, int> cases[] = {{50, 0xA0},  {62, 0xA0}, {37, 0xA2},
                                         {105, 0xA2}, {64, 0xA4}, {108, 0xA4}};
    for (const auto& [keycode, code] : cases) {
        const auto e = tracker.Key(keycode, true, 0);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->code, code) << keycode;
        EXPECT_EQ(e->kind, RawInputKind::Keyboard);
    }
}

TEST(RawInputTracker, ButtonsGiveTheRecordersCodesAndTheWheelHasNothingToRecord) {
    RawInputTracker tracker;
    struct ButtonCase {
        int button;
        const wchar_t* name;
        int pressCode;
        int releaseCode;
    };
    // Buttons 8 and 9 both report press code 7 and release code 8 and differ only by name.
    const ButtonCase cases[] = {{1, L"mouse_left", 1, 1},
                                {2, L"mouse_middle", 2, 2},
                                {3, L"mouse_right", 3, 3},
                                {8, L"mouse_button4", 7, 8},
                                {9, L"mouse_button5", 7, 8}};
    for (const ButtonCase& c : cases) {
        const auto down = tracker.Button(c.button, true);
        const auto up = tracker.Button(c.button, false);
        ASSERT_TRUE(down && up) << c.button;
        EXPECT_EQ(down->name, c.name);
        EXPECT_EQ(down->code, c.pressCode);
        EXPECT_FALSE(down->released);
        EXPECT_EQ(up->code, c.releaseCode);
        EXPECT_TRUE(up->released);
        EXPECT_FALSE(tracker.Button(c.button, false).has_value());
    }
    // Buttons 4 to 7 are wheel notches: a press gives a mouse event with an empty name, and the
    // matching release gives nothing.
    for (int wheel : {4, 5, 6, 7}) {
        const auto notch = tracker.Button(wheel, true);
        ASSERT_TRUE(notch.has_value());
        EXPECT_EQ(notch->kind, RawInputKind::Mouse);
        EXPECT_TRUE(notch->name.empty());
        EXPECT_FALSE(tracker.Button(wheel, false).has_value());
    }
}

// KeyName takes a code, the character the layout types and a fallback name: a character key shows
// the typed character, while a zero or control character, or a key outside the character keys,
// keeps the fallback.
TEST(KeyName, CharacterKeysTakeTheLayoutsCharacterOthersKeepTheirNames) {
    EXPECT_EQ(KeyName(0xBA, U'Ö', L";"), L"Ö");    // German ö on the ; key
    EXPECT_EQ(KeyName('Q', U'A', L"Q"), L"A");     // AZERTY
    EXPECT_EQ(KeyName('A', U'Ф', L"A"), L"Ф");     // Russian
    EXPECT_EQ(KeyName(0xBA, 0, L";"), L";");       // a dead key types nothing by itself
    EXPECT_EQ(KeyName(0x74, U'X', L"F5"), L"F5");  // not a character key
    EXPECT_EQ(KeyName(0x67, U'7', L"Num 7"), L"Num 7");
    EXPECT_EQ(KeyName(0x20, U' ', L"Space"), L"Space");
    EXPECT_EQ(KeyName('A', U'\x7F', L"A"), L"A");  // control characters are not names
}

}  // namespace
}  // namespace vekora
