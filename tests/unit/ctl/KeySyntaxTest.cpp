// The command line's names for keys, key functions and macro steps.
#include <gtest/gtest.h>

#include "KeySyntax.h"
#include "app/features/keys/KeyFunctionType.h"
#include "app/features/macros/MacroEventText.h"

namespace vekora::ctl {
namespace {

// One row of the ParseKey table: the model whose key set the name is read against, the text typed,
// and the code expected.
struct KeyCase {
    std::string name;
    DeviceModel model;
    std::string text;
    int code;  // 0: refused
};

class ParseKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ParseKeyTest, FindsTheKeyCode) {
    std::string error;
    // On refusal ParseKey gives an empty optional and fills error, and the refused rows check
    // both.
    const auto code = ParseKey(GetParam().model, GetParam().text, error);
    if (GetParam().code == 0) {
        EXPECT_FALSE(code);
        EXPECT_FALSE(error.empty());
    } else {
        // On a wrong refusal the error text is printed with the failure.
        ASSERT_TRUE(code) << error;
        EXPECT_EQ(*code, GetParam().code);
    }
}

// Case is ignored ("esc", "SPACE"). "Caps" and "caps-lock" both give 57 on K61. A plain "1" is the
// main-row key (30), not keypad "Num 1" (89), and bare "Shift" is the left one. "code:N" takes a
// raw code only within 1..255, so code:300 is refused.
INSTANTIATE_TEST_SUITE_P(
    Keys, ParseKeyTest,
    ::testing::Values(KeyCase{"Letter", DeviceModel::K98Rgb, "A", 4},
                      KeyCase{"LowerCase", DeviceModel::K98Rgb, "esc", 41},
                      KeyCase{"ViewLabelCaps", DeviceModel::K61, "Caps", 57},
                      KeyCase{"KeyNameCapsLock", DeviceModel::K61, "caps-lock", 57},
                      KeyCase{"FunctionKey", DeviceModel::K98Rgb, "F12", 69},
                      KeyCase{"DigitIsTheMainRowNotTheKeypad", DeviceModel::K98Rgb, "1", 30},
                      KeyCase{"KeypadByName", DeviceModel::K98Rgb, "Num 1", 89},
                      KeyCase{"LeftShiftFirst", DeviceModel::K98Rgb, "Shift", 225},
                      KeyCase{"RightShiftByName", DeviceModel::K98Rgb, "RShift", 229},
                      KeyCase{"MinusKey", DeviceModel::K61, "-", 45},
                      KeyCase{"Space", DeviceModel::K61, "SPACE", 44},
                      KeyCase{"Code", DeviceModel::K61, "code:175", 175},
                      KeyCase{"CodeOutOfRange", DeviceModel::K61, "code:300", 0},
                      KeyCase{"Unknown", DeviceModel::K61, "Hyper", 0},
                      KeyCase{"Empty", DeviceModel::K61, "", 0}),
    [](const auto& info) { return info.param.name; });

// The message quotes the text after "code:" and gives the accepted range.
TEST(ParseKey, BadCodeSaysSo) {
    std::string error;
    EXPECT_FALSE(ParseKey(DeviceModel::K61, "code:x", error));
    EXPECT_EQ(error, "bad key code 'x' (expected 1..255)");
}

// The expected assignment: macroType and the two values as stored in the assignment, with desc as
// its display text.
struct FunctionCase {
    std::string name;
    std::string text;
    int macroType;  // -1: refused
    int value;
    int value2;
    std::wstring desc;
};

class ParseFunctionTest : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(ParseFunctionTest, BuildsTheAssignment) {
    std::string error;
    // ParseFunction gives either an assignment or a macro id, and every table row expects an
    // assignment.
    const auto f = ParseFunction(GetParam().text, error);
    if (GetParam().macroType < 0) {
        EXPECT_FALSE(f);
        EXPECT_FALSE(error.empty());
        return;
    }
    ASSERT_TRUE(f) << error;
    ASSERT_TRUE(f->assignment);
    EXPECT_EQ(f->assignment->macro_type, GetParam().macroType);
    EXPECT_EQ(f->assignment->macro_value, GetParam().value);
    EXPECT_EQ(f->assignment->macro_value2, GetParam().value2);
    EXPECT_EQ(f->assignment->macro_desc, GetParam().desc);
}

// "default" gives type 0 with empty values. system:620 is taken by number, but system:630 is
// refused, because 630 is what media:play-pause gives. A key function puts the key in value and
// its one modifier in value2: key:ctrl+z gives 29 and 224. A modifier typed alone is the key
// itself: key:shift gives 225 and 0. "Num +" stays one key name, so key:shift+num + gives 87 and
// 225.
INSTANTIATE_TEST_SUITE_P(
    Functions, ParseFunctionTest,
    ::testing::Values(
        FunctionCase{"Default", "default", 0, 0, 0, L""},
        FunctionCase{"Fn", "fn", 604, kFnUsage, 0, L"Fn"},
        FunctionCase{"Disable", "DISABLE", 607, 1, 0, L"Disable"},
        FunctionCase{"SystemByName", "system:close-window", 600, 610, 0, L"Close Window"},
        FunctionCase{"SystemByCode", "system:620", 600, 620, 0, L"Lock PC"},
        FunctionCase{"MediaByName", "media:play-pause", 601, 630, 0, L"Play/Pause"},
        FunctionCase{"MediaVolumeDown", "media:volume-down", 601, 635, 0, L"Volume-"},
        FunctionCase{"MouseRight", "mouse:right-button", 603, 652, 0, L"Right Button"},
        FunctionCase{"MouseShortName", "mouse:middle", 603, 651, 0, L"Middle Button"},
        FunctionCase{"KeyCombination", "key:ctrl+z", 604, 29, 224, L"Ctrl+Z"},
        FunctionCase{"SingleKey", "key:f5", 604, 62, 0, L"F5"},
        FunctionCase{"PlusKeyWithModifier", "key:shift+num +", 604, 87, 225, L"Shift+Num +"},
        // A modifier alone, by the names people type.
        FunctionCase{"ShiftAlone", "key:shift", 604, 225, 0, L"Shift"},
        FunctionCase{"SuperIsTheWindowsKey", "key:super", 604, 227, 0, L"Windows"},
        FunctionCase{"RightShiftWithASpace", "key:right shift", 604, 229, 0, L"RShift"},
        FunctionCase{"RightCtrlAsModifier", "key:rctrl+c", 604, 6, 228, L"RCtrl+C"},
        FunctionCase{"AltGrAsModifier", "key:altgr+e", 604, 8, 230, L"RAlt+E"},
        FunctionCase{"TwoModifiers", "key:ctrl+alt+del", -1, 0, 0, L""},
        FunctionCase{"SystemCodeOfMedia", "system:630", -1, 0, 0, L""},
        FunctionCase{"UnknownGroup", "launch:x", -1, 0, 0, L""},
        FunctionCase{"NotAModifier", "key:a+b", -1, 0, 0, L""},
        FunctionCase{"UnknownKey", "key:ctrl+nokey", -1, 0, 0, L""},
        FunctionCase{"MacroWithoutId", "macro:", -1, 0, 0, L""}),
    [](const auto& info) { return info.param.name; });

// The message names the offending text and states the one-key, one-modifier limit.
TEST(ParseFunction, TwoModifiersSayThatOneIsTheMost) {
    std::string error;
    EXPECT_FALSE(ParseFunction("key:ctrl+alt+del", error));
    EXPECT_EQ(error,
              "one modifier at most in 'key:ctrl+alt+del': a key function holds one key and one "
              "modifier");
}

// Modifiers are named with their side. A code with no name on the model comes back as "code:254",
// the same form ParseKey accepts.
TEST(KeyName, TheModifiersSayWhichSideTheyAre) {
    EXPECT_EQ(KeyName(DeviceModel::K98Rgb, 225), "Left Shift");
    EXPECT_EQ(KeyName(DeviceModel::K98Rgb, 229), "Right Shift");
    EXPECT_EQ(KeyName(DeviceModel::K98Rgb, 231), "Right Windows");
    EXPECT_EQ(KeyName(DeviceModel::K61, 41), "Esc");
    EXPECT_EQ(KeyName(DeviceModel::K61, 254), "code:254");
}

struct ColourCase {
    std::string name;
    std::string text;
    std::optional<std::uint32_t> stored;  // 0x00BBGGRR
};

class ParseColourTest : public ::testing::TestWithParam<ColourCase> {};

// ParseColour returns the stored colour, or nullopt when it refuses the text.
TEST_P(ParseColourTest, GivesTheStoredColour) {
    EXPECT_EQ(ParseColour(GetParam().text), GetParam().stored);
}

// Hex is read as RRGGBB and stored as 0x00BBGGRR. #FF8000 is red FF, green 80, blue 00, which
// gives 0x0080FF. #f80 doubles each digit to FF8800, which gives 0x0088FF. Names ignore case, and
// "none" and "off" both give 0.
INSTANTIATE_TEST_SUITE_P(
    Colours, ParseColourTest,
    ::testing::Values(ColourCase{"Hex", "#FF8000", 0x0080FFu},
                      ColourCase{"HexWithoutHash", "00ff80", 0x80FF00u},
                      ColourCase{"ShortHexDoublesEachDigit", "#f80", 0x0088FFu},
                      ColourCase{"Name", "Red", 0x0000FFu}, ColourCase{"Blue", "blue", 0xFF0000u},
                      ColourCase{"None", "none", 0u}, ColourCase{"Off", "OFF", 0u},
                      ColourCase{"FiveDigits", "#12345", std::nullopt},
                      ColourCase{"NotHex", "#GGHHII", std::nullopt},
                      ColourCase{"UnknownName", "mauve", std::nullopt},
                      ColourCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return info.param.name; });

// Codes ignore case and "ZH-CN" is read like "zh". A numeric id is accepted only when it is one of
// the known languages, so 1041 is refused just as "de" is.
TEST(ParseLanguage, TakesTheCodesAndTheIds) {
    EXPECT_EQ(ParseLanguage("zh"), 2052);
    EXPECT_EQ(ParseLanguage("ZH-CN"), 2052);
    EXPECT_EQ(ParseLanguage("2052"), 2052);
    EXPECT_EQ(ParseLanguage("en"), 1033);
    EXPECT_EQ(ParseLanguage("1033"), 1033);
    EXPECT_EQ(ParseLanguage("1041"), std::nullopt);
    EXPECT_EQ(ParseLanguage("de"), std::nullopt);
}

// A macro reference fills macroId and leaves assignment empty; "macro:" with no id is refused in
// the table above.
TEST(ParseFunction, MacroById) {
    std::string error;
    const auto f = ParseFunction("macro:12", error);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->macroId, 12);
    EXPECT_FALSE(f->assignment);
}

