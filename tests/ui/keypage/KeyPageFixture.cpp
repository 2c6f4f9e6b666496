/*
 * Connects a host dialog to a KeyPage under test and gives the fixture its input helpers.
 * HostDialog passes private window messages and control notifications to the page, and closes the
 * page's menus when the dialog itself is clicked. SetUp builds the core harness, the host, a
 * keyboard view filled for K61SE, and then the page over the host. TearDown releases them in
 * reverse. The page's actions only queue intents on the host until RunIntents applies them to the
 * core.
 */
#include "KeyPageFixture.h"

#include "app/ui/KeyboardViewSink.h"
#include "app/ui/MainControls.h"

namespace vekora::testing {

long HostDialog::OnWindowMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam) {
    // The page sees only messages from WM_USER (1024) up to below WM_APP (0x8000). A message it
    // handles returns 0 and skips the dialog's own handling.
    if (page && msg >= 1024 && msg < 0x8000 && page->OnPrivateMessage(msg, wParam, lParam))
        return 0;
    return TestDialog::OnWindowMessage(msg, wParam, lParam);
}

long HostDialog::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    // The dialog handles the notification first, and then the page sees it too.
    TestDialog::OnMessage(id, code, wParam, lParam);
    if (page)
        page->OnControl(id, code, wParam, lParam);
    return 0;
}

int HostDialog::OnLButtonDown(unsigned, VKUI::CPoint) {
    if (page)
        page->CloseMenus();
    return 0;
}

void KeyPageTest::SetUp() {
    UiTest::SetUp();
    core = std::make_unique<CoreHarness>();
    core->UseModel(DeviceModel::K61SE, 1);
    ASSERT_TRUE(host.CreateAt(kMainWidth, kMainHeight));
    host.ShowWindow(VKUI::SW_SHOW);
    host.keyboard = dynamic_cast<VKUI::VekoraKeyboardCtrl*>(
        host.CreateControl(L"VekoraKeyboardCtrl", ctl::kKeyboard, VKUI::CRect(), L"", 1, 1));
    ASSERT_NE(host.keyboard, nullptr);
    ASSERT_TRUE(FillKeyboardView(DeviceModel::K61SE, *host.keyboard));
    host.state.model = DeviceModel::K61SE;
    page = std::make_unique<KeyPage>(host);
    host.page = page.get();
    page->Create();
    page->Enter();
    platform->Pump();
}

void KeyPageTest::TearDown() {
    // host.page is cleared before the page is destroyed, so the host never passes a message to a
    // freed page.
    host.page = nullptr;
    page.reset();
    core.reset();
    UiTest::TearDown();
}

void KeyPageTest::RunIntents() {
    std::vector<PageHost::Intent> intents;
    // The list is swapped out first, so intents queued while these run go to the host's empty list
    // instead of the one being iterated.
    intents.swap(host.intents);
    for (auto& intent : intents)
        intent(*core->core);
    page->ShowMacros(core->core->Macros());
    platform->Pump();
}

unsigned long KeyPageTest::KeyCode(const wchar_t* name) const {
    for (VKUI::KEY_INFO* item : host.keyboard->GetKeyItems())
        if (item->name == name)
            return item->keyCode;
    // The failure is non-fatal. The test goes on with code 0, which matches no key.
    ADD_FAILURE() << "no key named " << std::string(name, name + wcslen(name));
    return 0;
}

VKUI::CPoint KeyPageTest::KeyCentre(unsigned long keyCode) const {
    const VKUI::CRect view = host.keyboard->GetRect();
    for (VKUI::KEY_INFO* item : host.keyboard->GetKeyItems()) {
        if (item->keyCode == keyCode) {
            const VKUI::CPoint c = item->rect.CenterPoint();
            // Item rects are relative to the view, so the view's origin is added to give host
            // client coordinates.
            return {view.left + c.x, view.top + c.y};
        }
    }
    ADD_FAILURE() << "no key " << keyCode;
    return {};
}

void KeyPageTest::ClickKey(unsigned long keyCode) {
    ClickOn(host.GetSafeHwnd(), KeyCentre(keyCode));
}

void KeyPageTest::MoveOver(VKUI::HWND window, VKUI::CPoint p) {
    platform->MouseMove(window, p);
    platform->Pump();
}

void KeyPageTest::ClickOn(VKUI::HWND window, VKUI::CPoint p) {
    platform->MouseMove(window, p);
    platform->MouseDown(window, p);
    platform->Pump();
    platform->MouseUp(window, p);
    platform->Pump();
    // Time moves forward a second and is pumped, so any timer the click started runs before the
    // caller checks results.
    platform->AdvanceTime(1000);
    platform->Pump();
}

}  // namespace vekora::testing
