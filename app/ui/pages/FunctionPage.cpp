/*
 * Runs the function page: it builds the page's panel from kPanel and turns switch clicks into
 * requests to the core. AfterCreate gives the five switches their off and on images, turns on the
 * hidden game-mode master switch and centres the title. OnControl posts the autorun or lock change
 * that the clicked switch asks for. ShowLocks and ShowAutorun then set the switches from what the
 * core reported, so the switches end up showing the core's answer rather than the click.
 */
#include "app/ui/pages/FunctionPage.h"

#include "app/core/AppCore.h"
#include "vkui/controls/CSwitchButton.h"
#include "vkui/controls/MText.h"
#include "vkui/core/MDialog.h"
#include "vkui/core/MRender.h"

namespace vekora {

namespace {

using VKUI::CRect;

constexpr unsigned kAutorunSwitch = 69;
constexpr unsigned kGameModeSwitch = 71;
constexpr unsigned kWindowsKeySwitch = 73;
constexpr unsigned kAltTabSwitch = 75;
constexpr unsigned kAltF4Switch = 77;
constexpr unsigned kTitle = 67;

// The "Game Mode" row (70, 71) is the locks' master switch: always on and never shown, so it
// has no rectangle.
const ControlRow kPanel[] = {
    {65, L"MPicture", true, L"img_configtop_bkg.png", 1, 0, CRect(930, 115, 1122, 156)},
    {66, L"MPicture", true, L"img_configcenter_bkg.png", 1, 0, CRect(930, 166, 1122, 608)},
    {kTitle, L"MText", true, nullptr, 1, 590, CRect(940, 115, 1132, 156)},
    {68, L"MText", true, nullptr, 1, 595, CRect(940, 195, 1085, 225)},
    {kAutorunSwitch, L"CSwitchButton", false, nullptr, 1, 0, CRect(1085, 195, 1120, 225)},
    {70, L"MText", true, nullptr, 1, 596, CRect()},
    {kGameModeSwitch, L"CSwitchButton", false, nullptr, 1, 0, CRect()},
    {72, L"MText", true, nullptr, 1, 591, CRect(940, 255, 1060, 285)},
    {kWindowsKeySwitch, L"CSwitchButton", false, nullptr, 1, 0, CRect(1085, 255, 1120, 285)},
    {74, L"MText", true, nullptr, 1, 592, CRect(940, 290, 1060, 320)},
    {kAltTabSwitch, L"CSwitchButton", false, nullptr, 1, 0, CRect(1085, 290, 1120, 320)},
    {76, L"MText", true, nullptr, 1, 593, CRect(940, 325, 1060, 355)},
    {kAltF4Switch, L"CSwitchButton", false, nullptr, 1, 0, CRect(1085, 325, 1120, 355)},
};

}  // namespace

// The host creates the page's controls from these rows; the master switch row has an empty
// rectangle, so it takes no space.
std::span<const ControlRow> FunctionPage::Panel() const {
    return kPanel;
}

void FunctionPage::AfterCreate() {
    VKUI::MDialog& dialog = host_.Dialog();
    for (unsigned id :
         {kAutorunSwitch, kGameModeSwitch, kWindowsKeySwitch, kAltTabSwitch, kAltF4Switch}) {
        // A control that is missing or has another type is skipped, so one absent switch does not
        // stop the others from getting their images.
        if (auto* sw = dynamic_cast<VKUI::CSwitchButton*>(dialog.GetControl(id)))
            sw->SetImage(L"img_button_off.png", L"img_button_on.png", 1);
    }
    // No other code in this file sets the master switch, so it stays on from here on.
    SetSwitch(kGameModeSwitch, true);
    if (auto* title = dynamic_cast<VKUI::MText*>(dialog.GetControl(kTitle)))
        title->SetAlignment(VKUI::DT_CENTER, VKUI::DT_VCENTER);
}

bool FunctionPage::OnControl(unsigned id, unsigned code, unsigned, long lParam) {
    // Only code 2 is handled. The switch's new state is taken from lParam, where any non-zero
    // value means on.
    if (code != 2)
        return false;
    const bool on = lParam != 0;
    switch (id) {
        case kAutorunSwitch:
            // The lambda captures `on` by value, because the change runs later on the core's side,
            // after this notification has returned.
            host_.PostChange([on](AppCore& core) { return core.SetAutorun(on); });
            return true;
        case kWindowsKeySwitch:
            host_.PostChange(
                [on](AppCore& core) { return core.SetLock(LockKind::WindowsKey, on); });
            return true;
        case kAltTabSwitch:
            host_.PostChange([on](AppCore& core) { return core.SetLock(LockKind::AltTab, on); });
            return true;
        case kAltF4Switch:
            host_.PostChange([on](AppCore& core) { return core.SetLock(LockKind::AltF4, on); });
            return true;
        // The game-mode switch falls through to here: it has no handler, so its notifications are
        // reported as unhandled.
        default:
            return false;
    }
}

// Only the three visible lock switches are set; the master switch keeps the state AfterCreate gave
// it.
void FunctionPage::ShowLocks(GameModeSwitches locks) {
    SetSwitch(kWindowsKeySwitch, locks.windowsKey);
    SetSwitch(kAltTabSwitch, locks.altTab);
    SetSwitch(kAltF4Switch, locks.altF4);
}

void FunctionPage::ShowAutorun(bool on) {
    SetSwitch(kAutorunSwitch, on);
}

void FunctionPage::SetSwitch(unsigned id, bool on) {
    // A missing control is skipped silently, so calls made before the panel exists do nothing.
    if (auto* sw = dynamic_cast<VKUI::CSwitchButton*>(host_.Dialog().GetControl(id)))
        sw->SetCheck(on ? 1 : 0);
}

}  // namespace vekora