// CommandName returns an empty string for a code with no command, as 621 shows.
TEST(CommandName, EveryCommandCodeHasAName) {
    for (int code : {610, 615, 620, 630, 636, 650, 654}) {
        EXPECT_FALSE(CommandName(code).empty()) << code;
    }
    EXPECT_TRUE(CommandName(621).empty());
}

// One macro step: its type and value as stored, with desc as its display name.
struct EventCase {
    std::string name;
    std::string text;
    int type;  // 0: refused
    int value;
    std::wstring desc;
};

class ParseMacroEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(ParseMacroEventTest, BuildsTheStep) {
    std::string error;
    const auto e = ParseMacroEvent(GetParam().text, error);
    if (GetParam().type == 0) {
        EXPECT_FALSE(e);
        EXPECT_FALSE(error.empty());
        return;
    }
    ASSERT_TRUE(e) << error;
    EXPECT_EQ(e->type, GetParam().type);
    EXPECT_EQ(e->value, GetParam().value);
    EXPECT_EQ(e->desc, GetParam().desc);
}

// Keys and buttons take a kind prefix: down, up, mdown or mup. A mouse step accepts left and right
// but not side. A delay keeps its number as the value and as desc; 250 is kept and 31001 is over
// the limit.
INSTANTIATE_TEST_SUITE_P(
    Events, ParseMacroEventTest,
    ::testing::Values(EventCase{"KeyDown", "down:a", 2, 0x41, L"A"},
                      EventCase{"KeyUp", "up:Enter", 3, 0x0D, L"Enter"},
                      // Generic Shift is stored as the left Shift, as the recorder stores it.
                      EventCase{"ShiftIsLeftShift", "down:shift", 2, 0xA0, L"Shift"},
                      EventCase{"MouseDown", "mdown:left", 4, 1, L"mouse_left"},
                      EventCase{"MouseUp", "mup:right", 5, 3, L"mouse_right"},
                      EventCase{"Delay", "delay:250", 1, 250, L"250"},
                      EventCase{"DelayTooLong", "delay:31001", 0, 0, L""},
                      EventCase{"MouseUnknown", "mdown:side", 0, 0, L""},
                      EventCase{"KeyUnknown", "down:nokey", 0, 0, L""},
                      EventCase{"NoKind", "a", 0, 0, L""}),
    [](const auto& info) { return info.param.name; });

