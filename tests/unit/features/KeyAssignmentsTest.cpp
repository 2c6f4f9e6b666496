/*
 * Checks the factories that build a KeyAssignment from a fixed choice, a command code, a key pair
 * or a macro. A table of cases feeds one parameterised test. Each case gets a fresh TextTable,
 * which it may switch to Chinese before calling its factory. Other tests check labels that follow
 * the process-wide language and codes that yield no assignment.
 */
#include <gtest/gtest.h>

#include "FeatureTestSupport.h"
#include "app/features/keys/KeyAssignments.h"

namespace vekora {
namespace {

using testing::TextTable;

// One factory call with the macro_type, macro_value, macro_value2 and label it must produce.
struct MakeCase {
    const char* name;
    // Receives the case's own TextTable so the case can set its language before calling the
    // factory; captureless lambdas convert to this pointer.
    KeyAssignment (*make)(TextTable&);
    int type;
    int value;
    int value2;
    std::wstring desc;
    friend void PrintTo(const MakeCase& c, std::ostream* os) { *os << c.name; }
};

class MakeAssignmentTest : public ::testing::TestWithParam<MakeCase> {};

TEST_P(MakeAssignmentTest, StoresTheFunctionsCodesAndLabel) {
    TextTable text;
    const KeyAssignment a = GetParam().make(text);
    // Every factory is expected to leave key_id and macro_value3 at 0.
    EXPECT_EQ(a.key_id, 0);
    EXPECT_EQ(a.macro_type, GetParam().type);
    EXPECT_EQ(a.macro_value, GetParam().value);
    EXPECT_EQ(a.macro_value2, GetParam().value2);
    EXPECT_EQ(a.macro_value3, 0);
    EXPECT_EQ(a.macro_desc, GetParam().desc);
}

// In the key cases, 0x11 and 0xA2 both give modifier usage 224 and the label "Ctrl+A". A modifier
// alone leaves a trailing "+". 0xAD keeps its name "Mute" as the label while its usage stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeAssignmentTest,
    ::testing::Values(
        MakeCase{"Default", [](TextTable&) { return MakeDefaultAssignment(); }, 0, 0, 0, L""},
        MakeCase{"Fn", [](TextTable&) { return MakeFnAssignment(); }, 604, 250, 0, L"Fn"},
        MakeCase{"DisableInChinese",
                 [](TextTable& t) {
                     // MakeDisabledAssignment takes no lookup, so the label stays "Disable"
                     // despite the Chinese table.
                     t.chinese = true;
                     return MakeDisabledAssignment();
                 },
                 607, 1, 0, L"Disable"},
        MakeCase{"RightButton",
                 [](TextTable& t) { return *MakeCommandAssignment(652, t.Lookup()); }, 603, 652, 0,
                 L"Right Button"},
        MakeCase{"MiddleButton",
                 [](TextTable& t) { return *MakeCommandAssignment(651, t.Lookup()); }, 603, 651, 0,
                 L"Middle Button"},
        MakeCase{"VolumeUpInChinese",
                 [](TextTable& t) {
                     t.chinese = true;
                     return *MakeCommandAssignment(634, t.Lookup());
                 },
                 601, 634, 0, L"音量+"},
        MakeCase{"CloseWindow",
                 [](TextTable& t) { return *MakeCommandAssignment(610, t.Lookup()); }, 600, 610, 0,
                 L"Close Window"},
        MakeCase{"LeftCtrlWithA", [](TextTable&) { return MakeKeyAssignment('A', 0xA2); }, 604, 4,
                 224, L"Ctrl+A"},
        MakeCase{"GenericCtrlWithA", [](TextTable&) { return MakeKeyAssignment('A', 0x11); }, 604,
                 4, 224, L"Ctrl+A"},
        MakeCase{"RightShiftWithF5", [](TextTable&) { return MakeKeyAssignment(0x74, 0xA1); }, 604,
                 62, 229, L"RShift+F5"},
        MakeCase{"SingleKeyEnter", [](TextTable&) { return MakeKeyAssignment(0x0D, 0); }, 604, 40,
                 0, L"Enter"},
        MakeCase{"WindowsKey", [](TextTable&) { return MakeKeyAssignment(0x5B, 0); }, 604, 227, 0,
                 L"Windows"},
        MakeCase{"ModifierWithoutMainKey", [](TextTable&) { return MakeKeyAssignment(0, 0xA2); },
                 604, 0, 224, L"Ctrl+"},
        MakeCase{"UnmappedKey", [](TextTable&) { return MakeKeyAssignment(0xAD, 0); }, 604, 0, 0,
                 L"Mute"},
        MakeCase{"Macro",
                 [](TextTable&) {
                     // The macro id becomes macro_value and its name becomes the label; the other
                     // fields stay zeroed.
                     MacroDefinition m{};
                     m.macro_id = 7;
                     m.name = L"Copy all";
                     return MakeMacroAssignment(m);
                 },
                 602, 7, 0, L"Copy all"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MakeAssignmentTest, LabelsUseTheLanguageCurrentAtThatMoment) {
    const int before = CurrentLanguage();
    // Without a lookup argument the factories read the language current at the call. So code 652
    // gives different labels on either side of SetCurrentLanguage, while the disabled label stays
    // "Disable".
    SetCurrentLanguage(1033);
    const KeyAssignment english = *MakeCommandAssignment(652);
    SetCurrentLanguage(2052);
    const KeyAssignment chinese = *MakeCommandAssignment(652);
    const KeyAssignment disabled = MakeDisabledAssignment();
    // Restored before the checks so later tests start from the original language.
    SetCurrentLanguage(before);
    EXPECT_EQ(english.macro_desc, L"Right Button");
    // Compared with text id 83 in 2052, the id KeyCommands gives code 652, rather than with a
    // literal.
    EXPECT_EQ(chinese.macro_desc, GetLocalText(83, 2052));
    EXPECT_NE(chinese.macro_desc, english.macro_desc);
    EXPECT_EQ(disabled.macro_desc, L"Disable");
}

TEST(MakeAssignmentTest, CodesOutsideTheCommandGroupsGiveNothing) {
    TextTable text;
    // 605, 608 and 609 lie below the system group, 621 and 640 in the gaps after the system and
    // multimedia groups, and 655 past the mouse group. Streaming the code names the one that
    // fails.
    for (int code : {0, 605, 608, 609, 621, 640, 655}) {
        EXPECT_FALSE(MakeCommandAssignment(code, text.Lookup()).has_value()) << code;
    }
}

}  // namespace
}  // namespace vekora
