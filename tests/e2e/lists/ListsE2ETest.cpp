// Popup menus and the list rename on X11, driven with xdotool as a user would: the screens'
// work areas come from the server, a menu opened in the corner stays on the screen, the
// keyboard reaches the menu and the rename window (override-redirect windows), a click on the
// owner closes a MenuWnd, and a name typed into the rename field is stored.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "vkui/controls/MenuWnd.h"
#include "vkui/controls/UserLightListBox.h"
#include "vkui/core/MDialog.h"
#include "vkui/platform/Platform.h"

namespace VKUI {
namespace {

// The message id given to MenuWnd::Create in the menu tests; Owner records only posts that carry
// it.
constexpr unsigned kMessage = 7643;

// The owner window used by every test. It keeps the posts and notifications that reach it, so each
// test can check them after the X events have been dispatched.
class Owner : public MDialog {
public:
    void InitUI(CRect) override { SetBackColor(RGB(240, 240, 240), RGB(60, 60, 60)); }
    // The parameters are recorded before the base handling, so the window still reacts to the
    // message as usual.
    long OnWindowMessage(unsigned msg, WPARAM w, LPARAM l) override {
        if (msg == kMessage)
            posted.push_back({static_cast<unsigned>(w), static_cast<unsigned>(l)});
        return MDialog::OnWindowMessage(msg, w, l);
    }
    long OnMessage(unsigned id, unsigned code, unsigned w, long l) override {
        notes.push_back({id, code, w, l});
        return 0;
    }
    struct Post {
        unsigned wParam, id;
    };
    struct Note {
        unsigned id, code, wParam;
        long lParam;
    };
    std::vector<Post> posted;
    std::vector<Note> notes;
};

// Dispatches every queued platform message, then asks pred, repeating every 5 ms until ms
// milliseconds pass. pred is asked once more after the deadline, so a condition met during the
// last sleep still counts. With a predicate that is always false, it just pumps for ms
// milliseconds.
template <typename Pred>
bool PumpUntil(Pred pred, int ms) {
    Platform& p = Platform::Get();
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (p.PeekMessageW(msg))
            p.DispatchMessageW(msg);
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

void Xdotool(const std::string& args) {
    std::string cmd = "xdotool " + args;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// Grabs the root window with ImageMagick's import. The file goes to VKUI_ARTIFACT_DIR, or to the
// current directory when that is unset or empty. A failed grab is ignored, and only a success is
// printed.
void Screenshot(const std::string& name) {
    const char* dir = std::getenv("VKUI_ARTIFACT_DIR");
    std::string shot = std::string(dir && *dir ? dir : ".") + "/" + name;
    std::string grab = "import -display \"$DISPLAY\" -window root '" + shot + "'";
    if (std::system(grab.c_str()) == 0)
        std::printf("screenshot: %s\n", shot.c_str());
}

class ListsX11 : public ::testing::Test {
protected:
    // The owner is shown and waited on until it has painted once, so it is on screen before any
    // xdotool input is sent.
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through run_with_xvfb.sh";
        ASSERT_STREQ(Platform::Get().Name(), "x11");
        ASSERT_TRUE(owner.Create(nullptr, L"Lists e2e", 0x96000000, 0, CRect(100, 100, 500, 400)));
        owner.ShowWindow(SW_SHOW);
        HWND h = owner.GetSafeHwnd();
        ASSERT_TRUE(PumpUntil([&] { return Platform::Get().PaintCount(h) > 0; }, 3000));
    }
    void TearDown() override { owner.DestroyWindow(); }
    Owner owner;
};

TEST_F(ListsX11, TheServersScreenIsTheWorkArea) {
    std::vector<CRect> areas = Platform::Get().GetScreenWorkAreas();
    ASSERT_FALSE(areas.empty());
    // run_with_xvfb.sh starts one 1280 x 800 screen.
    EXPECT_EQ(areas.front(), CRect(0, 0, 1280, 800));
}

TEST_F(ListsX11, AMenuInTheCornerStaysOnScreenAndTheKeyboardChoosesARow) {
    MenuWnd menu(&owner);
    // Dressed as the application dresses its menus.
    ASSERT_EQ(menu.Create(owner.GetSafeHwnd(), CPoint(1250, 780), kMessage, L"img_menu_bkg.png", 30,
                          200, 1),
              1);
    menu.SetTextColor(0xFFFFFFFF, 0xFF646464);
    menu.SetRowHoverImage(L"img_menu_rowhover.png", 1);
    menu.AddMenu(L"Profile A", 1, L"");
    menu.AddMenu(L"Profile B", 2, L"");
    menu.AddMenu(L"Profile C", 3, L"");
    menu.ShowWindow(SW_SHOW);
    HWND h = menu.GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return Platform::Get().PaintCount(h) > 0; }, 3000));
    CRect r = menu.GetWindowRect();
    // The 200-pixel-wide menu asked for at (1250, 780) must end at that point, because opening
    // rightwards would reach x 1450, past the 1280-wide screen.
    EXPECT_EQ(r, CRect(1050, 780 - r.Height(), 1250, 780)) << "opened to the left and upwards";
    Xdotool("key Down key Down");
    // The wait's result is ignored; the next 100 ms of pumping lets the highlight paint before the
    // screenshot.
    PumpUntil([&] { return menu.GetItem(2)->IsHighlighted(); }, 3000);
    PumpUntil([] { return false; }, 100);
    Screenshot("lists_e2e_menu.png");
    Xdotool("key Return");
    // Return must both post kMessage to the owner and destroy the menu window.
    ASSERT_TRUE(PumpUntil([&] { return !owner.posted.empty() && !menu.GetSafeHwnd(); }, 5000))
        << "the keys never reached the menu";
    EXPECT_EQ(owner.posted.back().wParam, 2u);
    EXPECT_EQ(owner.posted.back().id, 2u);
}

