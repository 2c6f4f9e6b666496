// Raw input on a private Xvfb, typed and clicked with xdotool: the recorder's virtual-key
// codes, names and order, each release once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/platform/rawinput/x11/XInputRawReader.h"
#include "app/store/Utf8.h"
#include "tests/e2e/services/PrivateBus.h"
#include "tests/e2e/services/PrivateDisplay.h"
#include "tests/e2e/services/Pump.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vekora {
namespace {

using testing::PrivateDisplay;
using testing::PumpAll;
using testing::PumpFor;

// "down 0xA0 Shift", "up 0x01 mouse_left", "wheel": one line per event, as the recorder sees it.
std::string Describe(const RawInputRecord& r) {
    const RawInputEvent& e = r.event;
    if (e.kind == RawInputKind::Mouse && e.name.empty()) {
        return "wheel";
    }
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", e.code);
    return std::string(e.released ? "up " : "down ") + code + " " + WideToUtf8(e.name);
}

class RawInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        VEKORA_REQUIRE_PROGRAM("Xvfb");
        VEKORA_REQUIRE_PROGRAM("xdotool");
        display_ = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(display_->Running());
        reader = std::make_unique<XInputRawReader>([this](const RawInputRecord& r) {
            records.push_back(r);
            seen.push_back(Describe(r));
        });
    }

    void Run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

    // Waits for `count` events, then a little longer to catch any extra ones.
    void Collect(size_t count) {
        PumpAll(
            {reader.get()}, [&] { return seen.size() >= count; }, 5000);
        PumpFor({reader.get()}, 150);
    }

    std::unique_ptr<PrivateDisplay> display_;
    std::unique_ptr<XInputRawReader> reader;
    std::vector<RawInputRecord> records;
    std::vector<std::string> seen;
};

TEST_F(RawInputTest, ShiftACtrlRightAButtonAndTheWheelComeInOrderWithEachReleaseOnce) {
    ASSERT_TRUE(reader->Start()) << reader->Error();
    // Typed as a person does: the modifier goes down first and comes up last.
    Run("xdotool keydown shift key a keyup shift");
    Run("xdotool keydown ctrl key Right keyup ctrl");
    Run("xdotool mousemove 300 200 click 1");
    Run("xdotool click 5");
    Collect(11);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "down 0xA0 Shift", "down 0x41 A", "up 0x41 A", "up 0xA0 Shift",
                        "down 0xA2 Ctrl", "down 0x27 Right", "up 0x27 Right", "up 0xA2 Ctrl",
                        "down 0x01 mouse_left", "up 0x01 mouse_left", "wheel"}));
    ASSERT_GE(records.size(), 10u);
    EXPECT_TRUE(records[8].hasPosition);
    EXPECT_EQ(records[8].rootX, 300);
    EXPECT_EQ(records[8].rootY, 200);
    EXPECT_EQ(records[8].event.kind, RawInputKind::Mouse);
    EXPECT_EQ(records[0].event.kind, RawInputKind::Keyboard);
}

// xdotool releases the modifiers of a chord twice; a person's keyboard never does, and the
// recorder must not see it either.
TEST_F(RawInputTest, RepeatedReleasesFromTheServerArePassedOnOnce) {
    ASSERT_TRUE(reader->Start()) << reader->Error();
    Run("xdotool key ctrl+shift+F5");
    Collect(6);
    std::map<std::string, int> count;
    for (const std::string& line : seen) {
        ++count[line];
    }
    EXPECT_EQ(count, (std::map<std::string, int>{{"down 0xA2 Ctrl", 1},
                                                 {"up 0xA2 Ctrl", 1},
                                                 {"down 0xA0 Shift", 1},
                                                 {"up 0xA0 Shift", 1},
                                                 {"down 0x74 F5", 1},
                                                 {"up 0x74 F5", 1}}));
    EXPECT_EQ(seen.front(), "down 0xA2 Ctrl");
}

