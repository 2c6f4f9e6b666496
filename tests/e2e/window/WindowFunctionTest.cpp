// The main window's own functions against the simulator, driven as a user would: profiles,
// the function page's locks, the language, the system menu's resets, export and import, and
// a profile changed on the keyboard itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/window/WindowSession.h"

namespace vekora::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kLanguageButton = 33;
constexpr int kSystemMenuButton = 46;
constexpr int kProfileButton = 47;
constexpr int kKeyTab = 50;
constexpr int kLightTab = 51;
constexpr int kFunctionTab = 52;
constexpr int kAutorunSwitch = 69;
constexpr int kAltTabSwitch = 75;
constexpr int kResetCancel = 33;
constexpr int kResetOk = 34;

// Reads profile `profile`'s key map ("p1.keyMap" for profile A) from keyboard 0 in the simulator,
// or returns an empty string while the simulator gives no state.
std::string KeyMap(WindowSession& session, int profile) {
    const auto state = session.SimState(0);
    return state ? state->Str("p" + std::to_string(profile) + ".keyMap") : std::string();
}

// Polls the main window until the control with this id shows exactly `text`; it returns false if
// the window or control is missing until the timeout, by default 5 s.
bool WaitForText(WindowSession& session, int id, const std::string& text,
                 std::chrono::milliseconds timeout = 5s) {
    return session.WaitFor(
        [&](const InspectedTree& tree) {
            const InspectedWindow* main = tree.Window("Vekora Control Hub");
            const InspectedControl* c = main ? main->Control(id) : nullptr;
            return c && c->text == text;
        },
        timeout);
}

// True once any inspected window shows `text`, which makes it usable for message boxes whose
// control ids are not known.
bool WaitForMessage(WindowSession& session, const std::string& text,
                    std::chrono::milliseconds timeout = 5s) {
    return session.WaitFor([&](const InspectedTree& t) { return t.ShowsText(text); }, timeout);
}

