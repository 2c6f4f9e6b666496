// VekoraDlg: the main window, a hub over the application core.
//
// What it owns: the window's own controls (MainControls), the four pages (app/ui/pages), the
// core's thread (CoreThread, started when the window is initialised) and the information
// message box. It holds no application state of its own beyond WindowState, which only
// mirrors what the core's notifications said.
//
// Threads: everything here runs on the UI thread. The core runs on its own thread; the
// window posts intents to it and receives its notifications through the WindowView, drained
// when the core's wake-up descriptor becomes readable in the toolkit's event loop.
//
// Routing: control notifications and private messages go to the hub's own handling first
// (title bar, tabs, profile button, tray messages), then to the current page, then to the
// other pages. View notifications reach the hub (this class is a ViewListener) and then
// every page.
//
// Coordinates: client pixels of the 1160 × 720 window.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

#include "app/core/CoreThread.h"
#include "app/platform/instance/SingleInstance.h"
#include "app/ui/ViewListener.h"
#include "app/ui/WindowView.h"
#include "app/ui/pages/Page.h"
#include "app/ui/pages/PageHost.h"
#include "vkui/controls/MenuWnd.h"
#include "vkui/core/LoadingWnd.h"
#include "vkui/core/MDialog.h"

namespace vekora {

class SystemActions;
class VekoraMsgBox;
class VekoraMsgBox2;
class WindowServices;

// What the window is started with; tests and the program differ only here.
struct WindowOptions {
    CoreOptions core;
};

class VekoraDlg : public VKUI::MDialog, public ViewListener, public PageHost {
public:
    explicit VekoraDlg(WindowOptions options = {});
    ~VekoraDlg() override;

    // Creates the window (centred, 1160 × 720, titled "Vekora Control Hub").
    bool CreateMain();

    // ---- MDialog ----
    long OnWindowMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam) override;
    int OnInitDialog() override;
    void InitUI(VKUI::CRect client) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    int OnClose() override;
    int OnSize(unsigned type, int cx, int cy) override;
    void OnTimer(VKUI::WPARAM id) override;
    int OnLButtonDown(unsigned flags, VKUI::CPoint point) override;

    // ---- PageHost ----
    VKUI::MDialog& Dialog() override { return *this; }
    VKUI::VekoraKeyboardCtrl& KeyboardView() override;
    const WindowState& State() const override { return state_; }
    void Post(Intent intent) override;
    void PostChange(Change change, AfterChange after = {}) override;
    void ToUi(std::function<void()> task) override;
    void ShowInfo(const std::wstring& text) override;
    void ShowError(const std::wstring& text) override;

    // ---- ViewListener: what the hub itself shows ----
    void ShowMessage(int textId) override;
    void ShowMessageBox(const std::wstring& text, const std::wstring& caption) override;
    void ShowDiagnostic(const std::string& line) override;
    void ShowModel(DeviceModel model, const std::vector<int>& keys) override;
    void ShowUsbConnected(bool connected) override;
    void MarkDeviceListEntry(int entry) override;
    void SetKeyLabel(int keyCode, const std::wstring& label) override;
    void ClearKeyLabels() override;
    void SetKeyColours(const std::vector<KeyLight>& keys) override;
    void ClearKeyColours() override;
    void RedrawKeyboard() override;
    void ShowProfile(int profile) override;
    void ShowLanguage(int languageId) override;

    // Shows the window again and raises it (a later start, the tray).
    void RaiseFromRequest(const ShowRequest& request);
    // Ends the program: the core finishes the flow it runs, the window goes, the loop ends.
    void Exit();
    // The program's exit code once the loop has ended: 0 after Exit, else 1.
    int ExitCode() const { return exitCode_; }

    // Runs the waiting core notifications now (also done by the event loop).
    int DrainNotifications();
    // The core's thread (null before the window is initialised).
    CoreThread* Core() { return core_.get(); }
    // Whether the window shows that it is busy (intents running longer than ~300 ms).
    bool Busy() const { return busy_ != nullptr; }

private:
    Page* PageByNumber(int number);
    Page* PageByTab(unsigned tabId);
    void SwitchPage(unsigned tabId);
    void RouteToPages(const std::function<bool(Page&)>& handler);
    void SetButtonImage(unsigned id, const wchar_t* image);
    void RefreshTexts();
    void ApplyCaseLook(DeviceModel model, int variant);
    void HandleClick(unsigned id, long lParam);
    void HandleTray(long event);
    void ChooseDeviceTab(int entry);
    void ChooseBodyColour();
    void CloseToTray();
    void SetShown(bool shown);
    void OpenMenu(std::unique_ptr<VKUI::MenuWnd> menu);
    VKUI::CRect ScreenRectOf(unsigned id);
    void UpdateBusy();

    WindowOptions options_;
    WindowView view_;
    WindowState state_;
    std::array<std::unique_ptr<Page>, 4> pages_;
    std::unique_ptr<CoreThread> core_;
    std::unique_ptr<VekoraMsgBox> msgBox_;
    std::unique_ptr<VekoraMsgBox2> errorBox_;
    std::unique_ptr<WindowServices> services_;
    std::unique_ptr<SystemActions> actions_;
    std::unique_ptr<VKUI::MenuWnd> menu_;
    std::unique_ptr<VKUI::LoadingWnd> busy_;
    // When each intent still waiting or running was posted (the core runs them in order).
    std::deque<std::int64_t> pending_;
    // Tasks posted to the UI thread run only while this lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    VKUI::CPoint trayPoint_;
    int notificationWatch_ = 0;
    int exitCode_ = 1;
};

}  // namespace vekora
