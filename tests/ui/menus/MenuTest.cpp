// Popup menus: widening, layout, hidden rows, what a row posts to the owner, closing on a
// click elsewhere, GetItemScreenPoint, row states, and placement on the screens.
#include "MenuFixture.h"
#include "vkui/core/MRender.h"
#include "vkui/core/Manager.h"

namespace VKUI::test {
namespace {

// Each case pairs a menu kind with the name that KindName returns. That name becomes the test's
// suffix, so every MenuKindTest runs once for each entry of kKinds.
struct KindCase {
    const char* name;
    MenuKind kind;
};
const KindCase kKinds[] = {{"MenuWnd", MenuKind::Plain}, {"VekoraMenuWnd", MenuKind::Vekora}};
std::string KindName(const ::testing::TestParamInfo<KindCase>& i) {
    return i.param.name;
}

// Tests written with this fixture read GetParam().kind. Where Vekora rows sit 10 pixels in from
// each side instead of 2, they adjust their expected numbers.
class MenuKindTest : public MenuTest, public ::testing::WithParamInterface<KindCase> {};

// ---- Widening ----------------------------------------------------------------------------------

TEST_P(MenuKindTest, ALongerTextWidensTheMenuAndShorterOnesNeverShrinkIt) {
    // The third argument gives a menu 100 pixels wide, which the assertion below requires to be
    // narrower than the long text.
    auto menu = Make(GetParam().kind, {300, 200}, 100);
    FontSpec font{Manager::GetFontName(), 15, FontStyleRegular};
    const wchar_t* longText = L"A considerably longer menu entry";
    // The expected width comes from measuring the text in font size 15 regular, so the test does
    // not hard-code any font metrics.
    int textWidth = MRender::GetTextBounds(font, DT_SINGLELINE, longText).cx;
    ASSERT_GT(textWidth, 100) << "the text must not fit the menu";
    // Vekora rows start 10 pixels in from each side instead of 2: 16 more to hold the text.
    int allowance = GetParam().kind == MenuKind::Vekora ? 16 : 0;

    menu->AddMenu(L"Short", 1, L"");
    EXPECT_EQ(menu->GetMenuWidth(), 100);
    menu->AddMenu(longText, 2, L"");
    // Worked case: if the text measured 220, a Plain menu becomes 236 wide and a Vekora menu 252.
    EXPECT_EQ(menu->GetMenuWidth(), textWidth + 16 + allowance) << "text width + margin 12 + 4";
    // The width only grows: a shorter title added after the widening leaves it as it was.
    menu->AddMenu(L"x", 3, L"");
    EXPECT_EQ(menu->GetMenuWidth(), textWidth + 16 + allowance);
    EXPECT_EQ(menu->GetWindowRect().Width(), menu->GetMenuWidth());
}

// ---- Layout ------------------------------------------------------------------------------------

TEST_P(MenuKindTest, RowsStackBelowTheTopMarginAndAHiddenRowTakesNoSpace) {
    auto menu = Make(GetParam().kind);
    menu->AddMenu(L"One", 1, L"");
    menu->AddSeparator(9, L"");
    menu->AddMenu(L"Two", 2, L"");
    menu->AddMenu(L"Three", 3, L"");
    int left = GetParam().kind == MenuKind::Vekora ? 10 : 2;
    // The rows are 36 high and start below a top margin of 12. The separator takes 48 to 52, so
    // the next row begins at 52. The window height is the last row's bottom plus a bottom margin
    // of 12: 124 + 12 = 136.
    EXPECT_EQ(menu->GetItem(1)->GetRect(), CRect(left, 12, 200 - left, 48));
    // The separator's inset is 13 on the left and 1 on the right for both kinds, unlike the rows.
    EXPECT_EQ(menu->GetItem(9)->GetRect(), CRect(13, 49, 199, 50)) << "a 1-pixel separator";
    EXPECT_EQ(menu->GetItem(2)->GetRect(), CRect(left, 52, 200 - left, 88));
    EXPECT_EQ(menu->GetItem(3)->GetRect(), CRect(left, 88, 200 - left, 124));
    EXPECT_EQ(menu->GetWindowRect(), CRect(300, 200, 500, 200 + 124 + 12));

    // Hiding a row empties its rect and moves the rows below it up. Row 3 takes row 2's place, and
    // the height becomes 88 + 12 = 100.
    menu->SetItemVisible(2, 0);
    EXPECT_TRUE(menu->GetItem(2)->GetRect().IsRectEmpty());
    EXPECT_EQ(menu->GetItem(3)->GetRect(), CRect(left, 52, 200 - left, 88));
    EXPECT_EQ(menu->GetWindowRect().Height(), 88 + 12);
}

TEST_F(MenuTest, SetItemRectInsetsTheRowsAndSetsBothMargins) {
    auto menu = Make(MenuKind::Plain);
    auto* plain = static_cast<MenuWnd*>(menu.get());
    // With these arguments the rows span x 10 to 190 and start at y 8. The window is the last
    // row's bottom plus 16: 80 + 16 = 96.
    plain->SetItemRect(8, 8, 8, 16);
    menu->AddMenu(L"One", 1, L"");
    menu->AddMenu(L"Two", 2, L"");
    EXPECT_EQ(menu->GetItem(1)->GetRect(), CRect(10, 8, 190, 44));
    EXPECT_EQ(menu->GetItem(2)->GetRect(), CRect(10, 44, 190, 80));
    EXPECT_EQ(menu->GetWindowRect().Height(), 80 + 16);
    // Zeros fall back to 2 on both margins. The rows then run 2 to 38 and 38 to 74, so the window
    // is 2 + 72 + 2 = 76 high.
    plain->SetItemRect(0, 0, 0, 0);
    EXPECT_EQ(menu->GetItem(1)->GetRect().top, 2) << "a margin of 0 counts as 2";
    EXPECT_EQ(menu->GetWindowRect().Height(), 2 + 72 + 2);
}

TEST_F(MenuTest, ChangesToRowsNotYetAddedApplyWhenTheyArrive) {
    auto menu = Make(MenuKind::Plain);
    // Both the title and the enable state are set for id 5 before any row has that id. AddMenu
    // applies them when the row arrives, and state 3 is the disabled look.
    menu->SetItemTitle(5, L"Renamed");
    menu->SetItemEnable(5, 0);
    menu->AddMenu(L"Original", 5, L"");
    EXPECT_EQ(menu->GetItem(5)->GetTitle(), L"Renamed");
    EXPECT_EQ(menu->GetItem(5)->IsEnabled(), 0);
    EXPECT_EQ(menu->GetItem(5)->GetState(), 3);
}

// ---- What rows post
// -------------------------------------------------------------------------------

TEST_P(MenuKindTest, ClickingAPlainRowPostsCodeTwoOnceAndClosesTheMenu) {
    auto menu = Make(GetParam().kind);
    menu->AddMenu(L"One", 1, L"");
    menu->AddMenu(L"Two", 2, L"");
    menu->ShowWindow(SW_SHOW);
    platform->Pump();
    // Only what the click itself posts is counted, so anything posted while the menu was shown is
    // dropped first.
    owner.posted.clear();

    ClickAt(*menu, Centre(*menu, 2));
    // PostsFor collects the wParam of every post made for one row id. Exactly one code 2 for row
    // 2, nothing for row 1, and a closed menu make up the expected outcome.
    std::vector<unsigned> two = PostsFor(2);
    EXPECT_EQ(std::count(two.begin(), two.end(), 2u), 1);
    EXPECT_TRUE(PostsFor(1).empty());
    EXPECT_FALSE(IsOpen(*menu));
}

TEST_F(MenuTest, APressReleasedOutsideTheRowChoosesNothing) {
    auto menu = Make(MenuKind::Plain);
    menu->AddMenu(L"One", 1, L"");
    menu->AddMenu(L"Two", 2, L"");
    menu->ShowWindow(SW_SHOW);
    platform->Pump();
    HWND h = menu->GetSafeHwnd();
    // The pointer first moves onto row 1 so the press lands on a hovered row. Releasing it over
    // row 2 must neither choose row 2 nor close the menu.
    platform->MouseMove(h, Centre(*menu, 1));
    platform->MouseDown(h, Centre(*menu, 1));
    platform->MouseMove(h, Centre(*menu, 2));
    platform->MouseUp(h, Centre(*menu, 2));
    platform->Pump();
    for (const auto& p : owner.posted)
        EXPECT_NE(p.wParam, 2u) << "row " << p.id;
    EXPECT_TRUE(IsOpen(*menu));
}

struct CheckCase {
    const char* name;
    const wchar_t* group;
    // Three values are expected, each being the check the row had just before that click.
    std::vector<unsigned> posted;  // check before each of three clicks
    int finalCheck;
};

class MenuCheckTest : public MenuTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MenuCheckTest, PressingACheckableRowPostsItsCheckBeforeThePressAndKeepsTheMenu) {
    auto menu = Make(MenuKind::Plain);
    menu->AddMenu(L"Option", 4, L"");
    MenuItem* item = menu->GetItem(4);
    item->SetCheckable(1);
    item->SetGroupName(GetParam().group);
    menu->ShowWindow(SW_SHOW);
    platform->Pump();
    owner.posted.clear();
    for (int i = 0; i < 3; ++i)
        ClickAt(*menu, Centre(*menu, 4));
    EXPECT_EQ(PostsFor(4), GetParam().posted);
    EXPECT_EQ(item->GetCheck(), GetParam().finalCheck);
    EXPECT_TRUE(IsOpen(*menu));
}

// In a group, a checked row stays checked, so it posts 0, 1, 1. Without a group it toggles and
// posts 0, 1, 0. Both end checked after three clicks.
INSTANTIATE_TEST_SUITE_P(
    Groups, MenuCheckTest,
    ::testing::Values(CheckCase{"InAGroupStaysChecked", L"Menu Group", {0, 1, 1}, 1},
                      CheckCase{"WithoutAGroupToggles", L"", {0, 1, 0}, 1}),
    [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

TEST_F(MenuTest, EveryMoveOverAPlainRowPostsCodeElevenAndSeparatorsPostNothing) {
    auto menu = Make(MenuKind::Vekora);
    menu->AddMenu(L"One", 1, L"");
    menu->AddSeparator(9, L"");
    menu->AddMenu(L"Two", 2, L"");
    menu->ShowWindow(SW_SHOW);
    platform->Pump();
    owner.posted.clear();
    // The small offsets keep the pointer inside the 36-pixel-high row 1. The three moves must
    // still post code 11 three times, since repeats are not merged.
    CPoint c = Centre(*menu, 1);
    MoveOver(*menu, c);
    MoveOver(*menu, {c.x + 3, c.y});
    MoveOver(*menu, {c.x + 6, c.y + 1});
    EXPECT_EQ(PostsFor(1), (std::vector<unsigned>{11, 11, 11}));
    EXPECT_EQ(menu->GetItem(1)->GetState(), 1);
    // A separator neither posts nor takes the hover. Moving on to row 2 posts 11 for it and
    // returns row 1 to state 0.
    MoveOver(*menu, Centre(*menu, 9));
    EXPECT_TRUE(PostsFor(9).empty());
    MoveOver(*menu, Centre(*menu, 2));
    EXPECT_EQ(PostsFor(2), (std::vector<unsigned>{11}));
    EXPECT_EQ(menu->GetItem(1)->GetState(), 0) << "only the row under the pointer is hovered";
}

TEST_F(MenuTest, DisabledRowsIgnoreThePointer) {
    auto menu = Make(MenuKind::Plain);
    menu->AddMenu(L"One", 1, L"");
    menu->SetItemEnable(1, 0);
    menu->ShowWindow(SW_SHOW);
    platform->Pump();
    owner.posted.clear();
    // The pointer moves and then clicks over a disabled row. Neither posts anything, and the menu
    // stays open.
    MoveOver(*menu, Centre(*menu, 1));
    ClickAt(*menu, Centre(*menu, 1));
    EXPECT_TRUE(owner.posted.empty());
    EXPECT_TRUE(IsOpen(*menu));
}

// ---- Row states --------------------------------------------------------------------------------

TEST_F(MenuTest, SetCheckWorksOnEnabledCheckableRowsOnly) {
    // MenuItem objects built with a null first argument are checked on their own, without any menu
    // window. A non-checkable row refuses SetCheck: the call returns 0 and the check stays 0.
    MenuItem plain(nullptr, 1, CRect(0, 0, 100, 30), L"plain");
    EXPECT_EQ(plain.SetCheck(1), 0);
    EXPECT_EQ(plain.GetCheck(), 0);

    MenuItem box(nullptr, 2, CRect(0, 0, 100, 30), L"box");
    box.SetCheckable(1);
    // SetCheck returns the resulting check. A checked checkable row shows state 2, and an
    // unchecked one shows 0.
    EXPECT_EQ(box.SetCheck(1), 1);
    EXPECT_EQ(box.GetState(), 2);
    EXPECT_EQ(box.SetCheck(0), 0);
    EXPECT_EQ(box.GetState(), 0);

    box.SetCheck(1);
    // Once disabled, the row ignores SetCheck(0) and reports its check of 1 unchanged.
    box.SetControlEnabled(0);
    EXPECT_EQ(box.SetCheck(0), 1) << "a disabled row keeps its check";
    EXPECT_EQ(box.GetCheck(), 1);
}

struct EnableCase {
    const char* name;
    bool checkable;
    int check;
    int disabledState;
    int enabledState;
};

class MenuEnableTest : public MenuTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(MenuEnableTest, DisablingShowsTheGreyedCellAndEnablingTheCheck) {
    MenuItem item(nullptr, 1, CRect(0, 0, 100, 30), L"row");
    item.SetCheckable(GetParam().checkable ? 1 : 0);
    // SetControlCheck also sets the check on a non-checkable row. The table below shows that such
    // a check never reaches GetState.
    item.SetControlCheck(GetParam().check);
    item.SetControlEnabled(0);
    EXPECT_EQ(item.GetState(), GetParam().disabledState);
    item.SetControlEnabled(1);
    EXPECT_EQ(item.GetState(), GetParam().enabledState);
}

// States seen here are 0 normal, 2 checked, 3 disabled, and 7 disabled while checked. Only a
// checkable row that is checked keeps its check visible after disabling and re-enabling.
INSTANTIATE_TEST_SUITE_P(Kinds, MenuEnableTest,
                         ::testing::Values(EnableCase{"Plain", false, 0, 3, 0},
                                           EnableCase{"PlainChecked", false, 1, 3, 0},
                                           EnableCase{"Checkable", true, 0, 3, 0},
                                           EnableCase{"CheckableChecked", true, 1, 7, 2}),
                         [](const ::testing::TestParamInfo<EnableCase>& i) {
                             return std::string(i.param.name);
                         });

// ---- Closing -----------------------------------------------------------------------------------

struct CloseCase {
    const char* name;
    MenuKind kind;
    bool onOwner;  // click the owner window; else a point where no window of ours is
    // Whether IsOpen must be false after the click.
    bool closes;
};

class MenuCloseTest : public MenuTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MenuCloseTest, AClickElsewhereClosesAMenuWndButNotAVekoraMenu) {
    auto menu = Make(GetParam().kind, {1200, 200});
    menu->AddMenu(L"One", 1, L"");
    menu->ShowWindow(SW_SHOW);
    platform->Pump();
    // The menu must be the active window before the click, so the click elsewhere is what moves
    // activation away from it.
    ASSERT_EQ(platform->GetActiveWindow(), menu->GetSafeHwnd());
    if (GetParam().onOwner) {
        platform->Click(owner.GetSafeHwnd(), {400, 300});
    } else {
        // The press and release go in as raw screen input at (1700, 900), not as a click sent to
        // any window.
        platform->InputButton(1, true, {1700, 900});
        platform->InputButton(1, false, {1700, 900});
    }
    platform->Pump();
    // A Plain menu closes on either click and a Vekora menu stays open on both. In no case does
    // closing post a choice.
    EXPECT_EQ(IsOpen(*menu), !GetParam().closes);
    EXPECT_TRUE(owner.posted.empty()) << "closing chooses nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, MenuCloseTest,
    ::testing::Values(CloseCase{"MenuWndOnOwner", MenuKind::Plain, true, true},
                      CloseCase{"MenuWndOutside", MenuKind::Plain, false, true},
                      CloseCase{"VekoraOnOwner", MenuKind::Vekora, true, false},
                      CloseCase{"VekoraOutside", MenuKind::Vekora, false, false}),
    [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

TEST_F(MenuTest, AVekoraMenuClosesWhenTheApplicationClosesIt) {
    auto menu = Make(MenuKind::Vekora);
    menu->AddMenu(L"One", 1, L"");
    menu->ShowWindow(SW_SHOW);
    platform->Pump();
    // A Vekora menu ignores outside clicks, so it closes only through this explicit call.
    menu->CloseWindow();
    platform->Pump();
    EXPECT_FALSE(IsOpen(*menu));
}

// ---- GetItemScreenPoint ------------------------------------------------------------------------

TEST_F(MenuTest, GetItemScreenPointIsTheRowsTopRightOrThePointer) {
    auto owned = Make(MenuKind::Vekora, {300, 200});
    auto* menu = static_cast<VekoraMenuWnd*>(owned.get());
    menu->AddMenu(L"One", 1, L"");
    menu->AddMenu(L"Two", 2, L"");
    // Row 2's top is 12 + 36 = 48, and its right is 200 - 10 = 190 because Vekora rows sit 10 in.
    // The window origin (300, 200) is added to that corner.
    EXPECT_EQ(menu->GetItemScreenPoint(2), CPoint(300 + 190, 200 + 48));
    platform->InputPointerMotion({1234, 567});
    // An id with no row gives the current pointer position instead.
    EXPECT_EQ(menu->GetItemScreenPoint(77), CPoint(1234, 567));
}

TEST_F(MenuTest, ClearMenuControlsRemovesEveryRow) {
    auto owned = Make(MenuKind::Vekora);
    auto* menu = static_cast<VekoraMenuWnd*>(owned.get());
    menu->AddMenu(L"One", 1, L"");
    menu->AddMenu(L"Two", 2, L"");
    menu->ClearMenuControls();
    EXPECT_TRUE(menu->GetItems().empty());
    // With no rows left, the height is the top and bottom margins: 12 + 12.
    EXPECT_EQ(menu->GetWindowRect().Height(), 24) << "the two margins";
    menu->AddMenu(L"Three", 3, L"");
    // Layout starts over after clearing, so the next row sits right below the top margin again.
    EXPECT_EQ(menu->GetItem(3)->GetRect().top, 12);
}

// ---- Placement ---------------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    std::vector<CRect> screens;
    CPoint at;
    int rows;
    CPoint expected;  // top-left; the menu is 200 wide, 24 + 36 x rows high
};

class MenuPlaceTest : public MenuTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MenuPlaceTest, TheMenuOpensAtThePointInsideThatScreensWorkArea) {
    platform->SetScreenWorkAreas(GetParam().screens);
    auto menu = Make(MenuKind::Plain, GetParam().at);
    for (int i = 0; i < GetParam().rows; ++i)
        menu->AddMenu(L"Row", 10 + i, L"");
    // Worked example: 3 rows give 24 + 108 = 132.
    int height = 24 + 36 * GetParam().rows;
    EXPECT_EQ(menu->GetWindowRect(),
              CRect(GetParam().expected.x, GetParam().expected.y, GetParam().expected.x + 200,
                    GetParam().expected.y + height));
}

const std::vector<CRect> kOneScreen = {CRect(0, 0, 1920, 1080)};
// A second screen to the right, shorter, with a panel taking its top 30 pixels.
const std::vector<CRect> kTwoScreens = {CRect(0, 0, 1920, 1080), CRect(1920, 30, 3200, 1024)};

// Worked cases follow. At x 1850, 1850 + 200 passes 1920, so the menu opens left to 1650. At y
// 1000, 1000 + 132 passes 1080, so it opens up to 868. A point at y 10 above the second screen's
// panel is pushed down to 30. At x 1900, near the seam, the menu stays on the first screen at
// 1700. Forty rows, 1464 high, are pinned to top 0.
INSTANTIATE_TEST_SUITE_P(
    Points, MenuPlaceTest,
    ::testing::Values(
        PlaceCase{"Fits", kOneScreen, {100, 100}, 3, {100, 100}},
        PlaceCase{"RightEdgeOpensLeft", kOneScreen, {1850, 100}, 3, {1650, 100}},
        PlaceCase{"BottomOpensUp", kOneScreen, {100, 1000}, 3, {100, 1000 - 132}},
        PlaceCase{"CornerOpensLeftAndUp", kOneScreen, {1900, 1070}, 2, {1700, 1070 - 96}},
        PlaceCase{"SecondScreen", kTwoScreens, {2000, 100}, 3, {2000, 100}},
        PlaceCase{"SecondScreenRightEdge", kTwoScreens, {3150, 1000}, 3, {2950, 1000 - 132}},
        PlaceCase{"SecondScreenBelowItsPanel", kTwoScreens, {2500, 10}, 1, {2500, 30}},
        PlaceCase{"NearTheSeamStaysOnItsScreen", kTwoScreens, {1900, 100}, 1, {1700, 100}},
        PlaceCase{"TallerThanTheScreen", kOneScreen, {100, 500}, 40, {100, 0}}),
    [](const ::testing::TestParamInfo<PlaceCase>& i) { return std::string(i.param.name); });

TEST_F(MenuTest, APointOnNoScreenUsesTheScreenUnderThePointer) {
    platform->SetScreenWorkAreas(kTwoScreens);
    platform->InputPointerMotion({2500, 500});
    // The point (5000, 500) lies on no screen. The screen under the pointer at (2500, 500) is
    // used, so the menu ends at that screen's right edge of 3200.
    auto menu = Make(MenuKind::Plain, {5000, 500});
    menu->AddMenu(L"Row", 1, L"");
    CRect r = menu->GetWindowRect();
    EXPECT_EQ(r.right, 3200);
    EXPECT_GE(r.left, 1920);
}

TEST_F(MenuTest, ASubMenuWithoutRoomOnTheRightOpensLeftOfItsParent) {
    auto parentOwned = Make(MenuKind::Vekora, {1700, 100});
    auto* parent = static_cast<VekoraMenuWnd*>(parentOwned.get());
    parent->AddMenu(L"System Commands", 600, L"");
    parent->AddMenu(L"Multimedia", 601, L"");
    parent->ShowWindow(SW_SHOW);
    platform->Pump();
    CPoint p = parent->GetItemScreenPoint(601);
    // The parent spans 1700 to 1900, and row 601's corner gives p.x = 1890. The submenu asked for
    // x 1902 would pass 1920. Mirroring the 2-pixel gap puts its right edge at 1700 - 2 = 1698.
    auto sub = Make(MenuKind::Vekora, {p.x + 12, p.y});
    sub->AddMenu(L"Play", 630, L"");
    CRect from = parent->GetWindowRect();
    CRect r = sub->GetWindowRect();
    EXPECT_EQ(r.top, p.y);
    EXPECT_EQ(r.right, from.left - (p.x + 12 - from.right))
        << "mirrored: the same gap on the left side of the parent";
}

// Runs every MenuKindTest once for each kind in kKinds.
INSTANTIATE_TEST_SUITE_P(Kinds, MenuKindTest, ::testing::ValuesIn(kKinds), KindName);

}  // namespace
}  // namespace VKUI::test
