/*
 * Table-driven GoogleTest cases pin down the store's text helpers: UTF-8 to wide conversion in
 * both directions, a lenient integer parser and its formatter, cleaning of imported names, and
 * escaping of text for a terminal. Each group has three parts: a plain case struct, a
 * parameterised fixture whose one test compares a helper's output with the case's expectation, and
 * an instantiation whose name generator turns the case's name field into the test name. A failure
 * therefore reports, for example, Utf8RoundTrip with the name Chinese. The cases share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/store/NumberText.h"
#include "app/store/TextCleaning.h"
#include "app/store/Utf8.h"

namespace vekora {
namespace {

// One round-trip sample. The utf8 and wide fields must hold the same text, because the test checks
// each direction against the other.
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::wstring wide;
};

class Utf8RoundTrip : public ::testing::TestWithParam<Utf8Case> {};

// Both conversions are checked against the same pair, so a case passes only if neither direction
// changes a code point. The FourByte case uses a code point above U+FFFF, which a 16-bit wchar_t
// can hold only as a surrogate pair.
TEST_P(Utf8RoundTrip, ConvertsBothWays) {
    EXPECT_EQ(Utf8ToWide(GetParam().utf8), GetParam().wide);
    EXPECT_EQ(WideToUtf8(GetParam().wide), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8RoundTrip,
    ::testing::Values(Utf8Case{"Empty", "", L""}, Utf8Case{"Ascii", "Profile A", L"Profile A"},
                      Utf8Case{"TwoByte", "\xc3\xa9", L"\u00e9"},
                      Utf8Case{"Chinese", "\xe6\xa8\xa1\xe5\xbc\x8f A", L"\u6a21\u5f0f A"},
                      Utf8Case{"FourByte", "\xf0\x9f\x8e\xb9", L"\U0001F3B9"}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

// Malformed samples are converted in one direction only, because they have no faithful round trip.
struct MalformedCase {
    const char* name;
    std::string utf8;
    std::wstring wide;
};

class Utf8Malformed : public ::testing::TestWithParam<MalformedCase> {};

// The expected values require each bad sequence to become exactly one U+FFFD, with decoding
// resuming at the next byte that can start a character. In TruncatedBeforeAscii the two-byte stub
// becomes one replacement and the following z survives.
TEST_P(Utf8Malformed, BecomesReplacementCharacters) {
    EXPECT_EQ(Utf8ToWide(GetParam().utf8), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Malformed,
                         ::testing::Values(MalformedCase{"LoneContinuation", "a\x80z", L"a\uFFFDz"},
                                           MalformedCase{"TruncatedAtEnd", "a\xe6\xa8", L"a\uFFFD"},
                                           MalformedCase{"TruncatedBeforeAscii", "\xe6\xa8z",
                                                         L"\uFFFDz"},
                                           MalformedCase{"Overlong", "\xc0\xaf", L"\uFFFD"},
                                           MalformedCase{"Surrogate", "\xed\xa0\x80", L"\uFFFD"},
                                           MalformedCase{"InvalidLead", "\xff", L"\uFFFD"}),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) {
                             return std::string(info.param.name);
                         });

// The encoder also has to handle wide values that are not Unicode scalar values: a lone surrogate
// and 0x110000, one past the last code point. Each is replaced by the same three-byte sequence, so
// the output is six bytes.
TEST(Utf8, WideValuesOutsideUnicodeBecomeReplacement) {
    std::wstring bad;
    bad.push_back(static_cast<wchar_t>(0xD800));
    bad.push_back(static_cast<wchar_t>(0x110000));
    EXPECT_EQ(WideToUtf8(bad), "\xef\xbf\xbd\xef\xbf\xbd");
}

struct NumberCase {
    const char* name;
    const char* text;
    int value;
};

class LenientNumber : public ::testing::TestWithParam<NumberCase> {};

// The expected values require this behaviour: optional leading blanks and one sign, then digits up
// to the first non-digit. So "1 2" gives 1 and "17abc" gives 17. No digits at all gives 0.
// Out-of-range values clamp, so 99999999999 gives 2147483647 and its negative gives the int
// minimum.
TEST_P(LenientNumber, Parses) {
    EXPECT_EQ(ParseLenientInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LenientNumber,
    ::testing::Values(NumberCase{"Plain", "2052", 2052}, NumberCase{"Negative", "-3", -3},
                      NumberCase{"Plus", "+7", 7}, NumberCase{"LeadingBlanks", "  \t12", 12},
                      NumberCase{"TrailingJunk", "17abc", 17}, NumberCase{"Empty", "", 0},
                      NumberCase{"Junk", "abc", 0}, NumberCase{"SignOnly", "-", 0},
                      NumberCase{"InnerBlank", "1 2", 1},
                      NumberCase{"TooLarge", "99999999999", 2147483647},
                      NumberCase{"TooSmall", "-99999999999", -2147483647 - 1}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// FormatInt must match printf's %d, including the int minimum. The test writes that value as
// -2147483647 - 1 because the literal 2147483648 does not fit in int before negation.
TEST(NumberText, FormatsLikePercentD) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(FormatInt(1033), "1033");
}

struct CleanCase {
    const char* name;
    std::wstring imported;
    std::wstring cleaned;
};

class ImportedNameCleaning : public ::testing::TestWithParam<CleanCase> {};

// CleanImportedName drops C0 and C1 controls, DEL and bidirectional formatting marks, but keeps
// the visible text that follows them. The terminal-title sample therefore loses only its escape
// and bell and becomes ]0;ownedname. Tab, CR and LF each become one space, so CR LF gives two
// spaces in "a b  c".
TEST_P(ImportedNameCleaning, RemovesWhatActsInsteadOfShowing) {
    EXPECT_EQ(CleanImportedName(GetParam().imported), GetParam().cleaned);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ImportedNameCleaning,
    ::testing::Values(CleanCase{"Plain", L"Light 1", L"Light 1"},
                      CleanCase{"Chinese", L"灯效 1", L"灯效 1"},
                      CleanCase{"TerminalTitle", L"\x1b]0;owned\x07name", L"]0;ownedname"},
                      CleanCase{"C1Introducer", L"a\u009B2Jb", L"a2Jb"},
                      CleanCase{"NextLine", L"a\u0085b", L"ab"},
                      CleanCase{"Delete", L"a\x7f", L"a"},
                      CleanCase{"RightToLeftOverride", L"photo\u202Egpj.exe", L"photogpj.exe"},
                      CleanCase{"Isolates", L"\u2066a\u2069\u200F", L"a"},
                      CleanCase{"LineBreaksBecomeSpaces", L"a\tb\r\nc", L"a b  c"},
                      CleanCase{"Emoji", L"\U0001F3B9", L"\U0001F3B9"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EscapeCase {
    const char* name;
    std::string text;
    std::string printed;
};

class TerminalEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(TerminalEscaping, PrintsControlsAsEscapes) {
    EXPECT_EQ(EscapeControlCharacters(GetParam().text), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Texts, TerminalEscaping,
                         ::testing::Values(EscapeCase{"Plain", "Profile A", "Profile A"},
                                           EscapeCase{"Chinese", "\xe6\xa8\xa1\xe5\xbc\x8f",
                                                      "\xe6\xa8\xa1\xe5\xbc\x8f"},
                                           EscapeCase{"Escape", "\x1b[2J", "\\x1b[2J"},
                                           EscapeCase{"Bell", "a\x07", "a\\x07"},
                                           EscapeCase{"C1Introducer",
                                                      "\xc2\x9b"
                                                      "2J",
                                                      "\\u009b2J"},
                                           EscapeCase{"RightToLeftOverride",
                                                      "a\xe2\x80\xae"
                                                      "b",
                                                      "a\\u202eb"},
                                           EscapeCase{"Backslash", "a\\b", "a\\\\b"},
                                           EscapeCase{"InvalidUtf8", "a\xff\xc2", "a\\xff\\xc2"},
                                           EscapeCase{"Newline", "a\nb", "a\\x0ab"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vekora
