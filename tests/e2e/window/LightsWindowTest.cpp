// The lighting page end to end, against a simulated 61-key keyboard: choosing a built-in effect
// (the keyboard's light mode changes and the view mirrors the running effect), colouring a
// frame of keys through the colour picker (stored in the user light and uploaded), "Turn Off
// Light", saving into a custom slot, and a rename to an empty text.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "app/device/DeviceModel.h"
#include "app/device/KeyboardLayouts.h"
#include "app/device/ModelNames.h"
#include "app/store/ConfigDatabase.h"
#include "tests/support/window/WindowSession.h"

namespace vekora::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMain = "Vekora Control Hub";
constexpr int kKeyboardView = 49;
constexpr int kLightTab = 51;
constexpr int kUserLightTab = 61;
constexpr int kEffectList = 63;
constexpr int kUserLightList = 64;
constexpr int kRowHeight = 36;

struct Point {
    int x, y;
};

// The simulator's first keyboard (the one the session plugged in).
std::optional<Json> Keyboard(WindowSession& s) {
    return s.SimState(0);
}

int HexByte(const std::string& hex, std::size_t i) {
    return std::stoi(hex.substr(i * 2, 2), nullptr, 16);
}

// Entries (index, red, green, blue) of a short colour area whose colour is `colour`.
int EntriesWithColour(const std::string& hex, std::uint32_t colour) {
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    int n = 0;
    for (std::size_t e = 1; (e * 4 + 3) * 2 < hex.size(); ++e)
        if (HexByte(hex, e * 4) == static_cast<int>(e) && HexByte(hex, e * 4 + 1) == r &&
            HexByte(hex, e * 4 + 2) == g && HexByte(hex, e * 4 + 3) == b)
            ++n;
    return n;
}

class LightsWindow : public ::testing::Test {
protected:
    void Open(const std::string& name) {
        session = std::make_unique<WindowSession>(name, std::vector<int>{1});
        session->Start();
        ASSERT_TRUE(session->WaitForMainWindow());
        // The keyboard is applied (its layout shown) before the page is used.
        ASSERT_TRUE(session->WaitFor([](const InspectedTree& t) {
            const auto* w = t.Window(kMain);
            const auto* v = w ? w->Control(kKeyboardView) : nullptr;
            return v && v->visible && v->screenRight > v->screenLeft;
        }));
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(session->Click(kLightTab));
        ASSERT_TRUE(WaitVisible(kEffectList));
    }
    bool WaitVisible(int id, const std::string& window = kMain) {
        return session->WaitFor([&](const InspectedTree& t) {
            const auto* w = t.Window(window);
            const auto* c = w ? w->Control(id) : nullptr;
            return c && c->visible;
        });
    }
    InspectedControl Control(int id, const std::string& window = kMain) {
        const auto tree = session->Inspect();
        const auto* w = tree ? tree->Window(window) : nullptr;
        const auto* c = w ? w->Control(id) : nullptr;
        return c ? *c : InspectedControl{};
    }
    // Screen point of a key's centre (layout rectangles are relative to the view).
    Point KeyCentre(int code) {
        const InspectedControl view = Control(kKeyboardView);
        for (const LayoutKey& k : LayoutOf(DeviceModel::K61)->keys)
            if (k.code == code)
                return {view.screenLeft + (k.rect.left + k.rect.right) / 2,
                        view.screenTop + (k.rect.top + k.rect.bottom) / 2};
        ADD_FAILURE() << "no key " << code;
        return {0, 0};
    }
    // The keys a frame between two key centres touches, as the view selects them.
    std::set<int> KeysInFrame(int from, int to) {
        const LayoutKey *a = nullptr, *b = nullptr;
        for (const LayoutKey& k : LayoutOf(DeviceModel::K61)->keys) {
            if (k.code == from)
                a = &k;
            if (k.code == to)
                b = &k;
        }
        const int left = (a->rect.left + a->rect.right) / 2,
                  top = (a->rect.top + a->rect.bottom) / 2;
        const int right = (b->rect.left + b->rect.right) / 2,
                  bottom = (b->rect.top + b->rect.bottom) / 2;
        std::set<int> out;
        for (const LayoutKey& k : LayoutOf(DeviceModel::K61)->keys)
            if (k.rect.left < right && k.rect.right > left && k.rect.top < bottom &&
                k.rect.bottom > top)
                out.insert(k.code);
        return out;
    }
    // The stored colours of the user light `index` of the list, by key code.
    std::map<int, int> StoredColours(int index, std::wstring* name = nullptr) {
        ConfigDatabase db;
        std::map<int, int> out;
        if (!db.OpenForModel(session->DataHome() / "Vekora Files", DatabaseStem(DeviceModel::K61)))
            return out;
        std::vector<UserLight> lights;
        db.LoadUserLights(lights);
        if (index >= static_cast<int>(lights.size()))
            return out;
        if (name)
            *name = lights[static_cast<std::size_t>(index)].name;
        std::vector<KeyColour> colours;
        db.LoadKeyColours(lights[static_cast<std::size_t>(index)].light_id, colours);
        for (const KeyColour& c : colours)
            out[c.key_code] = c.key_rgb;
        return out;
    }
    int ConfigInt(int profile, const char* key) {
        ConfigDatabase db;
        if (!db.OpenForModel(session->DataHome() / "Vekora Files", DatabaseStem(DeviceModel::K61)))
            return -1;
        return db.GetConfigInt(profile, key);
    }