// Polls the simulator until `ready` holds for keyboard 0's state.
template <typename Ready>
bool WaitForSim(WindowSession& session, Ready ready, std::chrono::milliseconds timeout = 5s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The do-while polls at least once, so even a zero timeout checks the current state; a missing
    // state counts as not ready, not as failure.
    do {
        if (const auto state = session.SimState(0); state && ready(*state))
            return true;
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

TEST(WindowFunctions, AltTabLockedOnProfileBIsStoredAndSent) {
    WindowSession session("lock-alttab", {1});
    session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    ASSERT_TRUE(session.Click(kProfileButton));
    session.Screenshot("1-profile-menu");
    // Entry 2 of the profile menu is profile B: the button reads "Profile B" and the simulator's
    // "profile" becomes 2.
    ASSERT_TRUE(session.ClickMenuEntry(2));
    ASSERT_TRUE(WaitForText(session, kProfileButton, "Profile B"));
    EXPECT_TRUE(WaitForSim(session, [](const Json& s) { return s.Int("profile") == 2; }));

    ASSERT_TRUE(session.Click(kFunctionTab));
    // The function page builds its switches after the tab click, so the test waits for the switch
    // to be visible before clicking it.
    ASSERT_TRUE(session.WaitFor([](const InspectedTree& t) {
        const InspectedWindow* main = t.Window("Vekora Control Hub");
        return main && main->Control(kAltTabSwitch) && main->Control(kAltTabSwitch)->visible;
    }));
    session.Screenshot("2-function-page");
    ASSERT_TRUE(session.Click(kAltTabSwitch));
    EXPECT_TRUE(session.WaitFor([](const InspectedTree& t) {
        const InspectedWindow* main = t.Window("Vekora Control Hub");
        return main && main->Control(kAltTabSwitch)->checked == 1;
    }));
    // Bit 1 of profile B's game-mode flags is Alt+Tab; profile A keeps its own.
    EXPECT_TRUE(WaitForSim(session, [](const Json& s) { return (s.Int("p2.gameMode") & 2) != 0; }));
    // Profile A's flags are read once, after profile B's bit is seen, to show the lock reached
    // only the selected profile.
    EXPECT_EQ(session.SimState(0)->Int("p1.gameMode") & 2, 0);
    session.Screenshot("3-locked");

    // What the store holds: the command line reads the same settings.
    const auto [code, out] = session.Ctl({"status", "--json"});
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("\"profile\": 2"), std::string::npos) << out;
    EXPECT_NE(out.find("\"disable_alttab\": 1"), std::string::npos) << out;
}

TEST(WindowFunctions, AProfileChosenOnTheKeyboardIsFollowed) {
    WindowSession session("keyboard-profile", {7});
    session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    ASSERT_TRUE(WaitForText(session, kProfileButton, "Profile A"));
    // Start-up tells the keyboard its profile: the user's change comes after that.
    ASSERT_TRUE(session.WaitForQuietKeyboard());
    const auto start = std::chrono::steady_clock::now();
    // Asks the simulator to switch keyboard 0 to profile 3 as if a key were pressed there; the
    // window must then show "Profile C".
    ASSERT_NE(session.SimCtl({"keyboard-profile", "0", "3"}).find("ok"), std::string::npos);
    ASSERT_TRUE(WaitForText(session, kProfileButton, "Profile C", 5s));
    const auto followed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // Only reported, not asserted: the 5 s wait above is the real limit.
    std::printf("profile followed after %lld ms\n", static_cast<long long>(followed.count()));
    session.Screenshot("profile-c");
}

TEST(WindowFunctions, ChineseAndBackRefreshesEveryText) {
    WindowSession session("language", {1});
    session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    ASSERT_TRUE(WaitForText(session, kKeyTab, "Key Set"));
    // The tab's pixels in English are kept so the test can later prove that the repaint, not only
    // the control text, changed.
    const std::string englishTab = session.PixelsOf(kLightTab);
    ASSERT_FALSE(englishTab.empty());

    ASSERT_TRUE(session.Click(kLanguageButton));
    // The language menu's entry ids are the locale ids the window stores as "LCID": 2052 here, and
    // 1033 to return to English.
    ASSERT_TRUE(session.ClickMenuEntry(2052));
    ASSERT_TRUE(WaitForText(session, kKeyTab, "按键设置"));
    // The new titles reach the screen, not only the controls.
    EXPECT_TRUE(session.WaitFor(
        [&](const InspectedTree&) { return session.PixelsOf(kLightTab) != englishTab; }, 3s));
    EXPECT_EQ(session.TextOf(kProfileButton), "模式 A");
    EXPECT_EQ(session.TextOf(kFunctionTab), "功能设置");
    // The choice is checked in the stored settings as well, so it would survive a restart.
    EXPECT_EQ(session.Settings()["LCID"], "2052");
    session.Screenshot("1-chinese");

    ASSERT_TRUE(session.Click(kLanguageButton));
    ASSERT_TRUE(session.ClickMenuEntry(1033));
    ASSERT_TRUE(WaitForText(session, kKeyTab, "Key Set"));
    EXPECT_EQ(session.TextOf(kProfileButton), "Profile A");
    EXPECT_EQ(session.Settings()["LCID"], "1033");
    session.Screenshot("2-english");
}

TEST(WindowFunctions, ResetAllAsksAndDoesNothingOnCancel) {
    WindowSession session("reset-all", {1});
    // A key of profile A changed before the window starts.
    const std::string factory = KeyMap(session, 1);
    ASSERT_EQ(session.Ctl({"key", "A", "media:play-pause"}).first, 0);
    const std::string assigned = KeyMap(session, 1);
    // This also fails when the simulator gives no state, since both reads would then be empty
    // strings.
    ASSERT_NE(assigned, factory);

    session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    ASSERT_TRUE(session.Click(kSystemMenuButton));
    // Entry 105 of the system menu is reset all; it opens the confirmation dialog checked below.
    ASSERT_TRUE(session.ClickMenuEntry(105));
    ASSERT_TRUE(session.WaitFor([](const InspectedTree& t) {
        const InspectedWindow* ask = t.Window("ResetMsgBoxDlg");
        return ask && ask->visible && ask->ControlWithText("Whether to reset all?");
    }));
    session.Screenshot("1-asked");
    // kResetCancel shares id 33 with kLanguageButton; passing the dialog's window name selects the
    // right control.
    ASSERT_TRUE(session.Click(kResetCancel, "ResetMsgBoxDlg"));
    EXPECT_TRUE(
        session.WaitFor([](const InspectedTree& t) { return !t.Window("ResetMsgBoxDlg"); }, 3s));
    // A short pause gives a wrongly started reset time to show its success message before the test
    // asserts that none appeared.
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(session.Inspect()->ShowsText("Reset Successful!"));
    EXPECT_EQ(KeyMap(session, 1), assigned) << "Cancel must leave the keyboard alone";

    ASSERT_TRUE(session.Click(kSystemMenuButton));
    ASSERT_TRUE(session.ClickMenuEntry(105));
    ASSERT_TRUE(session.WaitFor([](const InspectedTree& t) {
        const InspectedWindow* ask = t.Window("ResetMsgBoxDlg");
        return ask && ask->visible;
    }));
    ASSERT_TRUE(session.Click(kResetOk, "ResetMsgBoxDlg"));
    EXPECT_TRUE(WaitForMessage(session, "Reset Successful!", 10s));
    session.Screenshot("2-reset");
    // After OK, profile A's key map must return to the one read before the command-line change.
    EXPECT_TRUE(WaitForSim(session, [&](const Json& s) { return s.Str("p1.keyMap") == factory; }));
}

TEST(WindowFunctions, AnExportedProfileComesBackByImport) {
    WindowSession session("export-import", {1});
    ASSERT_EQ(session.Ctl({"key", "A", "media:play-pause"}).first, 0);
    const std::string assigned = KeyMap(session, 1);

    const std::filesystem::path exports = session.Home() / "exports";
    std::filesystem::create_directories(exports);
    const std::filesystem::path script = session.Home() / "chooser-script";
    { std::ofstream(script) << exports.string() << "\n"; }
    session.Start({{"VEKORA_FILE_CHOOSER_SCRIPT", script.string()}});
    ASSERT_TRUE(session.WaitForMainWindow());

    ASSERT_TRUE(session.Click(kSystemMenuButton));
    // Entry 102 exports; the loop below polls up to 100 times 50 ms, about 5 s, for an .xml file
    // in the folder.
    ASSERT_TRUE(session.ClickMenuEntry(102));
    std::filesystem::path exported;
    for (int i = 0; i < 100 && exported.empty(); ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(exports))
            if (entry.path().extension() == ".xml")
                exported = entry.path();
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_FALSE(exported.empty()) << "no profile file was written";
    session.Screenshot("1-exported");

    // Reset Current clears the profile at once; the import brings the key back.
    ASSERT_TRUE(session.Click(kSystemMenuButton));
    // Entry 103 resets only the current profile; the wait on the key map confirms the keyboard
    // lost the assignment before the import.
    ASSERT_TRUE(session.ClickMenuEntry(103));
    ASSERT_TRUE(WaitForMessage(session, "Reset Successful!", 10s));
    ASSERT_TRUE(WaitForSim(session, [&](const Json& s) { return s.Str("p1.keyMap") != assigned; }));

    { std::ofstream(script) << exported.string() << "\n"; }
    ASSERT_TRUE(session.Click(kSystemMenuButton));
    ASSERT_TRUE(session.ClickMenuEntry(101));
    EXPECT_TRUE(WaitForSim(
        session, [&](const Json& s) { return s.Str("p1.keyMap") == assigned; }, 10s));
    session.Screenshot("2-imported");
}

TEST(WindowFunctions, AChangeTheStoreCannotTakeIsReported) {
    WindowSession session("not-saved", {1});
    // A file where the database folder belongs: nothing can be stored.
    const std::filesystem::path data = session.DataHome() / "Vekora Files";
    std::filesystem::create_directories(data);
    { std::ofstream(data / "db") << "not a folder"; }
    session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    ASSERT_TRUE(session.Click(kFunctionTab));
    ASSERT_TRUE(session.WaitFor([](const InspectedTree& t) {
        const InspectedWindow* main = t.Window("Vekora Control Hub");
        return main && main->Control(kAltTabSwitch) && main->Control(kAltTabSwitch)->visible;
    }));
    ASSERT_TRUE(session.Click(kAltTabSwitch));
    EXPECT_TRUE(WaitForMessage(session, "The change was not saved!"));
    session.Screenshot("not-saved");
    // The switch shows what the store holds.
    EXPECT_TRUE(session.WaitFor([](const InspectedTree& t) {
        // The switch falls back to 0 after the failed save, which shows it follows the store and
        // not the click.
        return t.Window("Vekora Control Hub")->Control(kAltTabSwitch)->checked == 0;
    }));
}

TEST(WindowFunctions, AutoRunSwitchesTheLoginEntryOnAndOff) {
    WindowSession session("autorun", {1});
    session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    ASSERT_TRUE(session.Click(kFunctionTab));
    const std::filesystem::path entry =
        session.ConfigHome() / "autostart" / "vekora-control-hub.desktop";
    // The entry must be absent at first, so the two clicks prove on and then off rather than a
    // leftover file.
    ASSERT_FALSE(std::filesystem::exists(entry));
    ASSERT_TRUE(session.WaitFor([](const InspectedTree& t) {
        const InspectedWindow* main = t.Window("Vekora Control Hub");
        return main && main->Control(kAutorunSwitch) && main->Control(kAutorunSwitch)->visible;
    }));
    ASSERT_TRUE(session.Click(kAutorunSwitch));
    EXPECT_TRUE(
        session.WaitFor([&](const InspectedTree&) { return std::filesystem::exists(entry); }, 5s));
    session.Screenshot("on");
    ASSERT_TRUE(session.Click(kAutorunSwitch));
    EXPECT_TRUE(
        session.WaitFor([&](const InspectedTree&) { return !std::filesystem::exists(entry); }, 5s));
}

TEST(WindowFunctions, LinksAndTheUserGuideOpenWithTheDesktopsProgram) {
    WindowSession session("links", {1});
    // xdg-open of the test's own: it records what it is asked to open.
    const std::filesystem::path bin = session.Home() / "bin";
    const std::filesystem::path opened = session.Home() / "opened";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin / "xdg-open");
        // The fake xdg-open appends its first argument as one line to `opened`, so each open
        // request adds one line in order.
        script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
    }
    // owner_all includes execute, which the shell needs to run the script.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The test's bin folder comes first on PATH so the window finds the fake xdg-open; without a
    // PATH, /usr/bin:/bin stays as the fallback.
    session.Start({{"PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin")}});
    ASSERT_TRUE(session.WaitForMainWindow());

    auto lines = [&] {
        std::ifstream in(opened);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    };
    ASSERT_TRUE(session.Click(43));
    ASSERT_TRUE(session.WaitFor([&](const InspectedTree&) { return lines().size() == 1; }, 5s));
    EXPECT_EQ(lines()[0].rfind("https://", 0), 0u) << lines()[0];
    // Control 38 opens the user guide, so the second line must name the bundled PDF path.
    ASSERT_TRUE(session.Click(38));
    ASSERT_TRUE(session.WaitFor([&](const InspectedTree&) { return lines().size() == 2; }, 5s));
    EXPECT_NE(lines()[1].find("/doc/Vekora 61k User guide.pdf"), std::string::npos) << lines()[1];
}

