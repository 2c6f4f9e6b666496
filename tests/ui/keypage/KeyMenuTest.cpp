// The key function menu on the key page: when it opens, how hovering opens and replaces the
// submenus and popups, and what each click assigns through the application core.
#include <algorithm>

#include "KeyPageFixture.h"
#include "app/features/keys/KeyFunctionType.h"
#include "app/features/text/TextIds.h"
#include "app/ui/dialogs/MenuCustomKeyDlg.h"
#include "app/ui/dialogs/MenuMacroDlg.h"
#include "vkui/controls/VekoraMenuWnd.h"

namespace vekora::testing {
namespace {

// The control IDs are kept in display order. A null menu gives an empty list, so an expectation
// fails with a message instead of crashing.
std::vector<unsigned> RowIds(VKUI::MenuBase* menu) {
    std::vector<unsigned> ids;
    if (menu)
        for (VKUI::MenuItem* item : menu->GetItems())
            ids.push_back(item->GetControlID());
    return ids;
}

class KeyMenuTest : public KeyPageTest {
protected:
    // Opens the menu of key `name` and hovers first-level entry `entry`.
    void HoverEntry(unsigned entry) {
        // An ASSERT in a void helper returns only from the helper. The calling test goes on and
        // reports the failure.
        VKUI::VekoraMenuWnd* first = page->Menus().FirstLevel();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->GetItem(entry), nullptr) << "entry " << entry;
        // The item rect is in the menu window's own client coordinates, so the move is sent to
        // that window.
        MoveOver(first->GetSafeHwnd(), first->GetItem(entry)->GetRect().CenterPoint());
    }
    void ClickRow(VKUI::MenuBase* menu, unsigned id) {
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->GetItem(id), nullptr) << "row " << id;
        ClickOn(menu->GetSafeHwnd(), menu->GetItem(id)->GetRect().CenterPoint());
    }
    // This gives the first stored assignment for the key in the profile, or nullopt if the key has
    // none.
    std::optional<KeyAssignment> Stored(int profile, unsigned long key) {
        for (const KeyAssignment& a : core->core->Assignments(profile))
            if (a.key_code == static_cast<int>(key))
                return a;
        return std::nullopt;
    }
};

TEST_F(KeyMenuTest, AClickOnAKeyOpensTheFirstLevelForThatKeyWithTheKeyPageEntries) {
    const unsigned long a = KeyCode(L"A");
    ClickKey(a);
    ASSERT_NE(page->Menus().FirstLevel(), nullptr);
    EXPECT_EQ(page->Menus().MenuKey(), static_cast<int>(a));
    EXPECT_EQ(RowIds(page->Menus().FirstLevel()),
              (std::vector<unsigned>{600, 601, 602, 603, 604, 606, 607, 0}));
    EXPECT_EQ(page->Menus().FirstLevel()->GetItem(601)->GetControlTitle(), L"Multimedia");
}

TEST_F(KeyMenuTest, AClickInTheViewBesideEveryKeyOpensNothing) {
    const VKUI::CRect view = host.keyboard->GetRect();
    // This point is two pixels inside the view's top-left corner, beside every key.
    ClickOn(host.GetSafeHwnd(), VKUI::CPoint(view.left + 2, view.top + 2));
    EXPECT_EQ(host.keyboard->GetCurrentKeyValue(), 0u) << "the point must lie beside the keys";
    EXPECT_FALSE(page->Menus().IsOpen());
}

