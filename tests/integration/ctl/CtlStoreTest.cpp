// vekora-ctl without a keyboard: the commands that work on the stored settings alone, and the
// refusals of those that need a keyboard.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CtlRunner.h"

namespace vekora {
namespace {

using testing::Contains;
using testing::CtlRunner;

// Each test gets its own runner, and every tool run made through it looks for a keyboard at a
// simulator socket in the runner's home folder that nothing listens on, so every command that
// needs a keyboard finds none.
class CtlStore : public ::testing::Test {
protected:
    // The variable is set before any Run call, so each invocation in the test sees it.
    CtlStore() {
        // A simulator socket nobody answers: no keyboard, and never a real one.
        ctl_.SetEnv("VEKORA_HID_SIM", (ctl_.Home() / "nobody.sock").string());
    }
    // Runs the tool as a separate process; its Home() holds the settings (config/Vekora Control
    // Hub/settings.ini), the autostart folder and the files the tests create.
    CtlRunner ctl_;
};

// Without a keyboard a change is stored and the tool says that it did not reach one: exit 3
// (the help's "no keyboard connected"), the same words and the same JSON for every command.
TEST_F(CtlStore, KeyRemapIsStoredAndListed) {
    // Maps A to Ctrl+Z: exit 3 means the change was written to the store but not sent.
    const auto set = ctl_.Run({"key", "A", "key:ctrl+z"});
    EXPECT_EQ(set.status, 3) << set.err;
    EXPECT_EQ(set.out, "Saved, but no keyboard is connected.\n");

    // The stored remap is listed with A as key code 4, type 604 and the description Ctrl+Z.
    const auto keys = ctl_.Run({"keys", "--json"});
    EXPECT_TRUE(Contains(keys.out, "\"key_code\": 4, \"key_label\": \"A\", \"macro_type\": 604"))
        << keys.out;
    EXPECT_TRUE(Contains(keys.out, "\"macro_desc\": \"Ctrl+Z\"")) << keys.out;

    // "default" undoes the remap; it still ends with 3, and afterwards the stored list is empty.
    EXPECT_EQ(ctl_.Run({"key", "A", "default"}).status, 3);
    EXPECT_TRUE(Contains(ctl_.Run({"keys", "--json"}).out, "\"keys\": []"));
}

// One command line for the parameterised test; name becomes the test-name suffix through the
// lambda in the instantiation, args is passed to Run as is.
struct UnsentCase {
    std::string name;
    std::vector<std::string> args;
};

// Reuses the CtlStore fixture, so each case runs against the unanswered socket.
class CtlStoredNotSent : public CtlStore, public ::testing::WithParamInterface<UnsentCase> {};

// Each command must report stored true, sent false and exit code 3 in its JSON, with the same
// message, and never print the success text.
TEST_P(CtlStoredNotSent, SaysSoWithExitThreeAndOneJsonShape) {
    const auto r = ctl_.Run(GetParam().args);
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_TRUE(Contains(r.out, "\"stored\": true, \"sent\": false, \"exit_code\": 3")) << r.out;
    EXPECT_TRUE(Contains(r.out, "\"messages\": [\"Saved, but no keyboard is connected.\"]"))
        << r.out;
    EXPECT_FALSE(Contains(r.out, "Set Successful!")) << r.out;
}

// Six commands spanning keys, macros, user lights, light mode, locks and profile; each gives the
// test named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Commands, CtlStoredNotSent,
    ::testing::Values(UnsentCase{"Key", {"key", "A", "key:b", "--json"}},
                      UnsentCase{"MacroAdd", {"macro", "add", "M", "down:a", "up:a", "--json"}},
                      UnsentCase{"UserLightPaint", {"userlight", "paint", "1", "A=red", "--json"}},
                      UnsentCase{"Light", {"light", "3", "--json"}},
                      UnsentCase{"Lock", {"lock", "win", "on", "--json"}},
                      UnsentCase{"Profile", {"profile", "2", "--json"}}),
    [](const auto& info) { return info.param.name; });

// Selecting profile 5 is stored (exit 3); while it is current, a key change is refused with exit 4
// and that message, and nothing is stored.
TEST_F(CtlStore, ProfileEIsRefused) {
    EXPECT_EQ(ctl_.Run({"profile", "5"}).status, 3);
    const auto r = ctl_.Run({"key", "Esc", "disable"});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "This mode does not support modification!\n");
    EXPECT_TRUE(Contains(ctl_.Run({"keys", "--json"}).out, "\"keys\": []"));
}

