// The text model of edit fields: filters, limits, undo, words.
#include <gtest/gtest.h>

#include "vkui/controls/TextEditModel.h"

namespace VKUI {
namespace {

// Each case gives the digits-only and multi-line switches, the raw input and the text Filter must
// return. The lambda at the end of the instantiation turns name into the test's suffix.
struct FilterCase {
    const char* name;
    bool digits, multi;
    std::wstring in, out;
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, KeepsWhatTheFieldAccepts) {
    TextEditModel m;
    m.SetDigitsOnly(GetParam().digits);
    m.SetMultiLine(GetParam().multi);
    EXPECT_EQ(m.Filter(GetParam().in), GetParam().out);
}

// The control-character input is split into two literals because a hex escape takes every
// following hex digit, so "\x7Fb" would be read as one escape instead of DEL followed by b.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FilterTest,
    ::testing::Values(FilterCase{"PlainText", false, false, L"Profile 配置", L"Profile 配置"},
                      FilterCase{"DigitsDropLetters", true, false, L"12a3 4", L"1234"},
                      FilterCase{"LineBreakBecomesSpace", false, false, L"one\r\ntwo", L"one two"},
                      FilterCase{"TrailingBreakDropped", false, false, L"name\n", L"name"},
                      FilterCase{"MultiLineKeepsBreaks", false, true, L"a\r\nb\rc", L"a\nb\nc"},
                      FilterCase{"ControlCharactersGone", false, false,
                                 L"a\x01\x7F"
                                 L"b",
                                 L"ab"},
                      FilterCase{"DigitsOnlyDropBreaks", true, false, L"1\n2", L"12"}),
    [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

// With a limit of 5, "abc" leaves room for two, so "defgh" is cut to "de" and still reports
// success. Replacing the selection "bc" frees two more, so only "XY" of "XYZ" fits.
TEST(TextEditModel, LimitCutsInsertionsButNeverTheText) {
    TextEditModel m;
    m.SetLimit(5);
    EXPECT_TRUE(m.Insert(L"abc"));
    EXPECT_TRUE(m.Insert(L"defgh"));
    EXPECT_EQ(m.Text(), L"abcde") << "what fits is kept";
    EXPECT_FALSE(m.Insert(L"x")) << "full";
    m.SetSel(1, 3);
    EXPECT_TRUE(m.Insert(L"XYZ"));
    EXPECT_EQ(m.Text(), L"aXYde") << "the selection makes room";
    m.SetLimit(2);
    EXPECT_EQ(m.Text(), L"aXYde") << "a smaller limit keeps the text";
    EXPECT_FALSE(m.Insert(L"q"));
    EXPECT_TRUE(m.SetText(L"0123456789"));
    EXPECT_EQ(m.Text(), L"01") << "SetText is cut to the limit";
}

TEST(TextEditModel, RejectedInputLeavesTheSelectionAlone) {
    TextEditModel m;
    m.SetDigitsOnly(true);
    m.SetText(L"123");
    m.SelectAll();
    EXPECT_FALSE(m.Insert(L"abc"));
    EXPECT_EQ(m.Text(), L"123");
    EXPECT_EQ(m.SelectedText(), L"123");
}

// Undo holds one step: the first call restores "hello" with its selection, and the second
// re-applies "bye".
TEST(TextEditModel, UndoTogglesTheLastChange) {
    TextEditModel m;
    m.Insert(L"hello");
    m.SetSel(0, 5);
    m.Insert(L"bye");
    ASSERT_EQ(m.Text(), L"bye");
    EXPECT_TRUE(m.Undo());
    EXPECT_EQ(m.Text(), L"hello");
    EXPECT_EQ(m.SelectedText(), L"hello") << "the selection comes back too";
    EXPECT_TRUE(m.Undo());
    EXPECT_EQ(m.Text(), L"bye") << "undo again redoes";
    m.SetText(L"fresh");
    EXPECT_FALSE(m.Undo()) << "SetText is not undoable";
}

// The text has "Profile" at 0-6, a space at 7, 配置 at 8-9, a space at 10 and "end" at 11-13. So
// Length() is 14, WordLeft(14) lands on 11 and WordRight(0) stops at 7, the end of "Profile".
TEST(TextEditModel, WordsAndDeletion) {
    TextEditModel m;
    m.SetText(L"Profile 配置 end");
    EXPECT_EQ(m.WordLeft(m.Length()), 11u);
    EXPECT_EQ(m.WordLeft(11), 8u) << "CJK characters form a word";
    EXPECT_EQ(m.WordRight(0), 7u);
    m.SelectWord(9);
    EXPECT_EQ(m.SelectedText(), L"配置");
    m.MoveTo(m.Length(), false);
    // Backspace(true) removes the word "end" before the caret but keeps the space in front of it;
    // Delete(true) at 0 then removes "Profile" the same way.
    EXPECT_TRUE(m.Backspace(true));
    EXPECT_EQ(m.Text(), L"Profile 配置 ");
    m.MoveTo(0, false);
    EXPECT_TRUE(m.Delete(true));
    EXPECT_EQ(m.Text(), L" 配置 ");
    m.MoveTo(0, false);
    EXPECT_FALSE(m.Backspace()) << "nothing before the caret";
    m.MoveTo(m.Length(), false);
    EXPECT_FALSE(m.Delete()) << "nothing after the caret";
}

TEST(TextEditModel, SelectionIndicesClamp) {
    TextEditModel m;
    m.SetText(L"abc");
    // Indices past the end clamp to the length, so 99 becomes 3. The test expects the negative
    // pair to select the whole text.
    m.SetSel(2, 99);
    EXPECT_EQ(m.SelStart(), 2u);
    EXPECT_EQ(m.SelEnd(), 3u);
    m.SetSel(-5, -1);
    EXPECT_EQ(m.SelectedText(), L"abc");
    m.MoveTo(100, false);
    EXPECT_EQ(m.Caret(), 3u);
}

}  // namespace
}  // namespace VKUI