TEST_F(KeyMenuTest, AFrameSelectionOfThreeKeysOpensNoMenu) {
    const VKUI::CPoint q = KeyCentre(KeyCode(L"Q"));
    const VKUI::CPoint e = KeyCentre(KeyCode(L"E"));
    const VKUI::HWND hwnd = host.GetSafeHwnd();
    // The press lands 5 pixels above Q's centre and the release 5 pixels below E's, so the frame
    // covers the row from Q to E.
    platform->MouseMove(hwnd, {q.x, q.y - 5});
    platform->MouseDown(hwnd, {q.x, q.y - 5});
    platform->Pump();
    // The drag goes in 25-pixel steps, each pumped, so the view sees a continuous drag and not one
    // jump.
    for (int x = q.x + 25; x < e.x; x += 25) {
        platform->MouseMove(hwnd, {x, e.y + 5});
        platform->Pump();
    }
    platform->MouseMove(hwnd, {e.x, e.y + 5});
    platform->MouseUp(hwnd, {e.x, e.y + 5});
    platform->Pump();
    ASSERT_EQ(host.keyboard->GetCheckItemCount(), 3) << "Q, W and E framed";
    EXPECT_NE(host.keyboard->GetCurrentKeyValue(), 0u) << "released over E";
    // A frame selection ends over E, yet it must not open a key menu.
    EXPECT_FALSE(page->Menus().IsOpen());
}

TEST_F(KeyMenuTest, HoveringReplacesSubmenusAndPopupsAndEntriesWithoutOneCloseThem) {
    // Menus are built over a fake raw input source, so hover needs no real device. The factory is
    // reset at the end.
    RawInputSession::SetFactory(
        [](RawInputSource::Callback cb) { return std::make_unique<FakeRawInputSource>(cb); });
    ClickKey(KeyCode(L"A"));

    HoverEntry(kMultimediaEntry);
    EXPECT_EQ(RowIds(page->Menus().Submenu()),
              (std::vector<unsigned>{630, 631, 632, 633, 634, 635, 636}));
    // The submenu's window handle is kept so the next hover can show the same window is reused,
    // not rebuilt.
    const VKUI::HWND multimedia = page->Menus().Submenu()->GetSafeHwnd();
    // Further moves over the same entry keep the submenu that is open.
    HoverEntry(kMultimediaEntry);
    ASSERT_NE(page->Menus().Submenu(), nullptr);
    EXPECT_EQ(page->Menus().Submenu()->GetSafeHwnd(), multimedia);

    HoverEntry(kMouseEntry);
    EXPECT_EQ(RowIds(page->Menus().Submenu()), (std::vector<unsigned>{650, 652, 651, 653, 654}))
        << "mouse buttons in menu order, not code order";

    HoverEntry(kSystemCommandsEntry);
    EXPECT_EQ(RowIds(page->Menus().Submenu()).size(), 11u);
    EXPECT_EQ(RowIds(page->Menus().Submenu()).front(), 610u);

    HoverEntry(kDisableEntry);
    // Disable has no submenu, so hovering it closes both the submenu and any popup.
    EXPECT_EQ(page->Menus().Submenu(), nullptr);
    EXPECT_EQ(page->Menus().Popup(), nullptr);

    HoverEntry(kMacroEntry);
    EXPECT_NE(dynamic_cast<MenuMacroDlg*>(page->Menus().Popup()), nullptr);
    HoverEntry(kKeyCommandsEntry);
    EXPECT_NE(dynamic_cast<MenuCustomKeyDlg*>(page->Menus().Popup()), nullptr)
        << "the capture dialog replaces the chooser";
    HoverEntry(kDefaultEntry);
    EXPECT_EQ(page->Menus().Popup(), nullptr);
    EXPECT_NE(page->Menus().FirstLevel(), nullptr) << "the first level stays";

    // The submenu opens 12 pixels right of the hovered entry's top-right corner.
    HoverEntry(kMultimediaEntry);
    VKUI::VekoraMenuWnd* first = page->Menus().FirstLevel();
    const VKUI::CPoint corner = first->GetItemScreenPoint(kMultimediaEntry);
    EXPECT_EQ(page->Menus().Submenu()->GetWindowRect().left, corner.x + 12);
    RawInputSession::SetFactory(nullptr);
}