    std::unique_ptr<WindowSession> session;
};

TEST_F(LightsWindow, TheThirdEffectReachesTheKeyboardAndTheViewMirrorsIt) {
    Open("lights-effect");
    const InspectedControl list = Control(kEffectList);
    ASSERT_TRUE(session->ClickAt(list.CentreX(), list.screenTop + 2 * kRowHeight + kRowHeight / 2));
    EXPECT_TRUE(session->WaitFor(
        [&](const InspectedTree&) {
            const auto state = Keyboard(*session);
            return state && state->Int("p1.lightMode") == 3;
        },
        5s));
    EXPECT_EQ(ConfigInt(1, "lightmode"), 3);
    // The view mirrors the keyboard's running effect: its picture changes from tick to tick.
    std::this_thread::sleep_for(800ms);
    session->Screenshot("1-effect-3");
    // In the light mode a key shows its colour as a ring along its edge: read a strip across
    // the left edge of a few keys, twice.
    auto strip = [&] {
        std::vector<std::uint32_t> out;
        for (int code : {41, 20, 4}) {
            const Point c = KeyCentre(code);
            const InspectedControl view = Control(kKeyboardView);
            int left = 0;
            for (const LayoutKey& k : LayoutOf(DeviceModel::K61)->keys)
                if (k.code == code)
                    left = view.screenLeft + k.rect.left;
            for (int x = left - 2; x <= left + 3; ++x)
                out.push_back(session->PixelAt(x, c.y).value_or(0));
        }
        return out;
    };
    const auto first = strip();
    std::this_thread::sleep_for(700ms);
    const auto second = strip();
    EXPECT_NE(first, second) << "the keys' colours did not move";
    session->Screenshot("2-effect-3-later");
}

