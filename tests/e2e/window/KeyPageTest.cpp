// The key page end to end: VekoraDriver against a simulated 61-key keyboard (model 7), driven
// with xdotool as a user would: a multimedia command through the key menu and its submenu, a
// key combination through the key capture dialog, and a macro recorded from typed keys and
// assigned through the macro chooser. Each test checks the keyboard's key map in the simulator
// and the assignment in the model's settings database, with a screenshot per step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "app/device/ModelNames.h"
#include "app/device/Records.h"
#include "app/store/ConfigDatabase.h"
#include "tests/support/window/WindowSession.h"

namespace vekora::testing {
namespace {

using namespace std::chrono_literals;

constexpr char kMain[] = "Vekora Control Hub";
constexpr int kKeyboardView = 49;
constexpr int kCreateMacro = 59;

// Key rectangles of the 61-key layout (control coordinates of the keyboard view).
struct KeyRect {
    int code, left, top, right, bottom;
};
constexpr KeyRect kKeyA{4, 83, 100, 125, 141};
constexpr KeyRect kKeyD{7, 169, 100, 211, 141};
constexpr KeyRect kKeyF{9, 212, 100, 254, 141};

bool MoveTo(int x, int y) {
    const std::string command =
        "xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y);
    return std::system(command.c_str()) == 0;
}

// The visible control showing `text` in a visible key menu (first level or submenu).
std::optional<InspectedControl> FindText(const InspectedTree& tree, const std::string& text) {
    for (const InspectedWindow& w : tree.windows) {
        if (!w.visible || w.title != "Menu Window")
            continue;
        for (const InspectedControl& c : w.controls)
            if (c.visible && c.text == text)
                return c;
    }
    return std::nullopt;
}

const InspectedWindow* VisibleWindow(const InspectedTree& tree, const std::string& title) {
    for (const InspectedWindow& w : tree.windows)
        if (w.visible && w.title == title)
            return &w;
    return nullptr;
}

class KeyPageE2e : public ::testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<WindowSession>(
            ::testing::UnitTest::GetInstance()->current_test_info()->name(), std::vector<int>{7});
        session->Start();
        ASSERT_TRUE(session->WaitForMainWindow()) << "the main window did not appear";
        // The start-up flows (scan, key map and lighting uploads) run before the page is used:
        // the simulated keyboard holds a key map once they are done.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (KeyMap().empty() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(100ms);
        std::this_thread::sleep_for(1s);
    }

    // Clicks the centre of a key of the keyboard view.
    void ClickKey(const KeyRect& key) {
        auto tree = session->Inspect();
        ASSERT_TRUE(tree);
        const InspectedControl* view = tree->Window(kMain)->Control(kKeyboardView);
        ASSERT_NE(view, nullptr);
        // The inspector gives logical pixels; the pointer moves in device pixels.
        const double s = tree->scale > 0 ? tree->scale : 1;
        const int x = static_cast<int>((view->screenLeft + (key.left + key.right) / 2) * s);
        const int y = static_cast<int>((view->screenTop + (key.top + key.bottom) / 2) * s);
        ASSERT_TRUE(session->ClickAt(x, y));
    }

    // Waits for a menu row showing `text`.
    std::optional<InspectedControl> WaitText(const std::string& text) {
        std::optional<InspectedControl> found;
        session->WaitFor(
            [&](const InspectedTree& t) {
                found = FindText(t, text);
                return found.has_value();
            },
            5s);
        return found;
    }

    // Moves the pointer onto the control showing `text` (a hover).
    std::optional<InspectedControl> HoverText(const std::string& text) {
        const auto found = WaitText(text);
        if (found)
            MoveTo(Device(found->CentreX()), Device(found->CentreY()));
        return found;
    }

    // Clicks the control showing `text` a little off its centre: xdotool waits for a move
    // that never comes when asked to move the pointer where it already is (after a hover).
    bool ClickText(const std::string& text) {
        const auto found = WaitText(text);
        return found && session->ClickAt(Device(found->CentreX() + 3), Device(found->CentreY()));
    }