TEST(WindowFunctions, TheThirdDeviceTabShowsThe98KeyLayout) {
    // No models are passed here; which tab is third comes from the window's wrapping device list.
    WindowSession session("device-tab", {});
    session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    // The picture's right edge is kept so the wider 98-key layout can be seen as a changed edge.
    const auto before = session.Inspect()->Window("Vekora Control Hub")->Control(49)->screenRight;
    // The list wraps: the entry above the current one is the third.
    const auto tree = session.Inspect();
    const InspectedControl* list = tree->Window("Vekora Control Hub")->Control(42);
    // The click lands 60 pixels below the list's top, on the entry above the current one, which
    // wraps to the third device.
    ASSERT_TRUE(session.ClickAt(list->CentreX(), list->screenTop + 60));
    EXPECT_TRUE(session.WaitFor(
        [&](const InspectedTree&) { return session.Settings()["DevType"] == "10"; }, 5s));
    EXPECT_TRUE(session.WaitFor([&](const InspectedTree& t) {
        const InspectedControl* view = t.Window("Vekora Control Hub")->Control(49);
        return view && view->screenRight != before;
    }));
    session.Screenshot("98-keys");
}

TEST(WindowFunctions, ABodyColourIsStoredAndRepaintsTheKeyboard) {
    WindowSession session("body-colour", {1});
    session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    ASSERT_TRUE(session.WaitForQuietKeyboard());
    // The picture's pixels are kept before the click to detect the repaint.
    const std::string white = session.PixelsOf(49);
    const auto tree = session.Inspect();
    const InspectedControl* colours = tree->Window("Vekora Control Hub")->Control(48);
    ASSERT_NE(colours, nullptr);
    // The second visible swatch of this keyboard is black (cells of 30 pixels).
    ASSERT_TRUE(session.ClickAt(colours->screenLeft + 45, colours->CentreY()));
    EXPECT_TRUE(session.WaitFor(
        [&](const InspectedTree&) { return session.Settings()["Vekora61kColorMode"] == "2"; }, 5s));
    EXPECT_TRUE(
        session.WaitFor([&](const InspectedTree&) { return session.PixelsOf(49) != white; }, 5s))
        << "the keyboard picture must change with the body colour";
    session.Screenshot("black");
}