struct StepsCase {
    std::string name;
    std::vector<std::string> events;
    std::string error;  // empty: the steps are fine
};

class CheckMacroStepsTest : public ::testing::TestWithParam<StepsCase> {};

TEST_P(CheckMacroStepsTest, EveryPressIsReleased) {
    std::vector<MacroEvent> events;
    std::string error;
    for (const std::string& text : GetParam().events) {
        // Each text is dereferenced without a check, so every row may hold only texts that
        // ParseMacroEvent accepts.
        events.push_back(*ParseMacroEvent(text, error));
    }
    const bool ok = CheckMacroSteps(events, error);
    EXPECT_EQ(ok, GetParam().error.empty());
    if (!ok) {
        // rfind from position 0 can only match at the start, so the error must begin with the
        // expected text and may go on after it.
        EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
    }
}

// Each press must be released later by the same key or button. A release with no press is allowed.
// A press after the last release of that key is left open, and so is a press followed by a release
// of a different key or button. The error names the open press as kind:desc.
INSTANTIATE_TEST_SUITE_P(
    Steps, CheckMacroStepsTest,
    ::testing::Values(StepsCase{"Pairs", {"down:shift", "down:a", "up:a", "up:shift"}, ""},
                      StepsCase{"ReleaseOnly", {"up:a"}, ""},
                      StepsCase{"KeyLeftDown", {"down:a", "delay:5"}, "down:A is never released"},
                      StepsCase{"ReleasedThenPressedAgain",
                                {"down:a", "up:a", "down:a"},
                                "down:A is never released"},
                      StepsCase{"OtherKeyReleased", {"down:a", "up:b"}, "down:A is never released"},
                      StepsCase{"ButtonLeftDown",
                                {"mdown:left", "mup:right"},
                                "mdown:mouse_left is never released"},
                      StepsCase{"ButtonPair", {"mdown:right", "mup:right"}, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vekora::ctl
