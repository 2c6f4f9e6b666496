// The toolkit under a window manager (openbox): how its windows describe themselves, focus
// coming back from another program, the manager's close and minimise, menus closing on a
// click anywhere else, moving through the manager, text input and the clipboard, and layered
// windows with and without a compositor. Screenshots land in VKUI_ARTIFACT_DIR.
#include <future>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include "E2eSupport.h"
#include "ForeignClient.h"

#include "vkui/core/ControlInspector.h"
#include "vkui/core/MControlFont.h"
#include "vkui/core/MDialog.h"
#include "vkui/core/MPopupWnd.h"
#include "vkui/core/MRender.h"
#include "vkui/core/Manager.h"

namespace VKUI {
namespace {

using e2e::PumpFor;
using e2e::PumpUntil;
using e2e::Xdo;

// Encodes each wchar_t as one, two or three UTF-8 bytes, which covers every code point below
// 0x10000. For example, ō (U+014D) is below 0x800, so it becomes 0xC5 0x8D: 0xC0 | (0x14D >> 6)
// and 0x80 | (0x14D & 0x3F).
std::string Utf8(const std::wstring& w) {
    std::string out;
    for (wchar_t c : w) {
        auto u = static_cast<std::uint32_t>(c);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// A coloured control that records keys and, while focused, typed text (it switches the input
// method on, as text fields do).
class Field : public MControlFont {
public:
    Field(MObject* parent, unsigned id, CRect rect, ARGB colour)
        : MControlFont(parent, id, rect), colour_(colour) {
        // Being a tab stop lets a click or Tab give this control the focus.
        SetTabStop(1);
    }
    void DrawControl(HDC& hdc, CRect clip) override { DrawThroughCache(hdc, clip); }
    void RenderControl(HDC& hdc, CRect) override { MRender::DrawColor(hdc, rect_, colour_); }
    int OnControlLButtonDown(unsigned, CPoint) override { return 1; }
    int OnControlKeyDown(unsigned vk, unsigned, unsigned) override {
        keys.push_back(vk);
        return 1;
    }
    // Turns the input method on for the dialog's window while this control has the focus and off
    // when it loses it. Before the control is added to a manager there is no window, so nothing is
    // switched.
    int SetControlFocus(int focus) override {
        focused_ = focus;
        if (manager_)
            Platform::Get().SetImeEnabled(manager_->GetPaintWnd(), focus != 0);
        return 0;
    }
    long OnWindowMessage(unsigned msg, unsigned wParam, long) override {
        // Characters are taken only while the control has the focus, and returning 1 marks the
        // message as handled.
        if (msg == WM_CHAR && focused_) {
            text += static_cast<wchar_t>(wParam);
            return 1;
        }
        return 0;
    }
    std::vector<unsigned> keys;
    std::wstring text;
    ARGB colour_;
};

class Dlg : public MDialog {
public:
    explicit Dlg(bool hideOnClose = false) : hideOnClose_(hideOnClose) {}
    void InitUI(CRect client) override {
        SetBackColor(RGB(236, 240, 244), RGB(90, 100, 120));
        field = new Field(this, 7, CRect(20, 40, client.Width() - 20, 80), 0xFF3070D0);
        manager_.AddControl(field);
    }
    // Each close request, for example from the window manager's alt+F4, is counted. Returning 1
    // lets the dialog close. With hideOnClose_ set, the window hides and 0 keeps it alive.
    int OnClose() override {
        ++closeRequests;
        if (!hideOnClose_)
            return 1;
        ShowWindow(SW_HIDE);  // what the main window does: it lives on in the tray
        return 0;
    }
    // The X window id of the dialog, which xdotool and the e2e helpers take.
    std::uint64_t Xid() const { return Platform::Get().NativeHandle(hwnd_); }
    Field* field = nullptr;
    int closeRequests = 0;
    bool hideOnClose_;
};

std::string IconFile(const std::string& dir) {
    // An icon file holding one 16 x 16 PNG, as the product's icon file does.
    auto dc = DC::CreateImage(16, 16, 0, 0);
    // A plain red 16 x 16 image that goes into the icon file.
    MRender::DrawColor(dc.get(), CRect(0, 0, 16, 16), 0xFFD03030);
    std::string png = dir + "/icon.png";
    MRender::SaveDCToFile(dc.get(), png);
    std::FILE* in = std::fopen(png.c_str(), "rb");
    std::vector<unsigned char> bytes;
    // Reads the PNG back byte by byte. If the file did not open, bytes stays empty.
    for (int c; in && (c = std::fgetc(in)) != EOF;)
        bytes.push_back(static_cast<unsigned char>(c));
    if (in)
        std::fclose(in);
    std::vector<unsigned char> ico = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0};
    // Appends v as four bytes, least significant first: 0x12345678 becomes 78 56 34 12.
    auto le32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            ico.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    le32(static_cast<std::uint32_t>(bytes.size()));
    le32(22);
    ico.insert(ico.end(), bytes.begin(), bytes.end());
    std::string path = dir + "/vekoradriver.ico";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(ico.data(), 1, ico.size(), out);
    std::fclose(out);
    return path;
}

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests need the X11 layer and a running window manager, since they rely on mapping,
        // focus, close and move requests that the manager handles.
        ASSERT_STREQ(Platform::Get().Name(), "x11") << "run through run_with_xvfb.sh --wm";
        ASSERT_TRUE(Platform::Get().HasWindowManager()) << "these tests need a window manager";
        // The icon, and later layer.png, are written to this folder, and SetSkinFolder lets the
        // toolkit find them there. mkdir -p succeeds if the folder already exists.
        skin = ::testing::TempDir() + "vkui_e2e_skin";
        ASSERT_EQ(std::system(("mkdir -p '" + skin + "'").c_str()), 0);
        IconFile(skin);
        Manager::SetSkinFolder(skin);
    }
    // Dispatches the events left over after the test's windows are destroyed, so they do not spill
    // into the next test.
    void TearDown() override { PumpFor(50); }

