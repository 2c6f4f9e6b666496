/*
 * Sets up the menu tests: each test writes an 80 x 80 solid background picture, then creates an
 * 800 x 600 owner and shows it. Make creates a menu of either kind over that owner, set to post
 * kMenuMessage to it. The input helpers send pointer and key events to the backend and then pump
 * it so the menu handles them at once. PostsFor reads back what the owner recorded from those
 * posts.
 */
#include "MenuFixture.h"

namespace VKUI::test {

void MenuTest::SetUp() {
    UiTest::SetUp();
    WritePng("menu_bkg.png", 80, 80, 0xFF303030);
    ASSERT_TRUE(owner.CreateAt(800, 600));
    owner.ShowWindow(SW_SHOW);
    platform->Pump();
}

// The owner window is destroyed before the base teardown runs.
void MenuTest::TearDown() {
    owner.DestroyWindow();
    UiTest::TearDown();
}

// The plain kind makes a MenuWnd and any other kind makes a VekoraMenuWnd. A Create that does not
// return 1 records a failure, but the menu is still returned.
std::unique_ptr<MenuBase> MenuTest::Make(MenuKind kind, CPoint at, int width) {
    std::unique_ptr<MenuBase> menu;
    if (kind == MenuKind::Plain)
        menu = std::make_unique<MenuWnd>(&owner);
    else
        menu = std::make_unique<VekoraMenuWnd>(&owner);
    EXPECT_EQ(menu->Create(owner.GetSafeHwnd(), at, kMenuMessage, L"menu_bkg.png", 30, width, 1),
              1);
    return menu;
}

// The strip is frameWidth times the colour count wide, and frame i covers x from i*frameWidth to
// (i+1)*frameWidth; three colours at 16 wide make a 48-pixel strip.
void MenuTest::WriteStrip(const std::string& name, int frameWidth, int height,
                          const std::vector<ARGB>& colours) {
    int n = static_cast<int>(colours.size());
    auto dc = DC::CreateImage(frameWidth * n, height, 0, 0);
    for (int i = 0; i < n; ++i)
        MRender::DrawColor(dc.get(), CRect(i * frameWidth, 0, (i + 1) * frameWidth, height),
                           colours[i]);
    ASSERT_TRUE(MRender::SaveDCToFile(dc.get(), skinDir + name));
}

void MenuTest::MoveOver(MenuBase& menu, CPoint p) {
    platform->MouseMove(menu.GetSafeHwnd(), p);
    platform->Pump();
}

// The press and the release are pumped separately, and the clock then moves on 1000 before any
// later input.
void MenuTest::ClickAt(MenuBase& menu, CPoint p) {
    HWND h = menu.GetSafeHwnd();
    platform->MouseMove(h, p);
    platform->MouseDown(h, p);
    platform->Pump();
    platform->MouseUp(h, p);
    platform->Pump();
    platform->AdvanceTime(1000);
}

void MenuTest::Key(unsigned vk) {
    platform->KeyDown(vk);
    platform->KeyUp(vk);
    platform->Pump();
}

// A missing row records a failure and gives (0, 0) instead of reading through a null item.
CPoint MenuTest::Centre(MenuBase& menu, unsigned id) {
    MenuItem* item = menu.GetItem(id);
    EXPECT_NE(item, nullptr) << "row " << id;
    return item ? item->GetRect().CenterPoint() : CPoint();
}

// Matches on the recorded id (the lParam of the post) and returns the wParams in the order they
// were posted.
std::vector<unsigned> MenuTest::PostsFor(unsigned id) const {
    std::vector<unsigned> out;
    for (const auto& p : owner.posted)
        if (p.id == id)
            out.push_back(p.wParam);
    return out;
}

}  // namespace VKUI::test
