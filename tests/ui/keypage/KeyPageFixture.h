// The key page over a headless window and a real application core: a dialog that plays the
// main window (it hosts the keyboard view, offers the page what the hub offers it and keeps the
// intents the page posts), and a core over a temporary home in front of a recording link, on
// which the test runs those intents as the core's thread would.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "CoreFixture.h"
#include "UiFixture.h"
#include "app/ui/RawInputSession.h"
#include "app/ui/pages/KeyPage.h"
#include "app/ui/pages/PageHost.h"
#include "platform/FakeDesktopServices.h"
#include "vkui/controls/VekoraKeyboardCtrl.h"
#include "vkui/platform/Platform.h"

namespace vekora::testing {

class HostDialog : public VKUI::test::TestDialog, public PageHost {
public:
    long OnWindowMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    int OnLButtonDown(unsigned flags, VKUI::CPoint point) override;

    VKUI::MDialog& Dialog() override { return *this; }
    VKUI::VekoraKeyboardCtrl& KeyboardView() override { return *keyboard; }
    const WindowState& State() const override { return state; }
    void Post(Intent intent) override { intents.push_back(std::move(intent)); }
    void ShowInfo(const std::wstring& text) override { infos.push_back(text); }
    // A change runs as an intent; its outcome goes to `after` at once, as the window's
    // notifications would bring it.
    void PostChange(Change change, AfterChange after) override {
        intents.push_back([change = std::move(change), after = std::move(after)](AppCore& core) {
            const Outcome outcome = change(core);
            if (after)
                after(outcome);
        });
    }
    void ToUi(std::function<void()> task) override {
        VKUI::Platform::Get().PostTask(std::move(task));
    }
    void ShowError(const std::wstring& text) override { errors.push_back(text); }

    WindowState state;
    std::vector<Intent> intents;
    std::vector<std::wstring> infos;
    std::vector<std::wstring> errors;
    VKUI::VekoraKeyboardCtrl* keyboard = nullptr;
    Page* page = nullptr;
};

// CoreFixture is a test of its own; here it is only the core's surroundings.
struct CoreHarness : CoreFixture {
    void TestBody() override {}
};

class KeyPageTest : public VKUI::test::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the intents the page posted on the core, in order, and shows the core's macro list
    // to the page as the window's notifications would.
    void RunIntents();
    // A key of the 61-key layout by its print ("A", "Esc", ...), and its centre in client
    // pixels of the host.
    unsigned long KeyCode(const wchar_t* name) const;
    VKUI::CPoint KeyCentre(unsigned long keyCode) const;
    void ClickKey(unsigned long keyCode);
    // Pointer input on another window (menus, popups), client coordinates of that window.
    void MoveOver(VKUI::HWND window, VKUI::CPoint p);
    void ClickOn(VKUI::HWND window, VKUI::CPoint p);

    std::unique_ptr<CoreHarness> core;
    HostDialog host;
    std::unique_ptr<KeyPage> page;
};

}  // namespace vekora::testing