    // Shows a dialog and waits until the window manager has mapped, painted and focused it.
    void ShowAndFocus(Dlg& d) {
        d.ShowWindow(SW_SHOW);
        HWND h = d.GetSafeHwnd();
        ASSERT_TRUE(PumpUntil([&] { return Platform::Get().PaintCount(h) > 0; }, 3000));
        // --sync makes xdotool wait for the activation. The toolkit must then see the activation
        // itself through its own loop.
        Xdo("windowactivate --sync " + std::to_string(d.Xid()));
        ASSERT_TRUE(PumpUntil([&] { return Platform::Get().GetActiveWindow() == h; }, 3000));
    }
    std::string skin;
};

bool Contains(const std::vector<std::uint64_t>& list, std::uint64_t x) {
    return std::find(list.begin(), list.end(), x) != list.end();
}

TEST_F(DesktopTest, WindowsDescribeThemselvesToTheWindowManager) {
    Dlg main;
    // A title with non-ASCII characters, to check that the window manager receives proper UTF-8.
    const std::wstring title = L"模式 A · Vekora Control Hub";
    ASSERT_TRUE(main.Create(nullptr, title.c_str(), 0x96000000, 0, CRect(100, 100, 500, 300)));
    Dlg box;
    ASSERT_TRUE(
        box.Create(main.GetSafeHwnd(), L"Message", 0x96000000, 0, CRect(150, 150, 350, 250)));
    // Lets the window manager map the two windows before the popup is created.
    PumpFor(400);  // the window manager maps and focuses them
    MPopupWnd menu;
    ASSERT_TRUE(menu.Create(main.GetSafeHwnd(), L"", 0x96000000, 0, CRect(120, 120, 220, 200)));
    ASSERT_TRUE(
        PumpUntil([&] { return Platform::Get().PaintCount(menu.GetSafeHwnd()) > 0; }, 3000));
    e2e::Shot("desktop_windows");

    e2e::WindowFacts m = e2e::Describe(main.Xid());
    EXPECT_FALSE(m.overrideRedirect);
    EXPECT_EQ(m.netWmName, Utf8(title)) << "the title in UTF-8, not question marks";
    EXPECT_EQ(m.wmClassName, "vekora-control-hub");
    EXPECT_EQ(m.wmClass, "Vekora Control Hub");
    EXPECT_EQ(m.pid, static_cast<long>(getpid()));
    EXPECT_EQ(m.types, (std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"}));
    EXPECT_TRUE(m.motifNoDecorations) << "the skinned window draws its own title area";
    EXPECT_EQ(m.iconWidth, 16);
    // _NET_WM_ICON holds a width and a height followed by one value per pixel, so a 16 x 16 icon
    // needs 2 + 256 values.
    EXPECT_EQ(m.iconCardinals, 2u + 16 * 16);

    e2e::WindowFacts b = e2e::Describe(box.Xid());
    EXPECT_FALSE(b.overrideRedirect) << "the window manager can move, focus and list dialogs";
    // A dialog created with a parent is marked transient for that parent.
    EXPECT_EQ(b.transientFor, main.Xid());
    EXPECT_EQ(b.types, (std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"}));
    auto clients = e2e::ClientList();
    EXPECT_TRUE(Contains(clients, main.Xid()));
    EXPECT_TRUE(Contains(clients, box.Xid()));

    e2e::WindowFacts p = e2e::Describe(Platform::Get().NativeHandle(menu.GetSafeHwnd()));
    EXPECT_TRUE(p.overrideRedirect) << "menus stay where they are put";
    EXPECT_FALSE(Contains(clients, Platform::Get().NativeHandle(menu.GetSafeHwnd())));
}

TEST_F(DesktopTest, KeysArriveAfterSwitchingToAnotherProgramAndBack) {
    Dlg main;
    ASSERT_TRUE(main.Create(nullptr, L"focus", 0x96000000, 0, CRect(100, 100, 500, 300)));
    ShowAndFocus(main);
    // A window from another X client, so focus can leave this program entirely.
    e2e::ForeignWindow other(700, 100, 300, 200);
    PumpFor(200);
    ASSERT_EQ(Xdo("windowactivate --sync " + std::to_string(other.Id())), 0);
    // While the other program is active, none of this process's windows may report itself active.
    ASSERT_TRUE(PumpUntil([&] { return Platform::Get().GetActiveWindow() == nullptr; }, 3000))
        << "the other program has the focus";
    ASSERT_EQ(Xdo("windowactivate --sync " + std::to_string(main.Xid())), 0);
    ASSERT_TRUE(
        PumpUntil([&] { return Platform::Get().GetActiveWindow() == main.GetSafeHwnd(); }, 3000));
    e2e::Shot("desktop_focus_back");
    main.field->keys.clear();
    ASSERT_EQ(Xdo("key a"), 0);
    EXPECT_TRUE(PumpUntil([&] { return !main.field->keys.empty(); }, 3000))
        << "a key typed after coming back was lost";
    // Guarded so that a failed wait does not index an empty vector. Letter keys arrive as their
    // upper-case virtual key code.
    if (!main.field->keys.empty()) {
        EXPECT_EQ(main.field->keys[0], unsigned{'A'});
    }
}

TEST_F(DesktopTest, CloseFromTheWindowManagerHidesTheMainWindowAndClosesADialog) {
    Dlg main(true);
    ASSERT_TRUE(main.Create(nullptr, L"main", 0x96000000, 0, CRect(100, 100, 500, 300)));
    ShowAndFocus(main);
    e2e::Shot("desktop_close_before");
    // alt+F4 goes to the window manager, which asks the window to close. Dlg(true) hides the
    // window instead of closing it.
    ASSERT_EQ(Xdo("key alt+F4"), 0);
    ASSERT_TRUE(PumpUntil([&] { return main.closeRequests > 0; }, 3000));
    PumpFor(200);
    // The window still exists and is only unmapped. The X server must also report it as not
    // viewable.
    EXPECT_TRUE(Platform::Get().IsWindow(main.GetSafeHwnd())) << "the main window only hides";
    EXPECT_FALSE(main.IsWindowVisible());
    EXPECT_FALSE(e2e::Describe(main.Xid()).viewable);
    e2e::Shot("desktop_close_hidden");

    Dlg box;
    ASSERT_TRUE(box.Create(nullptr, L"box", 0x96000000, 0, CRect(150, 150, 400, 300)));
    ShowAndFocus(box);
    ASSERT_EQ(Xdo("key alt+F4"), 0);
    // A default Dlg returns 1 from OnClose, so it closes and its handle becomes null.
    EXPECT_TRUE(PumpUntil([&] { return box.GetSafeHwnd() == nullptr; }, 3000))
        << "a dialog that agrees closes";
}

TEST_F(DesktopTest, MinimiseIconifiesAndTheWindowManagerRestores) {
    Dlg main;
    ASSERT_TRUE(main.Create(nullptr, L"minimise", 0x96000000, 0, CRect(100, 100, 500, 300)));
    ShowAndFocus(main);
    main.OnMinimize();
    // ICCCM state 3 is IconicState. A withdrawn window would also leave the client list, which the
    // next check rules out.
    ASSERT_TRUE(PumpUntil([&] { return e2e::Describe(main.Xid()).wmState == 3; }, 3000))
        << "iconic, not withdrawn: wm state " << e2e::Describe(main.Xid()).wmState;
    EXPECT_TRUE(Contains(e2e::ClientList(), main.Xid())) << "still in the window list";
    EXPECT_EQ(main.IsIconic(), 1);
    e2e::Shot("desktop_minimised");
    std::uint64_t paints = Platform::Get().PaintCount(main.GetSafeHwnd());
    ASSERT_EQ(Xdo("windowactivate --sync " + std::to_string(main.Xid())), 0);
    // The window manager's activation has to de-iconify the window and cause a fresh paint.
    EXPECT_TRUE(PumpUntil([&] { return main.IsIconic() == 0; }, 3000));
    EXPECT_TRUE(
        PumpUntil([&] { return Platform::Get().PaintCount(main.GetSafeHwnd()) > paints; }, 3000));
    e2e::Shot("desktop_restored");
}

TEST_F(DesktopTest, MenuClosesOnAClickOnTheDesktopOrInAnotherProgram) {
    Dlg main;
    ASSERT_TRUE(main.Create(nullptr, L"menus", 0x96000000, 0, CRect(100, 100, 500, 300)));
    ShowAndFocus(main);
    e2e::ForeignWindow other(800, 450, 300, 200);
    PumpFor(200);
    struct Case {
        const char* where;
        int x, y;
    } cases[] = {{"desktop", 1200, 50}, {"another program", 950, 550}};
    for (const Case& c : cases) {
        // A new menu for each case. Once it has closed, its handle is null but the object is still
        // deleted here.
        auto* menu = new MPopupWnd;
        ASSERT_TRUE(
            menu->Create(main.GetSafeHwnd(), L"", 0x96000000, 0, CRect(150, 150, 260, 260)));
        ASSERT_TRUE(
            PumpUntil([&] { return Platform::Get().PaintCount(menu->GetSafeHwnd()) > 0; }, 3000));
        e2e::Shot(std::string("desktop_menu_open_") + (c.x > 1000 ? "1" : "2"));
        ASSERT_EQ(Xdo("mousemove " + std::to_string(c.x) + " " + std::to_string(c.y) +
                      " sleep 0.1 click 1"),
                  0);
        EXPECT_TRUE(PumpUntil([&] { return menu->GetSafeHwnd() == nullptr; }, 3000))
            << "menu still open after a click on the " << c.where;
        delete menu;
    }
}

TEST_F(DesktopTest, DraggingAnUncoveredSpotMovesTheWindowThroughTheWindowManager) {
    Dlg main;
    ASSERT_TRUE(main.Create(nullptr, L"drag", 0x96000000, 0, CRect(300, 300, 700, 500)));
    ShowAndFocus(main);
    CRect before = main.GetWindowRect();
    // Client (200, 150) is below the field, which ends at y 80, so the press lands on no control
    // and can start a move of the window.
    CPoint grab = main.ClientToScreen(CPoint(200, 150));  // below the field: nothing there
    std::string cmd = "mousemove " + std::to_string(grab.x) + " " + std::to_string(grab.y) +
                      " sleep 0.1 mousedown 1 sleep 0.1 mousemove " + std::to_string(grab.x + 30) +
                      " " + std::to_string(grab.y + 20) + " sleep 0.1 mousemove " +
                      std::to_string(grab.x + 60) + " " + std::to_string(grab.y + 40) +
                      " sleep 0.2 mouseup 1";
    // xdotool runs on another thread so this thread can keep pumping messages during the drag.
    // std::system alone would block the loop until the drag ended.
    std::future<int> drag = std::async(std::launch::async, [&] { return Xdo(cmd); });
    PumpUntil([&] { return drag.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
              5000);
    ASSERT_EQ(drag.get(), 0);
    // The pointer moved by 30 + 30 in x and 20 + 20 in y, so the window should end up 60 right and
    // 40 down.
    EXPECT_TRUE(PumpUntil([&] { return main.GetWindowRect().left == before.left + 60; }, 3000))
        << "window at " << main.GetWindowRect().left;
    e2e::Shot("desktop_dragged");
    e2e::WindowFacts f = e2e::Describe(main.Xid());
    EXPECT_EQ(f.rootX, main.GetWindowRect().left) << "the toolkit knows where the window is";
    EXPECT_EQ(f.rootY, main.GetWindowRect().top);
    EXPECT_EQ(main.GetWindowRect().top, before.top + 40);
}

// Reads the control tree from the inspection socket while the loop keeps serving.
std::string ReadTree(const std::string& path) {
    // The socket is read on another thread while this thread pumps messages, so the loop stays
    // free to write the tree. The read goes on until the peer closes the connection, and a failed
    // connect returns an empty string.
    std::future<std::string> doc = std::async(std::launch::async, [path] {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // snprintf cuts any path longer than sun_path, so the temporary path has to fit.
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        std::string out;
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            char buf[4096];
            for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
                out.append(buf, static_cast<std::size_t>(n));
        }
        close(fd);
        return out;
    });
    PumpUntil([&] { return doc.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
              3000);
    return doc.get();
}

// The screen rectangle the tree gives for a control id.
bool ScreenRectOf(const std::string& doc, unsigned id, CRect& r) {
    // The search needs the id followed by a comma, so id 7 does not match 70. Then it takes the
    // first "screen" key after that point.
    auto at = doc.find("{\"id\":" + std::to_string(id) + ",");
    if (at == std::string::npos)
        return false;
    auto screen = doc.find("\"screen\":", at);
    // sscanf needs the four keys in the order left, top, right, bottom with no spaces. The call
    // succeeds only if it reads all four.
    return screen != std::string::npos &&
           std::sscanf(doc.c_str() + screen,
                       "\"screen\":{\"left\":%d,\"top\":%d,\"right\":%d,\"bottom\":%d", &r.left,
                       &r.top, &r.right, &r.bottom) == 4;
}

TEST_F(DesktopTest, TestsClickControlsFoundThroughTheInspectionSocket) {
    std::string path = ::testing::TempDir() + "vkui_e2e_inspect";
    // The variable is set only around Create, so only this dialog opens the inspection socket.
    setenv("VEKORA_INSPECT", path.c_str(), 1);
    Dlg main;
    ASSERT_TRUE(main.Create(nullptr, L"inspected", 0x96000000, 0, CRect(230, 170, 630, 370)));
    unsetenv("VEKORA_INSPECT");
    ShowAndFocus(main);
    std::string doc = ReadTree(path);
    CRect field;
    ASSERT_TRUE(ScreenRectOf(doc, 7, field)) << doc;
    // The tree's screen rectangle must match the field's own rectangle mapped to the screen.
    EXPECT_EQ(field.TopLeft(), main.ClientToScreen(main.field->GetRect().TopLeft()));
    CPoint c = field.CenterPoint();
    ASSERT_EQ(Xdo("mousemove " + std::to_string(c.x) + " " + std::to_string(c.y) + " click 1"), 0);
    EXPECT_TRUE(PumpUntil([&] { return main.field->IsFocused() != 0; }, 3000));
    // Stops the inspector that Create started, so later tests do not find it running.
    ControlInspector::Stop();
}

// ---- Text input and the clipboard --------------------------------------------------------------

class TextTest : public DesktopTest {
protected:
    void FocusField(Dlg& d) {
        ShowAndFocus(d);
        // Client (40, 60) lies inside the field, which spans y 40..80.
        CPoint at = d.ClientToScreen(CPoint(40, 60));
        ASSERT_EQ(
            Xdo("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1"), 0);
        ASSERT_TRUE(PumpUntil([&] { return d.field->IsFocused() != 0; }, 3000));
    }
};

TEST_F(TextTest, TypedUnicodeArrivesAsCharacters) {
    Dlg d;
    ASSERT_TRUE(d.Create(nullptr, L"typing", 0x96000000, 0, CRect(100, 100, 500, 300)));
    e2e::KeysymBinding keys({"omacron", "U6A21", "U5F0F", "eacute"});
    FocusField(d);
    const std::wstring typed = L"Zhōng 模式 é!";
    ASSERT_EQ(Xdo("type --delay 40 '" + Utf8(typed) + "'"), 0);
    // text.size() counts wchar_t units, one for each typed character, so the wait ends once the
    // whole string has arrived.
    EXPECT_TRUE(PumpUntil([&] { return d.field->text.size() >= typed.size(); }, 5000));
    e2e::Shot("text_typed");
    EXPECT_EQ(Utf8(d.field->text), Utf8(typed));
}

TEST_F(TextTest, DeadKeysComposeWithTheNextLetter) {
    Dlg d;
    ASSERT_TRUE(d.Create(nullptr, L"compose", 0x96000000, 0, CRect(100, 100, 500, 300)));
    e2e::KeysymBinding keys({"dead_acute", "dead_diaeresis"});
    FocusField(d);
    ASSERT_EQ(Xdo("key --delay 60 dead_acute e dead_diaeresis u"), 0);
    // Four key presses must give two characters, each dead key combining with the letter after it.
    EXPECT_TRUE(PumpUntil([&] { return d.field->text.size() >= 2; }, 3000));
    EXPECT_EQ(Utf8(d.field->text), Utf8(L"éü"));
}

TEST_F(TextTest, PasteTakesTextAnotherProgramOwns) {
    // Reads the same text through both selections, each owned by another program.
    for (auto [name, which] : {std::pair{"CLIPBOARD", Platform::Selection::Clipboard},
                               std::pair{"PRIMARY", Platform::Selection::Primary}}) {
        const std::string text = "模式 A – copied elsewhere";
        e2e::SelectionOwner owner(name, text);
        ASSERT_TRUE(owner.Owning());
        bool done = false;
        std::wstring got;
        // The text arrives later through the callback, once the owner answers during the pumped
        // loop.
        Platform::Get().RequestClipboardText(which, [&](const std::wstring& t) {
            got = t;
            done = true;
        });
        EXPECT_TRUE(PumpUntil([&] { return done; }, 3000)) << name;
        EXPECT_EQ(Utf8(got), text) << name;
    }
}

TEST_F(TextTest, CopiedTextReachesAnotherProgramUntilItTakesTheClipboard) {
    const std::wstring text = L"导出 — profile “A”";
    Platform::Get().SetClipboardText(Platform::Selection::Clipboard, text);
    Platform::Get().SetClipboardText(Platform::Selection::Primary, L"primary text");
    for (auto [name, expected] :
         {std::pair{"CLIPBOARD", Utf8(text)}, std::pair{"PRIMARY", std::string("primary text")}}) {
        // The other program's read runs on a separate thread while this thread pumps messages,
        // because this process can only answer the selection request from its loop.
        std::future<std::string> read = std::async(
            std::launch::async, [n = std::string(name)] { return e2e::ReadSelection(n); });
        PumpUntil(
            [&] { return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            4000);
        EXPECT_EQ(read.get(), expected) << name;
    }
    // Another program copies: a paste now brings its text, not ours.
    e2e::SelectionOwner owner("CLIPBOARD", "theirs");
    bool done = false;
    std::wstring got;
    Platform::Get().RequestClipboardText(Platform::Selection::Clipboard,
                                         [&](const std::wstring& t) {
                                             got = t;
                                             done = true;
                                         });
    EXPECT_TRUE(PumpUntil([&] { return done; }, 3000));
    EXPECT_EQ(got, L"theirs");
}

// ---- Layered windows ---------------------------------------------------------------------------

// A layered dialog whose background picture is transparent around a rounded body, with a
// faint (alpha 0x40) band at the bottom.
class LayeredDlg : public MDialog {
public:
    // The dialog is made layered before its background picture is loaded from the skin folder.
    void InitUI(CRect) override {
        SetLayeredWindow(1);
        LoadBKImage(L"layer.png");
    }
};

TEST_F(DesktopTest, LayeredWindowCornersShowTheDesktop) {
    // The compositor mode comes from VKUI_EXPECT_COMPOSITOR. Without it, no compositor may be
    // running, so the test checks the plain, cut-out result.
    bool composited = std::getenv("VKUI_EXPECT_COMPOSITOR") != nullptr;
    if (composited)
        ASSERT_TRUE(PumpUntil([] { return e2e::CompositorRunning(); }, 5000));
    else
        ASSERT_FALSE(e2e::CompositorRunning());
    {
        // A 200 x 120 picture: an opaque body 200 x 100 with 30-pixel rounded corners, transparent
        // around it, and a band at x 60..140, y 104..120 with alpha 0x40.
        auto dc = DC::CreateImage(200, 120, 0, 0);
        MRender::DrawRoundRectange(dc.get(), 0, 0, 200, 100, 30, 0xFFE0A020, 1, true);
        MRender::DrawColor(dc.get(), CRect(60, 104, 140, 120), 0x40FFFFFF);
        ASSERT_TRUE(MRender::SaveDCToFile(dc.get(), skin + "/layer.png"));
    }
    e2e::PaintRoot(0x3366AA);
    LayeredDlg d;
    ASSERT_TRUE(d.Create(nullptr, L"layered", 0x96000000, 0, CRect(400, 300, 600, 420)));
    d.ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return Platform::Get().PaintCount(d.GetSafeHwnd()) > 0; }, 3000));
    PumpFor(500);
    std::string shot = e2e::Shot(composited ? "layered_composited" : "layered_plain");
    // Client (1, 1) lies in the transparent rounded corner, (100, 50) in the opaque body and (100,
    // 112) in the faint band.
    CPoint corner = d.ClientToScreen(CPoint(1, 1)), body = d.ClientToScreen(CPoint(100, 50)),
           faint = d.ClientToScreen(CPoint(100, 112));
    // The desktop as the screen shows it (a compositor paints its own root background).
    std::uint32_t desktop = e2e::PngPixel(shot, 1270, 790);
    EXPECT_NE(desktop, 0u);
    EXPECT_TRUE(e2e::Close(e2e::PngPixel(shot, corner.x, corner.y), desktop))
        << "corner shows " << std::hex << e2e::PngPixel(shot, corner.x, corner.y)
        << ", the desktop " << desktop;
    EXPECT_TRUE(e2e::Close(e2e::PngPixel(shot, body.x, body.y), 0xE0A020))
        << "body shows " << std::hex << e2e::PngPixel(shot, body.x, body.y);
    std::uint32_t band = e2e::PngPixel(shot, faint.x, faint.y);
    // With a compositor the band blends with the desktop, so it differs from the desktop but is
    // not black. Without one, the part with alpha below full is cut away and shows the desktop.
    if (composited)
        EXPECT_TRUE(!e2e::Close(band, desktop) && band != 0) << "blended: " << std::hex << band;
    else
        EXPECT_TRUE(e2e::Close(band, desktop)) << "cut out: " << std::hex << band;
}

}  // namespace
}  // namespace VKUI