    // A logical coordinate of the inspector in device pixels.
    int Device(int logical) {
        if (scale_ == 0) {
            const auto tree = session->Inspect();
            scale_ = tree && tree->scale > 0 ? tree->scale : 1;
        }
        return static_cast<int>(logical * scale_);
    }

    std::string KeyMap() {
        const auto state = session->SimState(0);
        return state ? state->Str("p1.keyMap") : std::string();
    }

    // The stored assignment of `key` in profile 1, read from the model's database.
    std::optional<KeyAssignment> Stored(int key) {
        ConfigDatabase db;
        if (!db.OpenForModel(session->DataHome() / "Vekora Files", DatabaseStem(DeviceModel::K61SE))
                 .ok())
            return std::nullopt;
        std::vector<KeyAssignment> rows;
        db.LoadKeyAssignments(1, rows);
        for (const KeyAssignment& a : rows)
            if (a.key_code == key)
                return a;
        return std::nullopt;
    }

    bool WaitStored(int key, int type) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            const auto a = Stored(key);
            if (a && a->macro_type == type)
                return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    bool WaitKeyMapChange(const std::string& before) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            if (KeyMap() != before)
                return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    std::unique_ptr<WindowSession> session;
    double scale_ = 0;
};

TEST_F(KeyPageE2e, MultimediaPlayPauseThroughTheKeyMenu) {
    const std::string before = KeyMap();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.find("020000cd"), std::string::npos);
    ClickKey(kKeyA);
    ASSERT_TRUE(HoverText("Multimedia")) << "the key menu did not open";
    ASSERT_TRUE(HoverText("Play/Pause")) << "no multimedia submenu";
    session->Screenshot("1-multimedia-submenu");
    ASSERT_TRUE(ClickText("Play/Pause"));
    EXPECT_TRUE(session->WaitFor(
        [](const InspectedTree& t) { return t.ShowsText("Set Successful!"); }, 5s));
    session->Screenshot("2-set-successful");
    ASSERT_TRUE(WaitKeyMapChange(before));
    EXPECT_NE(KeyMap().find("020000cd"), std::string::npos)
        << "the keyboard's key map holds the Play/Pause consumer code";
    ASSERT_TRUE(WaitStored(kKeyA.code, 601));
    const auto stored = Stored(kKeyA.code);
    EXPECT_EQ(stored->macro_value, 630);
    EXPECT_EQ(stored->macro_desc, L"Play/Pause");
    // The menus are gone and the key shows its label.
    auto tree = session->Inspect();
    ASSERT_TRUE(tree);
    EXPECT_EQ(VisibleWindow(*tree, "Menu Window"), nullptr);
    std::this_thread::sleep_for(2500ms);
    session->Screenshot("3-labelled");
}

TEST_F(KeyPageE2e, KeyCaptureShiftThenA) {
    const std::string before = KeyMap();
    ClickKey(kKeyD);
    ASSERT_TRUE(HoverText("Key Commands"));
    ASSERT_TRUE(session->WaitFor(
        [](const InspectedTree& t) { return VisibleWindow(t, "MenuCustomKeyDlg") != nullptr; }, 5s))
        << "the key capture dialog did not open";
    ASSERT_TRUE(session->Key("shift+a"));
    EXPECT_TRUE(session->WaitFor(
        [](const InspectedTree& t) {
            const InspectedWindow* w = VisibleWindow(t, "MenuCustomKeyDlg");
            const InspectedControl* display = w ? w->Control(31) : nullptr;
            return display && display->text == "Shift + A";
        },
        5s))
        << "the display shows the modifier and the key";
    session->Screenshot("1-captured");
    ASSERT_TRUE(session->Click(34, "MenuCustomKeyDlg"));
    ASSERT_TRUE(WaitStored(kKeyD.code, 604));
    const auto stored = Stored(kKeyD.code);
    EXPECT_EQ(stored->macro_value, 4);
    EXPECT_EQ(stored->macro_value2, 225);
    EXPECT_EQ(stored->macro_desc, L"Shift+A");
    EXPECT_TRUE(WaitKeyMapChange(before));
    session->Screenshot("2-assigned");
}