// Right Shift, right Ctrl and AltGr with B, C and D.
TEST_F(RawInputTest, RightHandModifiersAreRecordedAsTheLeftOnes) {
    ASSERT_TRUE(reader->Start()) << reader->Error();
    // By keycode through XTest: xdotool would add the left modifier for the right one.
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    for (const auto& [modifier, letter] : {std::pair{62, 56}, {105, 54}, {108, 40}}) {
        XTestFakeKeyEvent(dpy, modifier, True, CurrentTime);
        XTestFakeKeyEvent(dpy, letter, True, CurrentTime);
        XTestFakeKeyEvent(dpy, letter, False, CurrentTime);
        XTestFakeKeyEvent(dpy, modifier, False, CurrentTime);
    }
    XSync(dpy, False);
    XCloseDisplay(dpy);
    Collect(12);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 0xA0 Shift", "down 0x42 B", "up 0x42 B",
                                              "up 0xA0 Shift", "down 0xA2 Ctrl", "down 0x43 C",
                                              "up 0x43 C", "up 0xA2 Ctrl", "down 0xA4 Alt",
                                              "down 0x44 D", "up 0x44 D", "up 0xA4 Alt"}));
}

TEST_F(RawInputTest, SideButtonsAndNamedKeysUseTheRecordersCodes) {
    ASSERT_TRUE(reader->Start()) << reader->Error();
    // KP_Home is the keypad's 7 key without Num Lock (xdotool would switch Num Lock on for
    // KP_7); the key is the same.
    Run("xdotool click 8 click 9 key F5 KP_Home Super_L Return");
    Collect(12);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "down 0x07 mouse_button4", "up 0x08 mouse_button4",
                        "down 0x07 mouse_button5", "up 0x08 mouse_button5", "down 0x74 F5",
                        "up 0x74 F5", "down 0x67 Num 7", "up 0x67 Num 7", "down 0x5B Windows",
                        "up 0x5B Windows", "down 0x0D Enter", "up 0x0D Enter"}));
}

TEST_F(RawInputTest, AKeyHeldWhenReadingStartsReportsOnlyItsRelease) {
    Run("xdotool keydown x");
    ASSERT_TRUE(reader->Start()) << reader->Error();
    Run("xdotool keyup x");
    Collect(1);
    EXPECT_EQ(seen, std::vector<std::string>{"up 0x58 X"});
}

TEST_F(RawInputTest, NothingArrivesAfterStop) {
    ASSERT_TRUE(reader->Start()) << reader->Error();
    Run("xdotool key q");
    Collect(2);
    ASSERT_EQ(seen.size(), 2u);
    reader->Stop();
    EXPECT_FALSE(reader->Running());
    Run("xdotool key w click 1");
    PumpFor({reader.get()}, 300);
    EXPECT_EQ(seen.size(), 2u);
    // And again after a new start.
    ASSERT_TRUE(reader->Start());
    Run("xdotool key e");
    Collect(4);
    EXPECT_EQ(seen.back(), "up 0x45 E");
}

TEST_F(RawInputTest, CharacterKeysAreNamedAfterTheCurrentLayout) {
    VEKORA_REQUIRE_PROGRAM("setxkbmap");
    ASSERT_TRUE(reader->Start()) << reader->Error();
    Run("setxkbmap de");
    PumpFor({reader.get()}, 200);  // the keymap change reaches the reader
    // On a German keyboard the key right of L types ö and Z sits where Y is on a US keyboard.
    // The codes stay those of the physical position (the keyboard plays the position back).
    Run("xdotool key odiaeresis z");
    Collect(4);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"down 0xBA Ö", "up 0xBA Ö", "down 0x59 Z", "up 0x59 Z"}));
}

TEST(RawInputWithoutDisplay, StartFailsWithAReason) {
    const char* old = std::getenv("DISPLAY");
    const std::string saved = old ? old : "";
    ::setenv("DISPLAY", ":99999", 1);
    XInputRawReader reader(nullptr);
    EXPECT_FALSE(reader.Start());
    EXPECT_EQ(reader.Error(), "cannot open the X display");
    if (old) {
        ::setenv("DISPLAY", saved.c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }
}

}  // namespace
}  // namespace vekora