TEST(WindowFunctions, ALongFlowShowsTheWindowBusy) {
    WindowSession session("busy", {7});
    session.Start();
    ASSERT_TRUE(session.WaitForMainWindow());
    ASSERT_TRUE(session.WaitForQuietKeyboard());
    ASSERT_TRUE(session.Click(kSystemMenuButton));
    ASSERT_TRUE(session.ClickMenuEntry(105));
    ASSERT_TRUE(session.WaitFor([](const InspectedTree& t) { return t.Window("ResetMsgBoxDlg"); }));
    ASSERT_TRUE(session.Click(kResetOk, "ResetMsgBoxDlg"));
    // Reset all of this keyboard takes over a second: the loading window shows meanwhile, and
    // the window keeps answering.
    bool loading = false;
    // Looks for the loading window up to 60 times 50 ms, about 3 s, and stops as soon as it
    // appears.
    for (int i = 0; i < 60 && !loading; ++i) {
        loading = session.XWindowShown("Loading Window");
        if (!loading)
            std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(loading) << "no loading window during reset all";
    session.Screenshot("1-busy");
    // Inspection runs on the window's event loop, so an answer here shows the loop is not blocked
    // by the reset.
    EXPECT_TRUE(session.Inspect().has_value()) << "the window must answer while the core works";
    EXPECT_TRUE(WaitForMessage(session, "Reset Successful!", 10s));
    // The loading window must close after the success message, not stay up.
    EXPECT_TRUE(session.WaitFor(
        [&](const InspectedTree&) { return !session.XWindowShown("Loading Window"); }, 5s));
}

}  // namespace
}  // namespace vekora::testing