TEST_F(ListsX11, AClickOnTheOwnerClosesAMenuWnd) {
    MenuWnd menu(&owner);
    ASSERT_EQ(menu.Create(owner.GetSafeHwnd(), CPoint(600, 200), kMessage, L"", 30, 200, 1), 1);
    menu.AddMenu(L"English", 1033, L"");
    menu.ShowWindow(SW_SHOW);
    HWND h = menu.GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return Platform::Get().PaintCount(h) > 0; }, 3000));
    // Screen point (300, 300) lies inside the owner's rectangle, 100..500 by 100..400, and away
    // from the menu opened at (600, 200).
    Xdotool("mousemove 300 300 sleep 0.1 click 1");
    EXPECT_TRUE(PumpUntil([&] { return !menu.GetSafeHwnd(); }, 5000));
    for (const auto& p : owner.posted)
        EXPECT_NE(p.wParam, 2u) << "closing chose nothing";
}

TEST_F(ListsX11, ATypedNameIsStoredAfterADoubleClickRename) {
    // The list has id 40 and the rectangle 20,20 to 220,128 in owner client coordinates. The
    // repaint and the 200 ms pump let it draw before the click.
    auto* list = new UserLightListBox(&owner, 40, CRect(20, 20, 220, 128));
    owner.GetPaintManager().AddControl(list);
    list->AddString(L"Morning", 1L, L"");
    list->AddString(L"Evening", 2L, L"");
    owner.InvalidateRect(nullptr, 1);
    PumpUntil([] { return false; }, 200);
    // The target is x 100, y 20 + 36 + 18 = 74 in client coordinates, which lies inside the list.
    // It is converted to screen coordinates for xdotool, and the test expects it to hit row index
    // 1.
    CPoint row = owner.ClientToScreen(CPoint(100, 20 + 36 + 18));
    std::string at = std::to_string(row.x) + " " + std::to_string(row.y);
    Xdotool("mousemove " + at + " sleep 0.1 click --repeat 2 --delay 80 1");
    ASSERT_TRUE(PumpUntil([&] { return list->GetEditIndex() == 1; }, 5000)) << "no rename";
    // The editor must hold focus, or the typed keys would go elsewhere.
    ASSERT_EQ(owner.GetPaintManager().GetFocusControl(), list->GetEditWindow());
    Xdotool("type --delay 30 Lake");
    ASSERT_TRUE(PumpUntil([&] { return list->GetEditWindow()->GetEditText() == L"Lake"; }, 5000))
        << "typed text never arrived";
    Screenshot("lists_e2e_rename.png");
    Xdotool("key Return");
    ASSERT_TRUE(PumpUntil([&] { return list->GetEditIndex() == -1; }, 5000));
    EXPECT_EQ(list->GetItemText(1), L"Lake");
    // Exactly one notification with id 40, code 29 and lParam 1 must have reached the owner.
    int renames = 0;
    for (const auto& n : owner.notes)
        renames += n.id == 40 && n.code == 29 && n.lParam == 1;
    EXPECT_EQ(renames, 1);
}

}  // namespace
}  // namespace VKUI
