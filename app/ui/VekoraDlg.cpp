/*
 * Implements the main window: it builds the controls from MainControls, owns the four pages, and
 * routes window messages and control clicks either to its own handlers or to the pages, current
 * page first. All device work runs on a CoreThread. Post queues an intent there and records its
 * start time, so UpdateBusy can show a wait cursor and a loading window once the oldest intent has
 * been pending 300 ms. ToUi brings results back, guarded by the alive_ flag. The methods after
 * "what the core shows" update the keyboard view, buttons and message boxes from the core's
 * reports. core_ exists only from OnInitDialog until Exit or destruction.
 */
#include "app/ui/VekoraDlg.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "app/device/ModelAppearance.h"
#include "app/features/text/LocalText.h"
#include "app/platform/hotplug/HotplugMonitor.h"
#include "app/platform/instance/x11/WindowActivation.h"
#include "app/store/Settings.h"
#include "app/store/Utf8.h"
#include "app/ui/KeyboardViewSink.h"
#include "app/ui/MainControls.h"
#include "app/ui/MainMenus.h"
#include "app/ui/SystemActions.h"
#include "app/ui/WindowServices.h"
#include "app/ui/dialogs/VekoraMsgBox.h"
#include "app/ui/dialogs/VekoraMsgBox2.h"
#include "app/ui/pages/FunctionPage.h"
#include "app/ui/pages/KeyPage.h"
#include "app/ui/pages/LightingPage.h"
#include "app/ui/pages/MusicPage.h"
#include "vkui/controls/DeviceColor.h"
#include "vkui/controls/ElectricValue.h"
#include "vkui/controls/FuncButton.h"
#include "vkui/controls/MPicture.h"
#include "vkui/controls/NewButton.h"
#include "vkui/controls/VekoraDevList.h"
#include "vkui/controls/VekoraKeyboardCtrl.h"
#include "vkui/platform/Platform.h"