TEST_F(KeyMenuTest, ASubmenuClickAssignsTheCommandStoresItAndLabelsTheKey) {
    const unsigned long a = KeyCode(L"A");
    ClickKey(a);
    HoverEntry(kMultimediaEntry);
    ClickRow(page->Menus().Submenu(), 630);
    EXPECT_FALSE(page->Menus().IsOpen()) << "every key menu closes";
    // The click only queues one intent on the host. Nothing is stored until RunIntents applies it
    // to the core.
    ASSERT_EQ(host.intents.size(), 1u);
    RunIntents();
    const auto stored = Stored(1, a);
    ASSERT_TRUE(stored);
    // The type is the first-level Multimedia entry ID (601), and the value is the clicked row ID
    // (630).
    EXPECT_EQ(stored->macro_type, 601);
    EXPECT_EQ(stored->macro_value, 630);
    EXPECT_EQ(stored->macro_desc, L"Play/Pause");
    EXPECT_EQ(core->view.labels[static_cast<int>(a)], L"Play/Pause");
}

struct FirstLevelCase {
    const char* name;
    unsigned entry;
    // False means the click removes the key's stored row and its label, as Default does.
    bool stored;
    int type;
    int value;
    const wchar_t* label;
};

class FirstLevelClickTest : public KeyMenuTest,
                            public ::testing::WithParamInterface<FirstLevelCase> {};

TEST_P(FirstLevelClickTest, AssignsItsFunctionToTheMenuKey) {
    const FirstLevelCase& c = GetParam();
    const unsigned long key = KeyCode(L"1");
    // The key starts with another function, so "Default" has a row to remove.
    ClickKey(key);
    HoverEntry(kMouseEntry);
    // Row 652 of the mouse submenu gives key 1 a stored function first.
    ClickRow(page->Menus().Submenu(), 652);
    RunIntents();
    ASSERT_TRUE(Stored(1, key));

    // The key is clicked again to reopen the first level for the same key.
    ClickKey(key);
    ClickRow(page->Menus().FirstLevel(), c.entry);
    EXPECT_FALSE(page->Menus().IsOpen());
    RunIntents();
    const auto stored = Stored(1, key);
    ASSERT_EQ(stored.has_value(), c.stored);
    if (stored) {
        EXPECT_EQ(stored->macro_type, c.type);
        EXPECT_EQ(stored->macro_value, c.value);
        EXPECT_EQ(stored->macro_desc, c.label);
    }
    EXPECT_EQ(core->view.labels.count(static_cast<int>(key)), c.stored ? 1u : 0u);
}

const FirstLevelCase kFirstLevelCases[] = {
    {"Fn", kFnEntry, true, 604, 250, L"Fn"},
    {"Disable", kDisableEntry, true, 607, 1, L"Disable"},
    {"Default", kDefaultEntry, false, 0, 0, L""},
};
INSTANTIATE_TEST_SUITE_P(Entries, FirstLevelClickTest, ::testing::ValuesIn(kFirstLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyMenuTest, ProfileERefusesTheAssignmentAndKeepsTheStoredMap) {
    // Profile 5 refuses changes. The assignment is dropped and the not-modifiable text is shown.
    core->UseModel(DeviceModel::K61SE, 5);
    const unsigned long key = KeyCode(L"A");
    ClickKey(key);
    ClickRow(page->Menus().FirstLevel(), kDisableEntry);
    RunIntents();
    EXPECT_FALSE(Stored(5, key));
    EXPECT_NE(
        std::find(core->view.messages.begin(), core->view.messages.end(), kNotModifiableTextId),
        core->view.messages.end());
}

TEST_F(KeyMenuTest, AClickOnTheWindowClosesTheMenus) {
    ClickKey(KeyCode(L"A"));
    HoverEntry(kMultimediaEntry);
    ASSERT_NE(page->Menus().Submenu(), nullptr);
    // A click on the host dialog itself goes to HostDialog::OnLButtonDown, which closes the page's
    // menus.
    ClickOn(host.GetSafeHwnd(), {5, 5});
    EXPECT_FALSE(page->Menus().IsOpen());
    // Closing the menus this way assigns nothing.
    EXPECT_TRUE(host.intents.empty());
}

}  // namespace
}  // namespace vekora::testing
