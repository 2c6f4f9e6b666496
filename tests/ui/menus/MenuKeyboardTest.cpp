// Keyboard use of the menus: moving the highlight, choosing, opening and leaving sub-menus,
// and Escape.
#include "MenuFixture.h"

namespace VKUI::test {
namespace {

class MenuKeyboardTest : public MenuTest {
protected:
    // A shown first-level key menu: rows 600, 601, a separator, 606 and a disabled 607.
    VekoraMenuWnd* OpenParent() {
        // The menu is held in parentOwned, so a second OpenParent in the same test destroys the
        // previous menu.
        parentOwned = Make(MenuKind::Vekora, {300, 200});
        auto* menu = static_cast<VekoraMenuWnd*>(parentOwned.get());
        menu->AddMenu(L"System Commands", 600, L"");
        menu->AddMenu(L"Multimedia", 601, L"");
        menu->AddSeparator(9, L"");
        menu->AddMenu(L"Set as Fn key", 606, L"");
        menu->AddMenu(L"Disable", 607, L"");
        // Keyboard movement skips the disabled 607 in the same way it skips the separator.
        menu->SetItemEnable(607, 0);
        menu->ShowWindow(SW_SHOW);
        platform->Pump();
        return menu;
    }
    // What the application does on (message, 11, id): a sub-menu beside the row.
    MenuBase* OpenSubMenu(VekoraMenuWnd* parent, unsigned id) {
        // The sub-menu opens 12 pixels right of the row's screen point and is held in subOwned.
        CPoint p = parent->GetItemScreenPoint(id);
        subOwned = Make(MenuKind::Vekora, {p.x + 12, p.y});
        subOwned->AddMenu(L"Play", 630, L"");
        subOwned->AddMenu(L"Stop", 631, L"");
        subOwned->ShowWindow(SW_SHOW);
        platform->Pump();
        return subOwned.get();
    }
    std::vector<unsigned> Highlighted(MenuBase& menu) {
        std::vector<unsigned> out;
        for (MenuItem* item : menu.GetItems())
            if (item->IsHighlighted())
                out.push_back(item->GetControlID());
        return out;
    }
    using Ids = std::vector<unsigned>;
    std::unique_ptr<MenuBase> parentOwned, subOwned;
};

// The steps trace the wrap. From nothing, Down lands on 600, then 601, skips the separator to 606,
// then skips the disabled 607 and wraps to 600. Up from 600 wraps to 606, Home and End pick 600
// and 606, and Up from 606 gives 601.
TEST_F(MenuKeyboardTest, UpAndDownMoveOverTheRowsThatCanBeChosenAndWrap) {
    VekoraMenuWnd* menu = OpenParent();
    EXPECT_EQ(Highlighted(*menu), Ids{}) << "a menu opened by the pointer highlights nothing";
    struct Step {
        unsigned vk;
        unsigned expected;
    };
    const Step steps[] = {{VK_DOWN, 600}, {VK_DOWN, 601}, {VK_DOWN, 606}, {VK_DOWN, 600},
                          {VK_UP, 606},   {VK_HOME, 600}, {VK_END, 606},  {VK_UP, 601}};
    for (const Step& s : steps) {
        Key(s.vk);
        EXPECT_EQ(Highlighted(*menu), Ids{s.expected}) << "after key " << s.vk;
    }
    EXPECT_TRUE(owner.posted.empty()) << "moving the highlight chooses and opens nothing";
}

TEST_F(MenuKeyboardTest, TheKeyboardContinuesFromTheRowUnderThePointer) {
    VekoraMenuWnd* menu = OpenParent();
    // Hovering highlights 601, so Down continues from it to 606.
    MoveOver(*menu, Centre(*menu, 601));
    Key(VK_DOWN);
    EXPECT_EQ(Highlighted(*menu), Ids{606});
    MoveOver(*menu, {Centre(*menu, 600).x + 1, Centre(*menu, 600).y});
    EXPECT_EQ(Highlighted(*menu), Ids{600});
}

TEST_F(MenuKeyboardTest, EnterChoosesTheHighlightedRowAsAClickWould) {
    VekoraMenuWnd* menu = OpenParent();
    // End highlights 606, and Enter posts wParam 2 for it and closes the menu.
    Key(VK_END);
    Key(VK_RETURN);
    EXPECT_EQ(PostsFor(606), (std::vector<unsigned>{2}));
    EXPECT_FALSE(IsOpen(*menu));
}

// Down highlights row 4, and Enter posts wParam 0 for it, sets its check to 1 and leaves the menu
// open.
TEST_F(MenuKeyboardTest, EnterOnACheckableRowPostsItsCheckAndKeepsTheMenu) {
    auto menu = Make(MenuKind::Plain);
    menu->AddMenu(L"Option", 4, L"");
    menu->GetItem(4)->SetCheckable(1);
    menu->ShowWindow(SW_SHOW);
    platform->Pump();
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(PostsFor(4), (std::vector<unsigned>{0}));
    EXPECT_EQ(menu->GetItem(4)->GetCheck(), 1);
    EXPECT_TRUE(IsOpen(*menu));
}

// Two Downs highlight 601, and Right posts wParam 11 for it; the test then opens the sub-menu
// itself, as the application would.
TEST_F(MenuKeyboardTest, RightAsksForTheSubMenuWhichOpensWithItsFirstRowHighlighted) {
    VekoraMenuWnd* parent = OpenParent();
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RIGHT);
    EXPECT_EQ(PostsFor(601), (std::vector<unsigned>{11}));
    MenuBase* sub = OpenSubMenu(parent, 601);
    EXPECT_EQ(platform->GetFocus(), sub->GetSafeHwnd());
    EXPECT_EQ(Highlighted(*sub), Ids{630});
    EXPECT_EQ(Highlighted(*parent), Ids{601}) << "the path to the open sub-menu stays lit";
    Key(VK_DOWN);
    EXPECT_EQ(Highlighted(*sub), Ids{631});
}

TEST_F(MenuKeyboardTest, LeftAndEscapeInASubMenuReturnToItsParent) {
    // Each key runs on a fresh parent, which is closed at the end of the pass. Left or Escape in
    // the sub-menu closes it and gives focus back to the parent, whose highlight on 600 then
    // continues to 601.
    for (unsigned vk : {unsigned{VK_LEFT}, unsigned{VK_ESCAPE}}) {
        VekoraMenuWnd* parent = OpenParent();
        Key(VK_DOWN);
        Key(VK_RIGHT);
        MenuBase* sub = OpenSubMenu(parent, 600);
        Key(vk);
        EXPECT_FALSE(IsOpen(*sub)) << "key " << vk;
        EXPECT_TRUE(IsOpen(*parent)) << "key " << vk;
        EXPECT_EQ(platform->GetFocus(), parent->GetSafeHwnd()) << "key " << vk;
        Key(VK_DOWN);
        EXPECT_EQ(Highlighted(*parent), Ids{601}) << "the parent continues from its row";
        parent->CloseWindow();
        platform->Pump();
    }
}

// Hovering 601 asks for its sub-menu, and focus is moved to the parent before Escape. Escape
// closes the parent and the sub-menu opened from it, and every recorded post has wParam 11, so
// nothing was chosen.
TEST_F(MenuKeyboardTest, EscapeInAFirstLevelMenuClosesItAndWhatWasOpenedFromIt) {
    VekoraMenuWnd* parent = OpenParent();
    MoveOver(*parent, Centre(*parent, 601));
    MenuBase* sub = OpenSubMenu(parent, 601);
    // The pointer opened the sub-menu: nothing in it is highlighted.
    EXPECT_EQ(Highlighted(*sub), Ids{});
    platform->SetFocus(parent->GetSafeHwnd());
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsOpen(*parent));
    EXPECT_FALSE(IsOpen(*sub));
    EXPECT_TRUE(owner.posted.size() >= 1u);
    for (const auto& p : owner.posted)
        EXPECT_EQ(p.wParam, 11u) << "Escape chooses nothing";
}

// Left in a first-level menu keeps it open, with 600 still highlighted.
TEST_F(MenuKeyboardTest, LeftInAFirstLevelMenuDoesNothing) {
    VekoraMenuWnd* parent = OpenParent();
    Key(VK_DOWN);
    Key(VK_LEFT);
    EXPECT_TRUE(IsOpen(*parent));
    EXPECT_EQ(Highlighted(*parent), Ids{600});
}

}  // namespace
}  // namespace VKUI::test