// A model choice exits 0 while profile, light and lock changes exit 3; status --json then reports
// all of them, the alttab lock as disable_alttab 1 with win and altf4 left at 0.
TEST_F(CtlStore, StatusJsonNamesTheStateFields) {
    ASSERT_EQ(ctl_.Run({"model", "10"}).status, 0);
    ASSERT_EQ(ctl_.Run({"profile", "3"}).status, 3);
    ASSERT_EQ(ctl_.Run({"light", "4"}).status, 3);
    ASSERT_EQ(ctl_.Run({"lock", "alttab", "on"}).status, 3);
    const auto r = ctl_.Run({"status", "--json"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Contains(r.out, "\"model\": 10,")) << r.out;
    EXPECT_TRUE(Contains(r.out, "\"connected\": false,")) << r.out;
    EXPECT_TRUE(Contains(r.out, "\"profile\": 3,")) << r.out;
    EXPECT_TRUE(Contains(r.out, "\"light_mode\": 4,")) << r.out;
    EXPECT_TRUE(Contains(r.out, "\"disable_win\": 0, \"disable_alttab\": 1, \"disable_altf4\": 0"))
        << r.out;
}

// The model is written to settings.ini as DevType=7, and the plain status text shows it as "7
// K61SE".
TEST_F(CtlStore, ModelChoiceIsKeptForLaterInvocations) {
    ASSERT_EQ(ctl_.Run({"model", "7"}).status, 0);
    EXPECT_TRUE(Contains(ctl_.Run({"status"}).out, "model:      7 K61SE"));
    std::ifstream settings(ctl_.Home() / "config" / "Vekora Control Hub" / "settings.ini");
    std::string text((std::istreambuf_iterator<char>(settings)), {});
    EXPECT_TRUE(Contains(text, "DevType=7")) << text;
}

// Commands that cannot act on stored settings alone also end with 3; reset current says to connect
// the device.
TEST_F(CtlStore, FlowsThatNeedAKeyboardExitWithThree) {
    const auto current = ctl_.Run({"reset", "current"});
    EXPECT_EQ(current.status, 3);
    EXPECT_EQ(current.out, "Please connect the device!\n");
    EXPECT_EQ(ctl_.Run({"reset", "all", "--yes"}).status, 3);
    EXPECT_EQ(ctl_.Run({"music", "--seconds", "1"}).status, 3);
    EXPECT_EQ(ctl_.Run({"devices"}).status, 3);
}

// Walks one user light through its whole life: add, paint, show, save to a slot, clear, and delete
// until only one light is left.
TEST_F(CtlStore, UserLightsAddPaintShowSaveAndKeepTheLastOne) {
    // A fresh store already holds light 1, "Light 1", with no slots.
    const auto list = ctl_.Run({"userlight", "list", "--json"});
    ASSERT_TRUE(Contains(list.out, "{\"light_id\": 1, \"name\": \"Light 1\", \"slots\": []}"))
        << list.out;
    // The added light takes the next id, 2.
    const auto add = ctl_.Run({"userlight", "add", "Sunset", "--json"});
    ASSERT_EQ(add.status, 0) << add.err;
    EXPECT_TRUE(Contains(add.out, "\"light_id\": 2, \"name\": \"Sunset\"")) << add.out;

    // Paints two keys of light 2; #F00 is the short form of #FF0000. Exit 3: stored, not sent.
    const auto paint = ctl_.Run({"userlight", "paint", "2", "Esc=#F00", "Space=#00ff80"});
    EXPECT_EQ(paint.status, 3) << paint.err;
    const auto show = ctl_.Run({"userlight", "show", "2", "--json"});
    // Colours are stored as 0x00BBGGRR.
    EXPECT_TRUE(Contains(show.out,
                         "\"key_code\": 41, \"key_label\": \"Esc\", \"key_rgb\": 255, "
                         "\"colour\": \"#FF0000\""))
        << show.out;
    // #00FF80 gives R 0x00, G 0xFF, B 0x80, so 0x80FF00 = 8453888.
    EXPECT_TRUE(Contains(show.out,
                         "\"key_code\": 44, \"key_label\": \"Space\", \"key_rgb\": "
                         "8453888, \"colour\": \"#00FF80\""))
        << show.out;

    // Painted into the current slot 1, then saved into slot 3 (which becomes the current one).
    EXPECT_EQ(ctl_.Run({"userlight", "save-slot", "2", "3"}).status, 3);
    // After saving into slot 3 the light owns slots 1 and 3, and 3 is the current slot.
    EXPECT_TRUE(Contains(ctl_.Run({"userlight", "list", "--json"}).out,
                         "\"light_id\": 2, \"name\": \"Sunset\", \"slots\": [1, 3]}], "
                         "\"current_slot\": 3"));

    // clear drops the keys painted before and paints only the given one: Esc is gone and Q is blue
    // (#0000FF).
    EXPECT_EQ(ctl_.Run({"userlight", "clear", "2", "Q=blue"}).status, 3);
    const auto cleared = ctl_.Run({"userlight", "show", "2"});
    EXPECT_FALSE(Contains(cleared.out, "Esc")) << cleared.out;
    EXPECT_TRUE(Contains(cleared.out, "#0000FF")) << cleared.out;

    // Light 1 can be deleted, but light 2 is then the only one left, so its deletion is refused
    // with exit 4 and that message.
    EXPECT_EQ(ctl_.Run({"userlight", "delete", "1"}).status, 0);
    const auto last = ctl_.Run({"userlight", "delete", "2"});
    EXPECT_EQ(last.status, 4);
    EXPECT_EQ(last.out, "Need to keep a light effect\n");
    // The JSON output carries the refusal as the text does.
    const auto json = ctl_.Run({"userlight", "delete", "2", "--json"});
    EXPECT_EQ(json.status, 4);
    EXPECT_TRUE(Contains(json.out, "\"error\": \"Need to keep a light effect\"")) << json.out;
    EXPECT_TRUE(Contains(json.out, "\"messages\": [\"Need to keep a light effect\"]")) << json.out;
}

// --times 3 and --delay 250 become play_times 3, delay_type 1 and delay_time 250; all seven steps
// count, the delay step included.
TEST_F(CtlStore, MacroAddShowAttachDelete) {
    const auto add =
        ctl_.Run({"macro", "add", "Greet", "--times", "3", "--delay", "250", "down:shift", "down:h",
                  "up:h", "up:shift", "delay:40", "mdown:left", "mup:left", "--json"});
    ASSERT_EQ(add.status, 3) << add.err;
    EXPECT_TRUE(Contains(add.out,
                         "\"macro_id\": 1, \"name\": \"Greet\", \"play_times\": 3, "
                         "\"delay_type\": 1, \"delay_time\": 250, \"event_count\": 7"))
        << add.out;
    // The list counts the steps under the same name; `show` lists them.
    EXPECT_TRUE(Contains(ctl_.Run({"macro", "list", "--json"}).out, "\"event_count\": 7"));
    EXPECT_TRUE(Contains(ctl_.Run({"macro", "show", "1", "--json"}).out, "\"events\": [{"));

    // The text form numbers the steps from 1 in the order given: step 5 is delay:40, step 6 is
    // mdown:left.
    const auto show = ctl_.Run({"macro", "show", "1"});
    EXPECT_TRUE(Contains(show.out, "1  Keyboard Down (Shift)")) << show.out;
    EXPECT_TRUE(Contains(show.out, "5  Delay (40)")) << show.out;
    EXPECT_TRUE(Contains(show.out, "6  Mouse Down (mouse_left)")) << show.out;

    // Binding F5 to macro 1 is stored as type 602 with value 1; binding to macro 9, which does not
    // exist, fails with exit 1.
    EXPECT_EQ(ctl_.Run({"key", "F5", "macro:1"}).status, 3);
    EXPECT_TRUE(Contains(ctl_.Run({"keys", "--json"}).out,
                         "\"key_code\": 62, \"key_label\": \"F5\", \"macro_type\": 602, "
                         "\"macro_type_name\": \"Macro\", \"macro_value\": 1"));
    EXPECT_EQ(ctl_.Run({"key", "F6", "macro:9"}).status, 1);

    // Deleting the macro empties the list; deleting it again fails with 1 because it is gone.
    EXPECT_EQ(ctl_.Run({"macro", "delete", "1"}).status, 3);
    EXPECT_TRUE(Contains(ctl_.Run({"macro", "list", "--json"}).out, "\"macros\": []"));
    EXPECT_EQ(ctl_.Run({"macro", "delete", "1"}).status, 1);
}

// Stores a media remap on Q, exports the profile, clears Q, and imports the file to bring the
// remap back.
TEST_F(CtlStore, ProfileExportImportRoundTrip) {
    ASSERT_EQ(ctl_.Run({"key", "Q", "media:play-pause"}).status, 3);
    const auto exported = ctl_.Run({"export-profile", ctl_.Home().string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The output is the written path followed by one newline, which is cut off here.
    const std::string path = exported.out.substr(0, exported.out.size() - 1);
    EXPECT_TRUE(Contains(path, "Profile A-")) << path;
    ASSERT_TRUE(std::filesystem::exists(path));

    // Q is reset first so that only the import can restore it; "items": 1 counts the one remap,
    // which comes back as type 601 with value 630.
    ASSERT_EQ(ctl_.Run({"key", "Q", "default"}).status, 3);
    const auto imported = ctl_.Run({"import-profile", path, "--json"});
    EXPECT_EQ(imported.status, 3) << imported.err;
    EXPECT_TRUE(Contains(imported.out, "\"items\": 1")) << imported.out;
    EXPECT_TRUE(Contains(ctl_.Run({"keys", "--json"}).out,
                         "\"key_code\": 20, \"key_label\": \"Q\", \"macro_type\": 601, "
                         "\"macro_type_name\": \"MultimediaCommand\", \"macro_value\": 630"));
}

// Paints W in light 1, exports it, and imports the file as a new light.
TEST_F(CtlStore, LightExportImportRoundTrip) {
    ASSERT_EQ(ctl_.Run({"userlight", "paint", "1", "W=#102030"}).status, 3);
    const auto exported = ctl_.Run({"export-light", "1", ctl_.Home().string(), "--json"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The path is the text between `"path": "` (9 characters) and the next quote in the JSON.
    const size_t at = exported.out.find("\"path\": \"") + 9;
    const std::string path = exported.out.substr(at, exported.out.find('"', at) - at);
    const auto imported = ctl_.Run({"import-light", path, "--json"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The import becomes light 2 and keeps the exported name "Light 1" and the painted colour.
    EXPECT_TRUE(Contains(imported.out, "\"light_id\": 2, \"name\": \"Light 1\"")) << imported.out;
    EXPECT_TRUE(Contains(ctl_.Run({"userlight", "show", "2"}).out, "#102030"));
}

// Every malformed file of the test data leaves the settings as they were and fails.
class CtlMalformedFile : public ::testing::TestWithParam<std::string> {};

// This suite does not use the CtlStore fixture, so it builds its own runner with the same
// unanswered socket.
TEST_P(CtlMalformedFile, ChangesNothing) {
    CtlRunner ctl;
    ctl.SetEnv("VEKORA_HID_SIM", (ctl.Home() / "nobody.sock").string());
    const std::string file = std::string(VEKORA_TEST_DATA_DIR) + "/malformed/" + GetParam();
    const auto before = ctl.Run({"keys", "--json"}).out;
    const auto profile = ctl.Run({"import-profile", file});
    // A profile import may fail with any non-zero status but must write to stderr; a light import
    // must fail with exactly 1.
    EXPECT_NE(profile.status, 0);
    EXPECT_FALSE(profile.err.empty());
    const auto light = ctl.Run({"import-light", file});
    EXPECT_EQ(light.status, 1);
    EXPECT_TRUE(Contains(light.err, "nothing was imported")) << light.err;
    // Afterwards the key list is unchanged and light 1 is still the only user light.
    EXPECT_EQ(ctl.Run({"keys", "--json"}).out, before);
    EXPECT_TRUE(Contains(ctl.Run({"userlight", "list", "--json"}).out,
                         "\"user_lights\": [{\"light_id\": 1,"));
    EXPECT_FALSE(Contains(ctl.Run({"userlight", "list", "--json"}).out, "\"light_id\": 2"));
}

// Builds a test name from the file name: everything from the first '.' is dropped and each
// non-alphanumeric character becomes '_', so "wrong-root.xml" gives "wrong_root".
std::string FileCaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param.substr(0, info.param.find('.'))) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// Eleven files, each of which is imported both as a profile and as a light.
INSTANTIATE_TEST_SUITE_P(Files, CtlMalformedFile,
                         ::testing::Values("wrong-root.xml", "binary.xml", "control-character.xml",
                                           "duplicate-attribute.xml", "empty.xml", "non-utf8.xml",
                                           "truncated-light.xml", "truncated-profile.xml",
                                           "two-roots.xml", "unclosed-root-tag.xml",
                                           "undefined-entity.xml"),
                         FileCaseName);

// Four runs are started without waiting, then all are waited for; keys A to D are codes 4 to 7,
// and each must be in the final list.
TEST_F(CtlStore, TwoProcessesAtOnceBothLand) {
    // Each waits for the other's lock; neither edit is lost.
    std::vector<pid_t> pids;
    const char* keys[] = {"A", "B", "C", "D"};
    for (const char* key : keys) {
        pids.push_back(ctl_.Start({"key", key, "disable"}));
    }
    for (pid_t pid : pids) {
        EXPECT_EQ(ctl_.Wait(pid).status, 3);  // stored; no keyboard to send to
    }
    const auto list = ctl_.Run({"keys", "--json"}).out;
    for (int code : {4, 5, 6, 7}) {
        EXPECT_TRUE(Contains(list, "\"key_code\": " + std::to_string(code) + ",")) << list;
    }
}

// Without a private runtime folder the device lock lives in a folder of the user's own below
// the temporary folder; one planted there by someone else (here a link) is never used or
// followed, and the command still runs.
TEST_F(CtlStore, APlantedLockFolderIsNotFollowed) {
    // With XDG_RUNTIME_DIR empty and TMPDIR pointed here, the lock folder is tmp/vekora-<uid>.
    const auto tmp = ctl_.Home() / "tmp";
    std::filesystem::create_directories(tmp);
    ctl_.SetEnv("XDG_RUNTIME_DIR", "");
    ctl_.SetEnv("TMPDIR", tmp.string());
    const auto target = ctl_.Home() / "elsewhere";
    // Plants that folder as a link to a target that does not exist yet.
    std::filesystem::create_directory_symlink(target, tmp / ("vekora-" + std::to_string(getuid())));
    const auto r = ctl_.Run({"light", "2"});
    EXPECT_EQ(r.status, 3) << r.err;  // stored; no keyboard
    // The run warns on stderr that it went ahead without the device lock, and the link target is
    // never created.
    EXPECT_TRUE(Contains(r.err, "without the device lock")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(target));
    // With the folder its own, the lock file is created there, closed to others.
    std::filesystem::remove(tmp / ("vekora-" + std::to_string(getuid())));
    EXPECT_EQ(ctl_.Run({"light", "3"}).status, 3);
    const auto lock = tmp / ("vekora-" + std::to_string(getuid())) / "vekora-device.lock";
    ASSERT_TRUE(std::filesystem::exists(lock));
    EXPECT_EQ(
        std::filesystem::status(lock.parent_path()).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(lock).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// 2052 switches the messages to Chinese and "en" back to English; "zh" is reported as 2052, 1033
// is accepted, and 1041 is rejected with exit 2.
TEST_F(CtlStore, LanguageAndAutorun) {
    EXPECT_EQ(ctl_.Run({"language", "2052"}).status, 0);
    EXPECT_EQ(ctl_.Run({"key", "A", "disable"}).out, "已保存，但未连接设备。\n");
    EXPECT_EQ(ctl_.Run({"language", "en"}).status, 0);
    EXPECT_EQ(ctl_.Run({"key", "B", "disable"}).out, "Saved, but no keyboard is connected.\n");
    EXPECT_TRUE(Contains(ctl_.Run({"language", "zh", "--json"}).out, "\"language\": 2052"));
    EXPECT_EQ(ctl_.Run({"language", "1033"}).status, 0);
    EXPECT_EQ(ctl_.Run({"language", "1041"}).status, 2);

    // autorun on creates the .desktop file under the home's config/autostart; off reports false.
    EXPECT_TRUE(Contains(ctl_.Run({"autorun", "on", "--json"}).out, "\"autorun\": true"));
    EXPECT_TRUE(std::filesystem::exists(ctl_.Home() / "config" / "autostart" /
                                        "vekora-control-hub.desktop"));
    EXPECT_TRUE(Contains(ctl_.Run({"autorun", "off", "--json"}).out, "\"autorun\": false"));
}

}  // namespace
}  // namespace vekora