TEST_F(LightsWindow, AFrameOfFourKeysIsColouredStoredSavedAndTurnedOff) {
    Open("lights-paint");
    ASSERT_TRUE(session->Click(kUserLightTab));
    ASSERT_TRUE(WaitVisible(kUserLightList));
    // W to D: W, E, S and D.
    const std::set<int> keys = KeysInFrame(26, 7);
    ASSERT_EQ(keys, (std::set<int>{26, 8, 22, 7}));
    const Point from = KeyCentre(26), to = KeyCentre(7);
    ASSERT_TRUE(session->Drag(from.x, from.y, to.x, to.y));
    // Four keys in the frame: the picker opens at once.
    ASSERT_TRUE(WaitVisible(31, "CustomLight2Dlg")) << "the colour picker did not open";
    session->Screenshot("1-picker");
    const InspectedControl wheel = Control(31, "CustomLight2Dlg");
    ASSERT_TRUE(session->ClickAt(wheel.CentreX() + 55, wheel.CentreY()));

    int colour = 0;
    ASSERT_TRUE(session->WaitFor(
        [&](const InspectedTree&) {
            const auto stored = StoredColours(0);
            colour = stored.count(26) ? stored.at(26) : 0;
            return colour != 0;
        },
        5s));
    const auto stored = StoredColours(0);
    for (int key : keys)
        EXPECT_EQ(stored.count(key) ? stored.at(key) : 0, colour) << "key " << key;
    for (const auto& [key, rgb] : stored) {
        if (!keys.count(key)) {
            EXPECT_EQ(rgb, 0) << "key " << key << " outside the frame";
        }
    }
    // Uploaded into the current custom slot (1), which the keyboard now shows.
    EXPECT_TRUE(session->WaitFor(
        [&](const InspectedTree&) {
            const auto state = Keyboard(*session);
            return state && EntriesWithColour(state->Str("light1"), colour) == 4;
        },
        5s));
    session->Screenshot("2-painted");

    // Save to custom mode 3 from the list's context menu.
    const InspectedControl list = Control(kUserLightList);
    ASSERT_TRUE(session->RightClickAt(list.CentreX(), list.screenTop + kRowHeight / 2));
    ASSERT_TRUE(session->WaitFor(
        [](const InspectedTree& t) { return t.ShowsText("Save to custom mode 3"); }, 5s));
    session->Screenshot("3-menu");
    {
        const auto tree = session->Inspect();
        const InspectedControl* entry = nullptr;
        for (const auto& w : tree->windows)
            if (!entry)
                entry = w.ControlWithText("Save to custom mode 3");
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(session->ClickAt(entry->CentreX(), entry->CentreY()));
    }
    EXPECT_TRUE(session->WaitFor(
        [&](const InspectedTree&) {
            const auto state = Keyboard(*session);
            return state && EntriesWithColour(state->Str("light3"), colour) == 4;
        },
        5s));
    EXPECT_GT(ConfigInt(3, "userlight"), 0);

    // "Turn Off Light": the same four keys unlit.
    ASSERT_TRUE(session->Drag(from.x, from.y, to.x, to.y));
    ASSERT_TRUE(WaitVisible(34, "CustomLight2Dlg"));
    ASSERT_TRUE(session->Click(34, "CustomLight2Dlg"));
    EXPECT_TRUE(session->WaitFor(
        [&](const InspectedTree&) {
            const auto now = StoredColours(0);
            for (int key : keys)
                if (now.count(key) && now.at(key) != 0)
                    return false;
            return true;
        },
        5s));
    session->Screenshot("4-turned-off");
}

TEST_F(LightsWindow, RenamingALightToNothingKeepsItsName) {
    Open("lights-rename");
    ASSERT_TRUE(session->Click(kUserLightTab));
    ASSERT_TRUE(WaitVisible(kUserLightList));
    std::wstring before;
    StoredColours(0, &before);
    ASSERT_FALSE(before.empty());
    const InspectedControl list = Control(kUserLightList);
    const int y = list.screenTop + kRowHeight / 2;
    const int x = list.screenLeft + 70;  // the row's text
    ASSERT_TRUE(session->ClickAt(x, y));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(session->DoubleClickAt(x, y));
    std::this_thread::sleep_for(500ms);
    session->Screenshot("1-renaming");
    ASSERT_TRUE(session->Key("End"));
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(session->Key("BackSpace"));
    session->Screenshot("2-emptied");
    ASSERT_TRUE(session->Key("Return"));
    std::this_thread::sleep_for(1s);
    std::wstring after;
    StoredColours(0, &after);
    EXPECT_EQ(after, before);
    session->Screenshot("3-renamed-to-nothing");
}

}  // namespace
}  // namespace vekora::testing
