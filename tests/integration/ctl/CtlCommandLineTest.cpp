// vekora-ctl's command line: usage errors and their exit status, --help everywhere, and the
// explanations of `doctor`.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "CtlRunner.h"
#include "SimProcess.h"

namespace vekora {
namespace {

using testing::Contains;
using testing::CtlRunner;

// One usage error: name becomes the test's suffix, so it may hold only letters, digits and '_';
// message is matched as a substring of stderr, not the whole text.
struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string message;  // part of what stderr says
};

class CtlUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CtlUsage, ExitsWithTwoAndSaysWhy) {
    CtlRunner ctl;
    // The socket path names no file in the runner's home, so no simulated keyboard answers.
    ctl.SetEnv("VEKORA_HID_SIM", (ctl.Home() / "nobody.sock").string());
    const auto r = ctl.Run(GetParam().args);
    // Exit status 2 marks a usage error; both streams go into the failure message to show what was
    // printed instead.
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_TRUE(Contains(r.err, GetParam().message)) << r.err;
    // Nothing was stored.
    EXPECT_TRUE(Contains(ctl.Run({"keys", "--json"}).out, "\"keys\": []"));
}

// Each case is one command line with a single mistake, from key, macro and colour syntax to
// out-of-range profiles, slots and --times.
const UsageCase kUsageCases[] = {
    {"UnknownKey", {"key", "Foo", "default"}, "unknown key 'Foo'"},
    {"UnknownFunction", {"key", "A", "launch:rocket"}, "unknown function 'launch:rocket'"},
    {"UnknownSystemCommand", {"key", "A", "system:621"}, "unknown function 'system:621'"},
    {"MediaCodeAsMouse", {"key", "A", "mouse:play-pause"}, "unknown function"},
    {"UnknownModifier", {"key", "A", "key:hyper+z"}, "unknown modifier 'hyper'"},
    {"ProfileSix", {"profile", "6"}, "no profile '6'"},
    {"ProfileZero", {"profile", "0"}, "no profile '0'"},
    {"UnknownCommand", {"frobnicate"}, "unknown command 'frobnicate'"},
    {"UnknownOption", {"status", "--verbose"}, "unknown option '--verbose'"},
    {"LockName", {"lock", "ctrl", "on"}, "no lock 'ctrl'"},
    {"LockState", {"lock", "win", "maybe"}, "expected on or off"},
    {"ResetAllUnconfirmed", {"reset", "all"}, "confirm with --yes"},
    {"MacroStep", {"macro", "add", "M", "press:a"}, "bad macro step 'press:a'"},
    {"MacroWithoutSteps", {"macro", "add", "M"}, "at least one EVENT"},
    {"MacroTimes", {"macro", "add", "M", "--times", "256", "down:a"}, "--times takes 1..255"},
    {"MacroNameEmpty", {"macro", "add", "", "down:a"}, "the macro name is empty"},
    {"MacroNameBlank", {"macro", "add", "   ", "down:a", "up:a"}, "the macro name is empty"},
    // A key pressed and never released would stay pressed on the keyboard.
    {"MacroKeyNeverReleased",
     {"macro", "add", "M", "down:a", "delay:5"},
     "down:A is never released"},
    {"MacroButtonNeverReleased",
     {"macro", "add", "M", "mdown:left", "down:b", "up:b"},
     "mdown:mouse_left is never released"},
    {"TwoModifiers",
     {"key", "A", "key:ctrl+alt+del"},
     "one modifier at most in 'key:ctrl+alt+del'"},
    {"PaintColourName", {"userlight", "paint", "1", "A=mauve"}, "bad colour 'mauve'"},
    {"PaintColour", {"userlight", "paint", "1", "A=#12345"}, "bad colour '#12345'"},
    {"PaintKeyNotOnView", {"userlight", "paint", "1", "F13=#123456"}, "has no key 'F13'"},
    {"SaveSlotSix", {"userlight", "save-slot", "1", "6"}, "slots are 1..5"},
    {"LightUnknown", {"light", "99"}, "no effect '99'"},
    {"ModelUnknown", {"model", "4"}, "not the code of a keyboard model"},
    {"LanguageUnknown", {"language", "1041"}, "no language '1041'"},
    {"LanguageName", {"language", "klingon"}, "no language 'klingon' (zh or 2052"},
    {"MusicPattern", {"music", "--fore", "8"}, "--fore takes a pattern id"},
};

