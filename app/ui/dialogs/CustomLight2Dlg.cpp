/*
 * A popup colour picker with a colour wheel, a palette bar and a turn-off button. Open places it
 * inside the screen's work area and shows it. InitUI lays out the controls, and OnMessage turns
 * their notifications into a colour that Post sends to the owner window as kColourMessage, with
 * the colour in wParam. Escape destroys the popup, and the destructor destroys it too if it is
 * still open.
 */
#include "app/ui/dialogs/CustomLight2Dlg.h"

#include <algorithm>

#include "app/features/text/LocalText.h"
#include "vkui/controls/CirclePalette.h"
#include "vkui/controls/MPaletteBar2.h"
#include "vkui/core/MControlFont.h"
#include "vkui/platform/Platform.h"

namespace vekora {

namespace {
// The wheel is a square this many pixels wide, centred horizontally, and its top sits at the same
// offset s as its left.
constexpr int kWheelSize = 162;
constexpr int kTurnOffTextId = 93;
}  // namespace

CustomLight2Dlg::CustomLight2Dlg() {
    SetWindowKind(VKUI::WindowKind::Popup);
}

CustomLight2Dlg::~CustomLight2Dlg() {
    if (IsOpen())
        DestroyOwnWindow();
}

bool CustomLight2Dlg::IsOpen() const {
    // Needs both a handle and the platform still knowing that handle, so a popup already destroyed
    // reads as closed.
    return GetSafeHwnd() && VKUI::Platform::Get().IsWindow(GetSafeHwnd());
}

bool CustomLight2Dlg::Open(VKUI::HWND owner, VKUI::CPoint screen) {
    owner_ = owner;
    // Kept inside the work area of the screen: a picker opened near the right or bottom edge
    // moves in rather than being cut off.
    const VKUI::CRect area = VKUI::Platform::Get().GetWorkArea();
    // The inner min pulls the left edge in from the right side, and the outer max then wins if the
    // popup is wider than the area. For example, with an area from 0 to 1920 and a picker 200
    // wide, x = 1900 becomes 1720.
    const int left = std::max<int>(area.left, std::min<int>(screen.x, area.right - kWidth));
    const int top = std::max<int>(area.top, std::min<int>(screen.y, area.bottom - kHeight));
    if (!Create(owner, L"CustomLight2Dlg", VKUI::WS_POPUP | VKUI::WS_CLIPSIBLINGS, 0,
                VKUI::CRect(left, top, left + kWidth, top + kHeight)))
        return false;
    ShowWindow(VKUI::SW_SHOW);
    return true;
}

// Near-pure reds snap to pure red. For example, (253, 40, 10) becomes (255, 0, 0), while (250, 40,
// 10) is returned unchanged.
VKUI::COLORREF CustomLight2Dlg::BarColourFor(VKUI::COLORREF picked) {
    const unsigned r = VKUI::GetRValue(picked);
    const unsigned g = VKUI::GetGValue(picked);
    const unsigned b = VKUI::GetBValue(picked);
    if (r >= 252 && g < 100 && b < 100)
        return VKUI::RGB(255, 0, 0);
    return picked;
}

void CustomLight2Dlg::InitUI(VKUI::CRect client) {
    LoadBKImage(L"img_menubkg_customlight.png");
    SetBackMode(1, 20);
    SetLayeredWindow(1);
    const int w = client.Width();
    const int h = client.Height();
    // For example, a client 200 wide gives s = 19, so the wheel spans 19 to 181 and the bar sits 8
    // pixels below it, from 189 to 219.
    const int s = (w - kWheelSize) / 2;
    if (auto* wheel = dynamic_cast<VKUI::CirclePalette*>(
            CreateControl(L"CirclePalette", kWheel,
                          VKUI::CRect(s, s, s + kWheelSize, s + kWheelSize), L"", 1, 1)))
        wheel->SetImage(L"img_circlepalette.png", 1);
    if (auto* bar = dynamic_cast<VKUI::MPaletteBar2*>(CreateControl(
            L"MPaletteBar2", kBar, VKUI::CRect(s, s + 170, s + kWheelSize, s + 200), L"", 1, 1)))
        bar->SetSelectColor(BarColourFor(VKUI::RGB(255, 0, 0)));
    // The transparent area keyed on pure blue has no rectangle: it only exists.
    CreateArea(L"CArea", kArea, VKUI::CRect(), L"", 1, 1);
    const int bw = 120;
    if (auto* off = dynamic_cast<VKUI::MControlFont*>(CreateControl(
            L"MButton", kTurnOff, VKUI::CRect((w - bw) / 2, h - 50, (w - bw) / 2 + bw, h - 14),
            GetLocalText(kTurnOffTextId).c_str(), 1, 1))) {
        off->SetImage(L"img_button.png", 4);
        off->SetTextColor(0xFFFFFFFF);
    }
}

long CustomLight2Dlg::OnMessage(unsigned id, unsigned code, unsigned, long lParam) {
    if (id == kWheel && code == VKUI::CirclePalette::kNotifyColour) {
        const auto picked = static_cast<VKUI::COLORREF>(lParam);
        if (auto* bar = dynamic_cast<VKUI::MPaletteBar2*>(GetControl(kBar)))
            bar->SetSelectColor(BarColourFor(picked));
        // The owner gets the wheel's colour as picked, not the snapped value shown on the bar.
        Post(picked);
    } else if (id == kBar && code == VKUI::MPaletteBar2::kNotifyPicked) {
        if (auto* bar = dynamic_cast<VKUI::MPaletteBar2*>(GetControl(kBar)))
            Post(bar->GetSelectColor());
    } else if (id == kTurnOff && code == 2) {
        // Turning the light off posts the colour value 0.
        Post(0);
    }
    return 0;
}

int CustomLight2Dlg::OnKeyDown(unsigned vk, unsigned, unsigned) {
    if (vk == VKUI::VK_ESCAPE) {
        // Escape closes the popup without posting any colour.
        DestroyOwnWindow();
        return 1;
    }
    return 0;
}

void CustomLight2Dlg::Post(VKUI::COLORREF colour) {
    // PostMessageW queues the message and does not wait for it. Without an owner, the colour is
    // dropped.
    if (owner_)
        VKUI::Platform::Get().PostMessageW(owner_, kColourMessage, colour, 0);
}

}  // namespace vekora
