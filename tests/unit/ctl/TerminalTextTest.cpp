// What the tool prints of names that came from users or files: nothing that acts on a
// terminal (escape sequences, C1 controls, bidirectional overrides) reaches it raw, in text
// lines or in JSON strings; ordinary names are printed as they are.
#include <gtest/gtest.h>

#include "Json.h"
#include "TerminalView.h"

namespace vekora::ctl {
namespace {

struct Printed {
    std::string name;
    std::string text;
    std::string line;  // as TerminalText prints it
    std::string json;  // as JsonQuote writes it
};

class PrintedNames : public ::testing::TestWithParam<Printed> {};

TEST_P(PrintedNames, ReachTheTerminalOnlyAsEscapes) {
    EXPECT_EQ(TerminalText(GetParam().text), GetParam().line);
    EXPECT_EQ(JsonQuote(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PrintedNames,
    ::testing::Values(
        Printed{"Plain", "Light 1", "Light 1", "\"Light 1\""},
        Printed{"Chinese", "灯效 1", "灯效 1", "\"灯效 1\""},
        // A backslash alone is an ordinary character of a key's description.
        Printed{"Backslash", "Ctrl+\\", "Ctrl+\\", "\"Ctrl+\\\\\""},
        Printed{"TitleAndClear", "x\x1b]0;owned\x07\x1b[2J", "x\\x1b]0;owned\\x07\\x1b[2J",
                "\"x\\u001b]0;owned\\u0007\\u001b[2J\""},
        Printed{"NewLine", "a\nb", "a\\x0ab", "\"a\\nb\""},
        Printed{"Delete", "a\x7f", "a\\x7f", "\"a\\u007f\""},
        // U+009B, the one-byte form of ESC [.
        Printed{"C1Csi",
                "a\xc2\x9b"
                "2J",
                "a\\u009b2J", "\"a\\u009b2J\""},
        // U+202E turns "gpj.exe" into "exe.jpg" on screen; U+2066 and U+200F are bidi too.
        Printed{"RightToLeftOverride", "\xe2\x80\xaegpj.exe", "\\u202egpj.exe",
                "\"\\u202egpj.exe\""},
        Printed{"Isolate",
                "a\xe2\x81\xa6"
                "b",
                "a\\u2066b", "\"a\\u2066b\""},
        Printed{"RightToLeftMark", "a\xe2\x80\x8f", "a\\u200f", "\"a\\u200f\""},
        // Once anything is escaped, a backslash is too, so the escapes cannot be faked.
        Printed{"EscapedLineKeepsBackslashesApart", "\\x1b\x1b", "\\\\x1b\\x1b",
                "\"\\\\x1b\\u001b\""},
        // JSON stays UTF-8: a byte that starts no character is U+FFFD there.
        Printed{"InvalidUtf8", "a\xff\xc3", "a\\xff\\xc3", "\"a\\ufffd\\ufffd\""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vekora::ctl