TEST_F(KeyPageE2e, RecordATypedMacroAndAssignItThroughTheChooser) {
    ASSERT_TRUE(session->Click(kCreateMacro));
    ASSERT_TRUE(session->WaitFor(
        [](const InspectedTree& t) { return VisibleWindow(t, "VekoraMacroDlg") != nullptr; }, 5s))
        << "the macro editor did not open";
    ASSERT_TRUE(session->Click(35, "VekoraMacroDlg"));
    ASSERT_TRUE(session->Type("hello"));
    ASSERT_TRUE(session->Click(37, "VekoraMacroDlg"));  // record
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(session->Type("ab"));
    std::this_thread::sleep_for(300ms);
    session->Screenshot("1-recording");
    // Stop with a click beside the point of the first one (the pointer is still there, and
    // xdotool waits for a move that never comes when asked to move where it already is).
    {
        const auto tree = session->Inspect();
        ASSERT_TRUE(tree);
        const InspectedWindow* editor = VisibleWindow(*tree, "VekoraMacroDlg");
        const InspectedControl* record = editor ? editor->Control(37) : nullptr;
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(session->ClickAt(Device(record->CentreX() + 20), Device(record->CentreY())));
    }
    ASSERT_TRUE(session->Click(52, "VekoraMacroDlg"));  // save
    session->Screenshot("2-saved");

    // The macro is stored with the typed keys and nothing of the stopping click.
    std::vector<MacroDefinition> macros;
    std::vector<MacroEvent> events;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (macros.empty() && std::chrono::steady_clock::now() < end) {
        ConfigDatabase db;
        if (db.OpenForModel(session->DataHome() / "Vekora Files", DatabaseStem(DeviceModel::K61SE))
                .ok()) {
            db.LoadMacros(macros);
            if (!macros.empty())
                db.LoadMacroEvents(macros[0].macro_id, events);
        }
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_EQ(macros.size(), 1u);
    EXPECT_EQ(macros[0].name, L"hello");
    std::vector<std::pair<int, int>> keys;
    for (const MacroEvent& e : events) {
        EXPECT_NE(e.type, kMacroEventMouseDown) << "the stopping click is not recorded";
        if (e.type == kMacroEventKeyDown || e.type == kMacroEventKeyUp)
            keys.emplace_back(e.type, e.value);
    }
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{kMacroEventKeyDown, 'A'},
                                                      {kMacroEventKeyUp, 'A'},
                                                      {kMacroEventKeyDown, 'B'},
                                                      {kMacroEventKeyUp, 'B'}}));

    ASSERT_TRUE(session->Click(33, "VekoraMacroDlg"));  // close
    ASSERT_TRUE(session->WaitFor(
        [](const InspectedTree& t) { return VisibleWindow(t, "VekoraMacroDlg") == nullptr; }, 5s));

    const std::string before = KeyMap();
    ClickKey(kKeyF);
    ASSERT_TRUE(HoverText("Macro")) << "the key menu did not open";
    std::optional<InspectedControl> list;
    ASSERT_TRUE(session->WaitFor(
        [&](const InspectedTree& t) {
            const InspectedWindow* w = VisibleWindow(t, "MenuMacroDlg");
            const InspectedControl* c = w ? w->Control(31) : nullptr;
            if (c)
                list = *c;
            return c != nullptr;
        },
        5s))
        << "the macro chooser did not open";
    std::this_thread::sleep_for(300ms);  // the chooser's first paint
    session->Screenshot("3-chooser");
    EXPECT_EQ(list->screenBottom - list->screenTop, 36 + 50 - 45)
        << "one macro: a 86-pixel chooser whose list ends 40 pixels above its bottom";
    ASSERT_TRUE(session->ClickAt(Device(list->CentreX()), Device(list->screenTop + 10)));
    ASSERT_TRUE(WaitStored(kKeyF.code, 602));
    const auto stored = Stored(kKeyF.code);
    EXPECT_EQ(stored->macro_value, macros[0].macro_id);
    EXPECT_EQ(stored->macro_desc, L"hello");
    EXPECT_TRUE(WaitKeyMapChange(before));
    session->Screenshot("4-assigned");
}

}  // namespace
}  // namespace vekora::testing
