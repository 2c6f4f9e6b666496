// Names that came from a user or a file reach the terminal only as escapes: a user light, a
// macro (and the key description it gives), a file name in an error. Neither the text output
// nor the JSON output carries ESC, a C1 control or a bidirectional override raw.
#include <gtest/gtest.h>

#include "CtlRunner.h"

namespace vekora {
namespace {

using testing::Contains;
using testing::CtlResult;
using testing::CtlRunner;

struct HostileName {
    std::string name;
    std::string text;     // the name as given
    std::string escaped;  // how it is printed in text mode
};

bool HasRawControls(const std::string& output) {
    for (const std::string& raw :
         {std::string("\x1b"), std::string("\x07"), std::string("\xc2\x9b"),
          std::string("\xe2\x80\xae"), std::string("\xe2\x81\xa6")}) {
        if (Contains(output, raw)) {
            return true;
        }
    }
    return false;
}

class CtlEscaping : public ::testing::TestWithParam<HostileName> {
protected:
    CtlEscaping() { ctl_.SetEnv("VEKORA_HID_SIM", (ctl_.Home() / "nobody.sock").string()); }

    // The run printed the name escaped in text mode, and nothing raw in either mode.
    void ExpectEscaped(const std::vector<std::string>& args) {
        const CtlResult text = ctl_.Run(args);
        EXPECT_FALSE(HasRawControls(text.out + text.err)) << text.out << text.err;
        EXPECT_TRUE(Contains(text.out + text.err, GetParam().escaped)) << text.out << text.err;
        std::vector<std::string> json = args;
        json.push_back("--json");
        const CtlResult j = ctl_.Run(json);
        EXPECT_FALSE(HasRawControls(j.out + j.err)) << j.out << j.err;
    }

    CtlRunner ctl_;
};

TEST_P(CtlEscaping, UserLightMacroKeyAndFileNames) {
    const std::string& name = GetParam().text;
    const CtlResult light = ctl_.Run({"userlight", "add", name});
    ASSERT_EQ(light.status, 0) << light.err;
    EXPECT_FALSE(HasRawControls(light.out)) << light.out;
    ExpectEscaped({"userlight", "list"});
    ExpectEscaped({"userlight", "show", "2"});

    const CtlResult macro = ctl_.Run({"macro", "add", name, "down:a", "up:a"});
    ASSERT_EQ(macro.status, 3) << macro.err;  // stored; no keyboard
    EXPECT_FALSE(HasRawControls(macro.out)) << macro.out;
    ExpectEscaped({"macro", "list"});
    // The macro's name is the description of the key it is assigned to.
    ASSERT_EQ(ctl_.Run({"key", "F5", "macro:1"}).status, 3);
    ExpectEscaped({"keys"});

    ExpectEscaped({"import-light", (ctl_.Home() / name).string()});
}

INSTANTIATE_TEST_SUITE_P(Names, CtlEscaping,
                         ::testing::Values(HostileName{"TitleBellClear", "x\x1b]0;owned\x07\x1b[2J",
                                                       "x\\x1b]0;owned\\x07\\x1b[2J"},
                                           HostileName{"C1Csi",
                                                       "red\xc2\x9b"
                                                       "31m",
                                                       "red\\u009b31m"},
                                           HostileName{"RightToLeftOverride",
                                                       "photo\xe2\x80\xaegpj.exe",
                                                       "photo\\u202egpj.exe"},
                                           HostileName{"Isolate",
                                                       "a\xe2\x81\xa6"
                                                       "b",
                                                       "a\\u2066b"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vekora