namespace vekora {

namespace {

constexpr wchar_t kTitle[] = L"Vekora Control Hub";
// Widths of the info box and the error box.
constexpr int kMessageWidth = 260;
constexpr int kErrorWidth = 360;
// The busy check: how often, and how long an intent may run before the window says so.
constexpr unsigned kBusyTimer = 701;
constexpr unsigned kBusyCheckMs = 100;
// An intent counts as busy after 300 ms pending. Checked every 100 ms, the indicator appears
// between 300 and 400 ms after posting.
constexpr std::int64_t kBusyAfterMs = 300;
// Side of the square loading window, which is centred on the main window.
constexpr int kBusySize = 120;
constexpr unsigned kCommand = 0x0111;  // WM_COMMAND: the tray menu's "Exit" is command 100
constexpr unsigned kExitCommand = 100;

// The device list's entries: name, picture; the model each selects.
struct DeviceTab {
    const wchar_t* name;
    DeviceModel model;
};
// Index i is entry i of the device list. InitUI adds exactly these three, and ChooseDeviceTab
// rejects indexes outside 0..2.
constexpr DeviceTab kDeviceTabs[] = {
    {L"Vekora 61K", DeviceModel::K61SE},
    {L"Vekora 87K", DeviceModel::K87Rgb},
    {L"Vekora 68K", DeviceModel::K98Rgb},
};

// Each char becomes one wchar_t unchanged, which keeps ASCII names such as picture paths intact.
std::wstring Wide(std::string_view s) {
    return std::wstring(s.begin(), s.end());
}

// The device list's entry that shows a model (none for models outside the list).
std::optional<int> DeviceTabOf(DeviceModel model) {
    // Four models, K87SingleLight among them, map to entry 0. Unlisted models return nullopt, and
    // a refused switch then leaves the list as it is.
    switch (model) {
        case DeviceModel::K61:
        case DeviceModel::K61SingleLight:
        case DeviceModel::K61SE:
        case DeviceModel::K87SingleLight:
            return 0;
        case DeviceModel::K87Rgb:
            return 1;
        case DeviceModel::K98Rgb:
            return 2;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Pages are constructed before the window exists and create their controls later, in InitUI. The
// dialog and every page listen to view_, so the core's reports reach all of them.
VekoraDlg::VekoraDlg(WindowOptions options) : options_(std::move(options)) {
    SetWindowKind(VKUI::WindowKind::Normal);
    pages_[0] = std::make_unique<KeyPage>(*this);
    pages_[1] = std::make_unique<LightingPage>(*this);
    pages_[2] = std::make_unique<FunctionPage>(*this);
    pages_[3] = std::make_unique<MusicPage>(*this);
    view_.AddListener(this);
    for (auto& page : pages_)
        view_.AddListener(page.get());
}

VekoraDlg::~VekoraDlg() {
    // The core first: its thread may still be running an intent; nothing it notifies after
    // this point is delivered.
    if (notificationWatch_)
        VKUI::Platform::Get().UnwatchFd(notificationWatch_);
    // core_ goes first, then the alive flag is cleared, so UI tasks already queued by Post and
    // ToUi find it false and return without touching this object. The remaining owned objects are
    // released before the window is destroyed.
    core_.reset();
    *alive_ = false;
    menu_.reset();
    busy_.reset();
    msgBox_.reset();
    errorBox_.reset();
    actions_.reset();
    services_.reset();
    DestroyOwnWindow();
}

bool VekoraDlg::CreateMain() {
    // Centred; on a screen smaller than the window its top-left corner (title bar, menu button)
    // stays on the screen.
    const VKUI::CRect area = VKUI::Platform::Get().GetWorkArea();
    // Worked example: a 1920-pixel work area starting at 0 gives left = (1920 - 1160) / 2 = 380. A
    // 1024-pixel area gives -68, which max clamps to area.left.
    const int left = std::max(area.left, area.left + (area.Width() - kMainWidth) / 2);
    const int top = std::max(area.top, area.top + (area.Height() - kMainHeight) / 2);
    return Create(nullptr, kTitle,
                  VKUI::WS_POPUP | VKUI::WS_VISIBLE | VKUI::WS_CLIPSIBLINGS | VKUI::WS_CLIPCHILDREN,
                  0, VKUI::CRect(left, top, left + kMainWidth, top + kMainHeight)) != nullptr;
}

// ---------------------------------------------------------------- building the window

void VekoraDlg::InitUI(VKUI::CRect) {
    // The language is read before any control exists, so the language button and every title start
    // in it.
    state_.language = CurrentLanguage();
    // Return values are ignored. A class the toolkit lacks leaves that id without a control, and
    // the dynamic_casts below then skip it.
    for (const ControlRow& row : MainControls())
        CreateFromRow(*this, row);
    // The table names the English picture; this replaces it for every language other than 1033.
    SetButtonImage(ctl::kLanguage,
                   state_.language == 1033 ? L"main_sysbtn_lan_en.png" : L"main_sysbtn_lan_ch.png");
    if (auto* bkg = dynamic_cast<VKUI::MPicture*>(GetControl(ctl::kBackground)))
        bkg->SetShowMode(2);
    if (auto* battery = dynamic_cast<VKUI::ElectricValue*>(GetControl(ctl::kBattery))) {
        battery->SetTextColor(0xFF373737);
        battery->SetFontWidth(10);
        battery->SetElectricValue(100);
        battery->AddMTimer();
    }
    if (auto* list = dynamic_cast<VKUI::VekoraDevList*>(GetControl(ctl::kDeviceList))) {
        // Device list entry i gets kDeviceTabs[i].name, the value i and the picture
        // DeviceListPicture(i).
        for (int i = 0; i < 3; ++i)
            list->AddDeviceItem(kDeviceTabs[i].name, i, Wide(DeviceListPicture(i)).c_str(), 0);
        list->SetCurrentIndex(0);
        list->AddMTimer();
    }
    if (auto* profile = dynamic_cast<VKUI::NewButton*>(GetControl(ctl::kProfile)))
        profile->SetIconImage(L"img_icon_profile.png", 1);
    if (auto* colours = dynamic_cast<VKUI::DeviceColor*>(GetControl(ctl::kBodyColour))) {
        // Case variants are numbered 1..4 here, but the control's items are numbered 0..3.
        // ChooseBodyColour and ApplyCaseLook convert with +1 and -1.
        for (int variant = 1; variant <= 4; ++variant)
            colours->AddItem(variant, Wide(CaseButtonPicture(variant)).c_str());
    }
    // KeyboardView dereferences the kKeyboard control without a null check, so that row must have
    // been created above.
    VKUI::VekoraKeyboardCtrl& keyboard = KeyboardView();
    keyboard.SetKeyboardImage(L"device//kb_61k.png");
    keyboard.SetKeyBkgImage(L"img_key_bkg.png");
    keyboard.AddMTimer();
    // The tab pictures carry their pictogram above; the title sits in the lower 40 pixels.
    for (unsigned id : {ctl::kKeyTab, ctl::kLightTab, ctl::kFunctionTab, ctl::kMusicTab}) {
        if (auto* tab = dynamic_cast<VKUI::FuncButton*>(GetControl(id)))
            tab->SetTextRect(VKUI::CRect(0, 93, 154, 133));
    }
    if (auto* tab = dynamic_cast<VKUI::FuncButton*>(GetControl(ctl::kKeyTab)))
        tab->SetCheck(1);

    // Pages create their panels after the main controls. PageByNumber's result is dereferenced, so
    // state_.page must name one of the four pages.
    for (auto& page : pages_)
        page->Create();
    PageByNumber(state_.page)->Enter();
}

int VekoraDlg::OnInitDialog() {
    MDialog::OnInitDialog();
    SetMTimer(16);

    // The tray reports through the window's own message (1090), as a click on the icon would.
    TrayCallbacks tray;
    tray.activate = [this](const TrayActivation&) {
        PostMessageW(msg::kTray, 0, msg::kTrayButtonDown);
    };
    tray.contextMenu = [this](const TrayActivation& at) {
        // The position is kept for HandleTray, which uses the pointer instead when it is (0, 0).
        trayPoint_ = VKUI::CPoint(at.x, at.y);
        PostMessageW(msg::kTray, 0, msg::kTrayRightUp);
    };
    // Exit from the tray goes through the same quit message that OnWindowMessage checks first.
    tray.exit = [this] { PostMessageW(msg::kQuit, 0, msg::kQuitCode); };
    services_ = std::make_unique<WindowServices>(std::move(tray));
    // actions_ takes a reference to services_, so it is made after it.
    actions_ = std::make_unique<SystemActions>(*this, *services_);

    void* window = GetSafeHwnd();
    // The start routine runs on the core's thread and captures only the native handle by value.
    core_ = std::make_unique<CoreThread>(view_, options_.core, [window](AppCore& core) {
        core.SetWindowHandle(window);
        core.Start();
    });
    // Plugged and unplugged keyboards: the monitor is read on the core's thread, which runs
    // the scan; it lives as long as the core's thread that watches it.
    std::shared_ptr<HotplugMonitor> monitor = HotplugMonitor::Create();
    // A monitor with no descriptor gets no watch, and device changes are then not delivered.
    if (monitor && monitor->Fd() >= 0) {
        core_->Watch(monitor->Fd(), [monitor](AppCore& core) {
            for (const DeviceChangeEvent& event : monitor->TakeEvents())
                core.OnDeviceChange(event);
        });
    }
    // The core's notifications are drained on the UI thread whenever their descriptor becomes
    // readable.
    notificationWatch_ = VKUI::Platform::Get().WatchFd(core_->NotificationFd(), POLLIN,
                                                       [this](unsigned) { DrainNotifications(); });
    state_.initialised = true;
    return 1;
}

void VekoraDlg::RaiseFromRequest(const ShowRequest& request) {
    ShowWindow(VKUI::SW_SHOWNORMAL);
    std::string error;
    // If activation through the window manager fails, BringToTop is the fallback, and the error
    // text is not shown.
    if (!ActivateWindow(VKUI::Platform::Get().NativeHandle(GetSafeHwnd()), request, &error))
        BringToTop();
    // Reports to the core that the window is visible again.
    SetShown(true);
}

void VekoraDlg::Exit() {
    // Every path into Exit sets exit code 0.
    exitCode_ = 0;
    // The notification watch is removed before core_, whose descriptor it watches, is reset.
    if (notificationWatch_) {
        VKUI::Platform::Get().UnwatchFd(notificationWatch_);
        notificationWatch_ = 0;
    }
    // The running flow ends before the program does: a half-sent key map or reset would leave
    // the keyboard between two states.
    core_.reset();
    *alive_ = false;
    menu_.reset();
    busy_.reset();
    msgBox_.reset();
    errorBox_.reset();
    // Unlike the destructor, Exit keeps actions_ and services_ until the object itself is
    // destroyed.
    DestroyWindow();
}

int VekoraDlg::DrainNotifications() {
    // Returns what RunNotifications returns, or 0 once there is no core.
    return core_ ? core_->RunNotifications() : 0;
}

VKUI::VekoraKeyboardCtrl& VekoraDlg::KeyboardView() {
    return *static_cast<VKUI::VekoraKeyboardCtrl*>(GetControl(ctl::kKeyboard));
}

void VekoraDlg::Post(Intent intent) {
    // Before OnInitDialog and after Exit, intents are dropped without any busy tracking.
    if (!core_)
        return;
    // The busy check runs only while something is pending: an idle window does not wake.
    if (pending_.empty())
        SetTimer(kBusyTimer, kBusyCheckMs);
    // pending_ holds start times in posting order, and each completion pops the front. The front
    // is therefore the oldest pending intent only if the core runs intents in posting order.
    pending_.push_back(VKUI::Platform::Get().NowMs());
    std::weak_ptr<bool> alive = alive_;
    // The completion is posted from the core's thread back to the UI thread. It checks the alive
    // flag first, because the dialog may have exited by then.
    core_->Post([this, alive, intent = std::move(intent)](AppCore& core) {
        intent(core);
        VKUI::Platform::Get().PostTask([this, alive] {
            if (!alive.lock() || !*alive.lock())
                return;
            if (!pending_.empty())
                pending_.pop_front();
            UpdateBusy();
        });
    });
}

void VekoraDlg::PostChange(Change change, AfterChange after) {
    // A change is an ordinary intent, so it counts toward the busy check too. Its outcome is
    // handled on the UI thread: NotStored shows the not-saved message, then the optional follow-up
    // runs with the outcome.
    Post([this, change = std::move(change), after = std::move(after)](AppCore& core) {
        const Outcome outcome = change(core);
        ToUi([this, outcome, after] {
            if (outcome.status == OutcomeStatus::NotStored)
                ShowInfo(GetLocalText(kNotSavedTextId));
            if (after)
                after(outcome);
        });
    });
}

void VekoraDlg::ToUi(std::function<void()> task) {
    std::weak_ptr<bool> alive = alive_;
    VKUI::Platform::Get().PostTask([alive, task = std::move(task)] {
        // The token is locked once and checked both for expiry and for a cleared flag.
        if (const auto token = alive.lock(); token && *token)
            task();
    });
}

void VekoraDlg::OnTimer(VKUI::WPARAM id) {
    if (id == kBusyTimer)
        UpdateBusy();
}

void VekoraDlg::UpdateBusy() {
    VKUI::Platform& platform = VKUI::Platform::Get();
    // Only the oldest pending intent decides. Example: posted at 1000 ms and checked at 1300 ms,
    // 300 >= kBusyAfterMs, so the window is busy.
    const bool busy = !pending_.empty() && platform.NowMs() - pending_.front() >= kBusyAfterMs;
    // busy_ also records that the indicator is on, so the cursor and window change once per busy
    // spell rather than on every check.
    if (busy && !busy_) {
        platform.SetCursor(VKUI::CursorShape::Wait);
        // The loading window only over a window the user sees.
        if (IsWindowVisible() && !IsIconic()) {
            const VKUI::CRect frame = GetWindowRect();
            const int left = frame.left + (frame.Width() - kBusySize) / 2;
            const int top = frame.top + (frame.Height() - kBusySize) / 2;
            auto loading = std::make_unique<VKUI::LoadingWnd>();
            if (loading->CreateDlg(GetSafeHwnd(),
                                   VKUI::CRect(left, top, left + kBusySize, top + kBusySize)))
                busy_ = std::move(loading);
        }
        if (!busy_)
            busy_ = std::make_unique<VKUI::LoadingWnd>();  // no window: the cursor says it
    } else if (!busy && busy_) {
        busy_->Close();
        busy_.reset();
        platform.SetCursor(VKUI::CursorShape::Arrow);
    }
    // The timer stops as soon as nothing is pending, and Post restarts it with the next intent.
    if (pending_.empty())
        KillTimer(kBusyTimer);
}

void VekoraDlg::ShowInfo(const std::wstring& text) {
    // An open info box is reused and only gets the new text, so rapid messages do not stack.
    if (msgBox_ && msgBox_->IsOpen()) {
        msgBox_->SetText(text);
        return;
    }
    msgBox_ = std::make_unique<VekoraMsgBox>(text, kMessageWidth);
    msgBox_->Show(GetSafeHwnd());
}

void VekoraDlg::ShowError(const std::wstring& text) {
    // Each error replaces the previous box object, whether or not it was still open.
    errorBox_ = std::make_unique<VekoraMsgBox2>(text, kErrorWidth);
    errorBox_->Show(GetSafeHwnd());
}

// ---------------------------------------------------------------- routing

Page* VekoraDlg::PageByNumber(int number) {
    for (auto& page : pages_)
        if (page->Number() == number)
            return page.get();
    return nullptr;
}

Page* VekoraDlg::PageByTab(unsigned tabId) {
    for (auto& page : pages_)
        if (page->TabId() == tabId)
            return page.get();
    return nullptr;
}

// The current page gets the first chance, and the others are tried only if it declines, each at
// most once. With no current page, all four are tried.
void VekoraDlg::RouteToPages(const std::function<bool(Page&)>& handler) {
    Page* current = PageByNumber(state_.page);
    if (current && handler(*current))
        return;
    for (auto& page : pages_)
        if (page.get() != current && handler(*page))
            return;
}

long VekoraDlg::OnWindowMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam) {
    const long l = static_cast<long>(lParam);
    // Three routes lead to Exit: kQuit with code 610, WM_COMMAND 100, and entry 100 chosen from
    // the tray menu.
    if ((msg == msg::kQuit && l == static_cast<long>(msg::kQuitCode)) ||
        (msg == kCommand && wParam == kExitCommand) ||
        (msg == msg::kTrayMenu && wParam == 2 && l == static_cast<long>(kExitCommand))) {
        Exit();
        return 0;
    }
    if (msg == msg::kTray) {
        HandleTray(l);
        return 0;
    }
    // Menus post (message, 2, entry) for a chosen entry; other codes are hovers.
    if (msg == msg::kProfileMenu || msg == msg::kLanguageMenu || msg == msg::kSystemMenu) {
        // Codes other than 2 are hovers and are dropped here, so they never reach the pages.
        if (wParam != 2)
            return 0;
        // Profile entries outside 1..5 and language entries other than 2052 or 1033 are ignored.
        if (msg == msg::kProfileMenu && l >= 1 && l <= 5)
            PostChange([l](AppCore& core) { return core.SelectProfile(static_cast<int>(l)); });
        else if (msg == msg::kLanguageMenu && (l == 2052 || l == 1033))
            PostChange([l](AppCore& core) { return core.SetLanguage(static_cast<int>(l)); });
        else if (msg == msg::kSystemMenu && actions_)
            actions_->OnSystemMenu(static_cast<unsigned>(l));
        return 0;
    }
    // Private messages in 1024..0x7FFF not claimed above are offered to the pages, and unclaimed
    // ones fall through to MDialog.
    if (msg >= 1024 && msg < 0x8000) {
        bool handled = false;
        RouteToPages([&](Page& page) {
            handled = page.OnPrivateMessage(msg, wParam, lParam);
            return handled;
        });
        if (handled)
            return 0;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

long VekoraDlg::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    // Code 2 from ids 31 to 54, except the keyboard (49), is a hub click. Ids in that range with
    // no case in HandleClick are not passed on. Everything else, the keyboard included, is offered
    // to the pages.
    if (code == 2 && id >= ctl::kClose && id <= ctl::kMusicTab && id != ctl::kKeyboard) {
        HandleClick(id, lParam);
        return 0;
    }
    RouteToPages([&](Page& page) { return page.OnControl(id, code, wParam, lParam); });
    return 0;
}

void VekoraDlg::HandleClick(unsigned id, long lParam) {
    switch (id) {
        case ctl::kClose:
            CloseToTray();
            break;
        case ctl::kMinimise:
            ShowWindow(VKUI::SW_MINIMIZE);
            SetShown(false);
            break;
        case ctl::kLanguage:
            OpenMenu(OpenLanguageMenu(*this, ScreenRectOf(id)));
            break;
        case ctl::kUserGuide:
            actions_->OpenUserGuide();
            break;
        case ctl::kWebSite:
            actions_->OpenMakerLink(MakerLink::WebSite);
            break;
        case ctl::kSocialPage:
            actions_->OpenMakerLink(MakerLink::SocialPage);
            break;
        case ctl::kForum:
            actions_->OpenMakerLink(MakerLink::Forum);
            break;
        case ctl::kSystemMenu:
            OpenMenu(OpenSystemMenu(*this, ScreenRectOf(id), state_.language));
            break;
        case ctl::kProfile:
            OpenMenu(OpenProfileMenu(*this, ScreenRectOf(id), state_.model));
            break;
        case ctl::kDeviceList:
            // For the device list, lParam carries the chosen entry index.
            ChooseDeviceTab(static_cast<int>(lParam));
            break;
        case ctl::kBodyColour:
            ChooseBodyColour();
            break;
        case ctl::kKeyTab:
        case ctl::kLightTab:
        case ctl::kFunctionTab:
        case ctl::kMusicTab:
            SwitchPage(id);
            break;
        default:
            break;
    }
}

VKUI::CRect VekoraDlg::ScreenRectOf(unsigned id) {
    VKUI::MControl* control = GetControl(id);
    // An id with no control gives a default CRect, and the menu is then placed from that
    // rectangle.
    return control ? ClientToScreen(control->GetRect()) : VKUI::CRect();
}

void VekoraDlg::OpenMenu(std::unique_ptr<VKUI::MenuWnd> menu) {
    // The previous menu has closed by now: menus close when another window takes the click.
    menu_ = std::move(menu);
}

void VekoraDlg::HandleTray(long event) {
    if (event == msg::kTrayButtonDown || event == msg::kTrayDoubleClick) {
        RaiseFromRequest(ShowRequest{});
    } else if (event == msg::kTrayRightUp) {
        VKUI::CPoint at = trayPoint_;
        // (0, 0) means no position was recorded, and the current pointer position is used.
        if (at.x == 0 && at.y == 0)
            at = VKUI::Platform::Get().GetCursorPos();
        OpenMenu(OpenTrayMenu(*this, at));
    }
}

void VekoraDlg::ChooseDeviceTab(int entry) {
    // Only the three entries of kDeviceTabs are accepted.
    if (entry < 0 || entry >= 3)
        return;
    if (auto* list = dynamic_cast<VKUI::VekoraDevList*>(GetControl(ctl::kDeviceList)))
        KeyboardView().SeAnimateType(static_cast<unsigned>(list->GetMoveType()));
    const DeviceModel model = kDeviceTabs[entry].model;
    PostChange([model](AppCore& core) { return core.SelectModel(model); },
               [this](const Outcome& outcome) {
                   // Refused (a keyboard of another model is connected): the list goes back
                   // to the model shown.
                   if (!outcome.done())
                       if (const auto tab = DeviceTabOf(state_.model))
                           MarkDeviceListEntry(*tab);
               });
}

void VekoraDlg::ChooseBodyColour() {
    auto* colours = dynamic_cast<VKUI::DeviceColor*>(GetControl(ctl::kBodyColour));
    // A negative current item is treated as no selection.
    if (!colours || colours->GetCurrentItem() < 0)
        return;
    const int variant = colours->GetCurrentItem() + 1;
    const DeviceModel model = state_.model;
    // The look changes at once on the UI thread, and only the setting write is posted. A failed
    // write returns NotStored, which PostChange shows as the not-saved message.
    ApplyCaseLook(model, variant);
    KeyboardView().UpdateControl();
    PostChange([model, variant](AppCore&) {
        return WriteColourSetting(model, variant).ok() ? Outcome{} : Outcome::NotStored();
    });
}

void VekoraDlg::CloseToTray() {
    // Hidden, the window is reached through the tray icon; without a notification area it is
    // minimised instead, so that it can still be found among the open windows.
    if (services_ && services_->HasTray())
        ShowWindow(VKUI::SW_HIDE);
    else
        ShowWindow(VKUI::SW_MINIMIZE);
    SetShown(false);
}

void VekoraDlg::SetShown(bool shown) {
    // Each visibility change goes to the core as an intent, in order with the others.
    Post([shown](AppCore& core) { core.SetWindowShown(shown); });
}

int VekoraDlg::OnLButtonDown(unsigned, VKUI::CPoint) {
    // A click anywhere on the window closes the key menus; the click itself goes on.
    for (auto& page : pages_)
        page->CloseMenus();
    return 0;
}

int VekoraDlg::OnClose() {
    // The window manager's close button does what ours does: the program stays in the tray.
    CloseToTray();
    return 0;
}

int VekoraDlg::OnSize(unsigned type, int cx, int cy) {
    // Minimised and restored through the window manager as well.
    constexpr unsigned kMinimized = 1;
    constexpr unsigned kRestored = 0;
    // Type 1 is minimised and type 0 restored. A restore counts only once the core exists and the
    // window is visible, and every type is still passed on to MDialog.
    if (type == kMinimized)
        SetShown(false);
    else if (type == kRestored && core_ && IsWindowVisible())
        SetShown(true);
    return MDialog::OnSize(type, cx, cy);
}

void VekoraDlg::SwitchPage(unsigned tabId) {
    Page* next = PageByTab(tabId);
    Page* current = PageByNumber(state_.page);
    // A click on the tab of the page already shown, or on an id no page owns, does nothing.
    if (!next || next == current)
        return;
    if (current) {
        current->Leave();
        if (auto* tab = dynamic_cast<VKUI::FuncButton*>(GetControl(current->TabId())))
            tab->SetCheck(0);
    }
    if (auto* tab = dynamic_cast<VKUI::FuncButton*>(GetControl(tabId)))
        tab->SetCheck(1);
    next->Enter();
    // NewModel always uses keyboard type 100, and other models take the entered page's mode.
    KeyboardView().SetKeyboardType(state_.model == DeviceModel::NewModel ? 100
                                                                         : next->KeyboardMode());
    // state_.page changes only after Enter, and the core learns the new number last.
    state_.page = next->Number();
    const int number = state_.page;
    Post([number](AppCore& core) { core.SetPage(number); });
}

// ---------------------------------------------------------------- what the core shows

void VekoraDlg::ShowMessage(int textId) {
    ShowInfo(GetLocalText(textId));
}

void VekoraDlg::ShowMessageBox(const std::wstring& text, const std::wstring& caption) {
    // A failure the user must read (the device library cannot be loaded): it stays until closed.
    ShowError(caption.empty() ? text : caption + L": " + text);
}

void VekoraDlg::ShowDiagnostic(const std::string& line) {
    // Diagnostics go only to standard error, one prefixed line each.
    std::fprintf(stderr, "VekoraDriver: %s\n", line.c_str());
}

void VekoraDlg::ShowModel(DeviceModel model, const std::vector<int>&) {
    state_.model = model;
    VKUI::VekoraKeyboardCtrl& keyboard = KeyboardView();
    // When the model has no layout, FillKeyboardView returns false and the previous keys stay in
    // place.
    FillKeyboardView(model, keyboard);
    // Applies the model's saved case colour; ApplyCaseLook turns an out-of-range value into
    // variant 1.
    ApplyCaseLook(model, ReadColourSetting(model));
    Page* current = PageByNumber(state_.page);
    // Type 100 for NewModel, the current page's mode otherwise, and type 1 when there is no
    // current page.
    keyboard.SetKeyboardType(model == DeviceModel::NewModel ? 100
                             : current                      ? current->KeyboardMode()
                                                            : 1);
    keyboard.UpdateControl();
}

void VekoraDlg::ApplyCaseLook(DeviceModel model, int variant) {
    // Worked case: a stored 0 or 7 becomes variant 1.
    if (variant < 1 || variant > 4)
        variant = 1;
    VKUI::VekoraKeyboardCtrl& keyboard = KeyboardView();
    if (const auto look = CaseLookFor(model, variant)) {
        keyboard.SetKeyboardImage(Wide(look->picture).c_str());
        const auto area = BackgroundRect(model);
        // The background colour is set only when the look has one and the model has a background
        // rectangle.
        if (look->background && area)
            keyboard.SetKeyboardBkgColor(
                *look->background, VKUI::CRect(area->left, area->top, area->right, area->bottom));
    }
    if (auto* colours = dynamic_cast<VKUI::DeviceColor*>(GetControl(ctl::kBodyColour))) {
        const CaseButtons visible = VisibleCaseButtons(model);
        for (int i = 0; i < 4; ++i)
            colours->SetItemVisible(i, visible[i] ? 1 : 0);
        // Variant v selects item v - 1, so variant 1 marks item 0.
        colours->SetCurrentItem(variant - 1);
    }
    // Only a model and variant that name a list picture change it, and only the entry named in the
    // result.
    if (const auto change = DeviceListPictureFor(model, variant))
        if (auto* list = dynamic_cast<VKUI::VekoraDevList*>(GetControl(ctl::kDeviceList)))
            list->SetItemImage(change->entry, Wide(change->picture).c_str());
}

void VekoraDlg::ShowUsbConnected(bool connected) {
    state_.connected = connected;
    SetButtonImage(ctl::kUsb, connected ? L"sysbtn_usb.png" : L"sysbtn_usb_none.png");
}

void VekoraDlg::MarkDeviceListEntry(int entry) {
    if (auto* list = dynamic_cast<VKUI::VekoraDevList*>(GetControl(ctl::kDeviceList)))
        list->SetCurrentIndex(entry);
}

void VekoraDlg::SetKeyLabel(int keyCode, const std::wstring& label) {
    KeyboardView().SetTipKey(static_cast<unsigned long>(keyCode), L"", label.c_str());
}

void VekoraDlg::ClearKeyLabels() {
    KeyboardView().ResetTipKey();
}

void VekoraDlg::SetKeyColours(const std::vector<KeyLight>& keys) {
    // The live preview and the music frames set every key many times a second: the colours
    // go straight into the items and RedrawKeyboard, which follows each batch, repaints only
    // the keys whose colour changed (SetKeyColor would repaint after every single key).
    std::unordered_map<unsigned long, unsigned long> colours;
    // For a key code listed twice, the later colour wins. Keys absent from the list keep their
    // current colour.
    for (const KeyLight& key : keys)
        colours[static_cast<unsigned long>(key.keyCode)] = key.colour;
    // The colours are written straight into the items, and nothing repaints until RedrawKeyboard.
    for (VKUI::KEY_INFO* item : KeyboardView().GetKeyItems()) {
        if (const auto it = colours.find(item->keyCode); it != colours.end())
            item->color = it->second;
    }
}

void VekoraDlg::ClearKeyColours() {
    KeyboardView().ResetAllItemColor();
}

void VekoraDlg::RedrawKeyboard() {
    KeyboardView().RedrawChangedKeys();
}

void VekoraDlg::ShowProfile(int profile) {
    state_.profile = profile;
    if (auto* button = dynamic_cast<VKUI::NewButton*>(GetControl(ctl::kProfile))) {
        // Profile n shows text id kProfileTitleFirstTextId + n - 1, the same titles as the profile
        // menu's entries.
        button->SetControlTitle(GetLocalText(kProfileTitleFirstTextId + profile - 1).c_str());
        button->UpdateControl();
    }
}

void VekoraDlg::ShowLanguage(int languageId) {
    state_.language = languageId;
    RefreshTexts();
    if (services_)
        services_->Tray().SetExitLabel(WideToUtf8(GetLocalText(7)));
}

void VekoraDlg::RefreshTexts() {
    SetButtonImage(ctl::kLanguage,
                   state_.language == 1033 ? L"main_sysbtn_lan_en.png" : L"main_sysbtn_lan_ch.png");
    // Every main control with a text id gets its title again. The profile button is then set
    // through ShowProfile, because its title depends on the profile, and each page refreshes its
    // own texts.
    RefreshRowTexts(*this, MainControls());
    ShowProfile(state_.profile);
    for (auto& page : pages_)
        page->RefreshTexts();
}

void VekoraDlg::SetButtonImage(unsigned id, const wchar_t* image) {
    if (auto* button = dynamic_cast<VKUI::MControlFont*>(GetControl(id))) {
        // Every image set through here is treated as a four-frame strip, like the table's button
        // rows.
        button->SetImage(image, 4);
        button->UpdateControl();
    }
}

}  // namespace vekora