// The case's own name names each test instead of the index gtest would use.
INSTANTIATE_TEST_SUITE_P(Errors, CtlUsage, ::testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return info.param.name; });

// One error and the hint, nothing else: no "saving" line, no message of the window.
TEST(CtlMacroName, AnEmptyNameGivesOneErrorAndTheHint) {
    CtlRunner ctl;
    ctl.SetEnv("VEKORA_HID_SIM", (ctl.Home() / "nobody.sock").string());
    // The empty name here; MacroNameBlank shows that a name of blanks counts as empty too.
    const auto r = ctl.Run({"macro", "add", "", "down:a", "up:a"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The whole of stderr is compared, so any extra line, such as a second error, fails; the hint
    // points at the subcommand's help.
    EXPECT_EQ(r.err, "vekora-ctl macro: the macro name is empty\nTry 'vekora-ctl macro --help'.\n");
    // No macro was saved.
    EXPECT_TRUE(Contains(ctl.Run({"macro", "list", "--json"}).out, "\"macros\": []"));
}

// Names of keys as people type them: the sided modifiers, "super", a modifier alone.
TEST(CtlKeyNames, ModifiersAreNamedAndListedByTheirSide) {
    CtlRunner ctl;
    ctl.SetEnv("VEKORA_HID_SIM", (ctl.Home() / "nobody.sock").string());
    // Key and function pairs: shift without a side, super, a sided modifier, '+' as the key after
    // a modifier, a key named by its code, and a sided modifier as the key being assigned.
    for (const auto& [key, function] :
         std::vector<std::pair<std::string, std::string>>{{"A", "key:shift"},
                                                          {"B", "key:super"},
                                                          {"C", "key:right shift"},
                                                          {"D", "key:ctrl++"},
                                                          {"code:225", "disable"},
                                                          {"right shift", "disable"}}) {
        const auto r = ctl.Run({"key", key, function});
        // Status 3 even though the assignment is stored: the help list reads 3 as no keyboard
        // connected, which the unreachable socket makes sure of.
        EXPECT_EQ(r.status, 3) << key << " " << function << ": " << r.err;  // stored
    }
    const auto json = ctl.Run({"keys", "--json"}).out;
    // Each part is a substring: plain shift is stored with value 225 and listed as Left Shift,
    // super with 227, right shift with 229, and 'ctrl++' is described as 'Ctrl+='.
    for (const char* part :
         {"\"key_code\": 4, \"key_label\": \"A\", \"macro_type\": 604, \"macro_type_name\": "
          "\"KeyCombination\", \"macro_value\": 225, \"macro_value2\": 0",
          "\"key_code\": 5, \"key_label\": \"B\", \"macro_type\": 604, \"macro_type_name\": "
          "\"KeyCombination\", \"macro_value\": 227",
          "\"key_code\": 6, \"key_label\": \"C\", \"macro_type\": 604, \"macro_type_name\": "
          "\"KeyCombination\", \"macro_value\": 229",
          "\"macro_desc\": \"Ctrl+=\"", "\"key_code\": 225, \"key_label\": \"Left Shift\"",
          "\"key_code\": 229, \"key_label\": \"Right Shift\""}) {
        EXPECT_TRUE(Contains(json, part)) << part << "\n" << json;
    }
    const auto text = ctl.Run({"keys"}).out;
    // The plain listing aligns names in a column, so the spaces after each name are part of the
    // match.
    EXPECT_TRUE(Contains(text, "  Left Shift   code 225")) << text;
    EXPECT_TRUE(Contains(text, "  Right Shift  code 229")) << text;
}

TEST(CtlModels, JsonSaysNullWhereTheTableSaysDash) {
    CtlRunner ctl;
    const auto r = ctl.Run({"models", "--json"});
    EXPECT_EQ(r.status, 0);
    // No quoted dash anywhere: a missing value, such as the K64's layout, is null in JSON.
    EXPECT_FALSE(Contains(r.out, "\"-\"")) << r.out;
    EXPECT_TRUE(Contains(r.out,
                         "\"model\": 3, \"model_name\": \"K64\", \"keyboard\": \"64 keys\", "
                         "\"layout\": null"))
        << r.out;
    // The table shows '-' for the same missing values.
    EXPECT_TRUE(Contains(ctl.Run({"models"}).out, "  -  ")) << "the table keeps its dashes";
}

class CtlHelp : public ::testing::TestWithParam<std::string> {};

TEST_P(CtlHelp, EveryCommandExplainsItself) {
    CtlRunner ctl;
    // Each command prints its own usage line on stdout with status 0 and writes nothing to stderr.
    const auto r = ctl.Run({GetParam(), "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Contains(r.out, "usage: vekora-ctl " + GetParam())) << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, CtlHelp,
                         ::testing::Values("status", "devices", "models", "model", "profile", "key",
                                           "keys", "light", "lights", "userlight", "lock", "macro",
                                           "reset", "export-profile", "import-profile",
                                           "export-light", "import-light", "music", "language",
                                           "autorun", "doctor"),
                         [](const auto& info) {
                             // gtest names may hold only letters, digits and '_', so
                             // export-profile becomes export_profile.
                             std::string name;
                             for (char c : info.param) {
                                 name += c == '-' ? '_' : c;
                             }
                             return name;
                         });

TEST(CtlHelpList, NamesEveryCommandAndTheExitCodes) {
    CtlRunner ctl;
    const auto r = ctl.Run({"--help"});
    EXPECT_EQ(r.status, 0);
    // The two leading spaces and the trailing one match the entry in the command list rather than
    // the word anywhere in the text.
    EXPECT_TRUE(Contains(r.out, "  userlight ")) << r.out;
    EXPECT_TRUE(Contains(r.out, "3 no keyboard connected")) << r.out;
    // No arguments at all is a usage error.
    EXPECT_EQ(ctl.Run({}).status, 2);
}

// A hidraw tree as sysfs shows it: hidrawN/device is the HID device below its USB interface.
class FakeHidraw {
public:
    // Creates the sys and dev folders; the root is opened to 0755 so a user other than its owner
    // can reach them.
    explicit FakeHidraw(const std::filesystem::path& root) : root_(root) {
        std::filesystem::create_directories(root_ / "sys");
        std::filesystem::create_directories(root_ / "dev");
        chmod(root_.c_str(), 0755);
    }
    void Add(int n, const char* ids, int interface, mode_t mode) {
        // The interface folder is named like a USB interface in sysfs, with the HID folder
        // 0003:ids.n below it; ids must be four characters, a colon and four more, as the substr
        // calls below assume.
        const auto usb = root_ / "usb" / ("1-1:1." + std::to_string(interface));
        const auto hid = usb / ("0003:" + std::string(ids) + "." + std::to_string(n));
        std::filesystem::create_directories(hid);
        // "0" followed by the number gives two digits, such as "01" for interface 1, for any
        // interface below 10.
        std::ofstream(usb / "bInterfaceNumber") << "0" << interface << "\n";
        // HID_ID pads vendor and product to eight characters each with leading zeros: "258A:010C"
        // gives 0003:0000258A:0000010C.
        std::ofstream(hid / "uevent")
            << "DRIVER=hid-generic\nHID_ID=0003:0000" << std::string(ids).substr(0, 4) << ":0000"
            << std::string(ids).substr(5, 4) << "\nHID_NAME=Vekora Keyboard\n";
        const auto node = root_ / "sys" / ("hidraw" + std::to_string(n));
        std::filesystem::create_directories(node);
        // hidrawN/device links to the HID folder as sysfs does, so following the link lands in a
        // folder whose parent holds bInterfaceNumber.
        std::filesystem::create_symlink(hid, node / "device");
        const auto dev = root_ / "dev" / ("hidraw" + std::to_string(n));
        // The device node is an empty regular file; its mode is what differs between the tests.
        std::ofstream{dev};
        chmod(dev.c_str(), mode);
        // After each Add every real folder is set back to 0755 so the user that runs the program
        // can walk the tree; symlinks are skipped because chmod would follow them to their target.
        for (const auto& e : std::filesystem::recursive_directory_iterator(root_)) {
            if (e.is_directory() && !e.is_symlink()) {
                chmod(e.path().c_str(), 0755);
            }
        }
    }
    // Points doctor at the fake tree instead of the real sysfs and /dev.
    std::vector<std::string> Args() const {
        return {"doctor", "--sysfs", (root_ / "sys").string(), "--dev", (root_ / "dev").string()};
    }

private:
    std::filesystem::path root_;
};

class CtlDoctor : public ::testing::Test {
protected:
    // hidraw_ takes ctl_'s home, which works because ctl_ is declared first and so is constructed
    // first.
    CtlDoctor() : hidraw_(ctl_.Home() / "hw") {
        ctl_.SetEnv("VEKORA_HID_SIM", "");
        // Permissions mean nothing to root: look as an ordinary user.
        if (geteuid() == 0) {
            ctl_.RunAsNobody(true);
            // The home folder must be passable for nobody, or the fake tree inside it cannot be
            // reached.
            chmod(ctl_.Home().c_str(), 0755);
        }
    }
    CtlRunner ctl_;
    FakeHidraw hidraw_;
};

TEST_F(CtlDoctor, NonePluggedIn) {
    // With empty sys and dev folders doctor exits 3, the status the help list gives for no
    // keyboard connected.
    const auto r = ctl_.Run(hidraw_.Args());
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_TRUE(Contains(r.out, "no Vekora keyboard is plugged in")) << r.out;
}

TEST_F(CtlDoctor, PermissionDeniedNamesTheRuleAndTheCommand) {
    // The skip applies when the program runs as this user, not as nobody, and that user can write
    // to /.
    if (geteuid() != 0 && access("/", W_OK) == 0) {
        GTEST_SKIP() << "cannot take away this user's access";
    }
    hidraw_.Add(0, "258A:010C", 0, 0600);
    hidraw_.Add(1, "258A:010C", 1, 0600);
    const auto r = ctl_.Run(hidraw_.Args());
    // Status 1, with a report that names the udev rules file and the commands that install and
    // reload it.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(Contains(r.out, "permission denied")) << r.out;
    EXPECT_TRUE(Contains(r.out, "packaging/udev/70-vekora.rules")) << r.out;
    EXPECT_TRUE(Contains(r.out, "/etc/udev/rules.d/ && sudo udevadm control --reload")) << r.out;
}

TEST_F(CtlDoctor, OnlyTheKeystrokeInterface) {
    // A single open node on interface 0 only: doctor exits 1 and says that only the keystroke
    // interface is present.
    hidraw_.Add(0, "0C45:8075", 0, 0666);
    const auto r = ctl_.Run(hidraw_.Args());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.out, "only the keyboard's keystroke interface")) << r.out;
}

TEST_F(CtlDoctor, AccessibleKeyboardIsUsable) {
    // Interface 0 closed and interface 1 open still count as usable, so it is interface 1 that
    // must be accessible.
    hidraw_.Add(0, "0C45:8075", 0, 0600);
    hidraw_.Add(1, "0C45:8075", 1, 0666);
    // The same arguments as Args() with --json appended.
    const auto r = ctl_.Run({hidraw_.Args()[0], hidraw_.Args()[1], hidraw_.Args()[2],
                             hidraw_.Args()[3], hidraw_.Args()[4], "--json"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Contains(r.out, "\"usable\": true")) << r.out;
    EXPECT_TRUE(Contains(r.out, "\"interface\": 1, \"accessible\": true")) << r.out;
}

TEST_F(CtlDoctor, SimulatorInUse) {
    // A socket path with no simulator behind it: doctor exits 1, says the simulator is in use and
    // that none answers.
    ctl_.SetEnv("VEKORA_HID_SIM", (ctl_.Home() / "nobody.sock").string());
    const auto r = ctl_.Run({"doctor"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Contains(r.out, "simulator in use")) << r.out;
    EXPECT_TRUE(Contains(r.out, "no vekora-kbd-sim answers")) << r.out;
}

TEST(CtlDoctorWithSimulator, NamesTheRecognisedKeyboards) {
    // A simulator with keyboards of models 10 and 1; doctor exits 0 and lists both with model
    // code, model name and product name.
    testing::SimProcess sim({10, 1});
    CtlRunner ctl;
    ctl.SetEnv("VEKORA_HID_SIM", testing::SimProcess::SocketPath().string());
    const auto r = ctl.Run({"doctor"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Contains(r.out, "recognised: model 10 K98Rgb (VEKORA K98-1980)")) << r.out;
    EXPECT_TRUE(Contains(r.out, "recognised: model 1 K61 (VEKORA K61)")) << r.out;
}

}  // namespace
}  // namespace vekora
