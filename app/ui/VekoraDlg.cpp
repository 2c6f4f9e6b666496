#include "app/ui/VekoraDlg.h"

#include <poll.h>

#include <cstdio>

#include "app/device/ModelAppearance.h"
#include "app/features/text/LocalText.h"
#include "app/platform/hotplug/HotplugMonitor.h"
#include "app/platform/instance/x11/WindowActivation.h"
#include "app/store/Settings.h"
#include "app/ui/KeyboardViewSink.h"
#include "app/ui/MainControls.h"
#include "app/ui/dialogs/VekoraMsgBox.h"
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
constexpr int kMessageWidth = 260;

// The device list's entries: name, picture; the model each selects.
struct DeviceTab {
    const wchar_t* name;
    DeviceModel model;
};
constexpr DeviceTab kDeviceTabs[] = {
    {L"Vekora 61K", DeviceModel::K61SE},
    {L"Vekora 87K", DeviceModel::K87Rgb},
    {L"Vekora 68K", DeviceModel::K98Rgb},
};

std::wstring Wide(std::string_view s) {
    return std::wstring(s.begin(), s.end());
}

}  // namespace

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
    core_.reset();
    msgBox_.reset();
    DestroyOwnWindow();
}

bool VekoraDlg::CreateMain() {
    const VKUI::CRect area = VKUI::Platform::Get().GetWorkArea();
    const int left = area.left + (area.Width() - kMainWidth) / 2;
    const int top = area.top + (area.Height() - kMainHeight) / 2;
    return Create(nullptr, kTitle,
                  VKUI::WS_POPUP | VKUI::WS_VISIBLE | VKUI::WS_CLIPSIBLINGS | VKUI::WS_CLIPCHILDREN,
                  0, VKUI::CRect(left, top, left + kMainWidth, top + kMainHeight)) != nullptr;
}

// ---------------------------------------------------------------- building the window

void VekoraDlg::InitUI(VKUI::CRect) {
    state_.language = CurrentLanguage();
    for (const ControlRow& row : MainControls())
        CreateFromRow(*this, row);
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
        for (int i = 0; i < 3; ++i)
            list->AddDeviceItem(kDeviceTabs[i].name, i, Wide(DeviceListPicture(i)).c_str(), 0);
        list->SetCurrentIndex(0);
        list->AddMTimer();
    }
    if (auto* profile = dynamic_cast<VKUI::NewButton*>(GetControl(ctl::kProfile)))
        profile->SetIconImage(L"img_icon_profile.png", 1);
    if (auto* colours = dynamic_cast<VKUI::DeviceColor*>(GetControl(ctl::kBodyColour))) {
        for (int variant = 1; variant <= 4; ++variant)
            colours->AddItem(variant, Wide(CaseButtonPicture(variant)).c_str());
    }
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

    for (auto& page : pages_)
        page->Create();
    PageByNumber(state_.page)->Enter();
}

int VekoraDlg::OnInitDialog() {
    MDialog::OnInitDialog();
    SetMTimer(16);

    void* window = GetSafeHwnd();
    core_ = std::make_unique<CoreThread>(view_, options_.core, [window](AppCore& core) {
        core.SetWindowHandle(window);
        core.Start();
    });
    // Plugged and unplugged keyboards: the monitor is read on the core's thread, which runs
    // the scan; it lives as long as the core's thread that watches it.
    std::shared_ptr<HotplugMonitor> monitor = HotplugMonitor::Create();
    if (monitor && monitor->Fd() >= 0) {
        core_->Watch(monitor->Fd(), [monitor](AppCore& core) {
            for (const DeviceChangeEvent& event : monitor->TakeEvents())
                core.OnDeviceChange(event);
        });
    }
    notificationWatch_ = VKUI::Platform::Get().WatchFd(core_->NotificationFd(), POLLIN,
                                                       [this](unsigned) { DrainNotifications(); });
    state_.initialised = true;
    return 1;
}

void VekoraDlg::RaiseFromRequest(const ShowRequest& request) {
    ShowWindow(VKUI::SW_SHOWNORMAL);
    std::string error;
    if (!ActivateWindow(VKUI::Platform::Get().NativeHandle(GetSafeHwnd()), request, &error))
        BringToTop();
    Post([](AppCore& core) { core.SetWindowShown(true); });
}

void VekoraDlg::Exit() {
    exitCode_ = 0;
    if (notificationWatch_) {
        VKUI::Platform::Get().UnwatchFd(notificationWatch_);
        notificationWatch_ = 0;
    }
    // The running flow ends before the program does: a half-sent key map or reset would leave
    // the keyboard between two states.
    core_.reset();
    msgBox_.reset();
    DestroyWindow();
}

int VekoraDlg::DrainNotifications() {
    return core_ ? core_->RunNotifications() : 0;
}

VKUI::VekoraKeyboardCtrl& VekoraDlg::KeyboardView() {
    return *static_cast<VKUI::VekoraKeyboardCtrl*>(GetControl(ctl::kKeyboard));
}

void VekoraDlg::Post(Intent intent) {
    if (core_)
        core_->Post(std::move(intent));
}

void VekoraDlg::ShowInfo(const std::wstring& text) {
    if (msgBox_ && msgBox_->IsOpen()) {
        msgBox_->SetText(text);
        return;
    }
    msgBox_ = std::make_unique<VekoraMsgBox>(text, kMessageWidth);
    msgBox_->Show(GetSafeHwnd());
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

void VekoraDlg::RouteToPages(const std::function<bool(Page&)>& handler) {
    Page* current = PageByNumber(state_.page);
    if (current && handler(*current))
        return;
    for (auto& page : pages_)
        if (page.get() != current && handler(*page))
            return;
}

long VekoraDlg::OnWindowMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam) {
    if (msg == msg::kQuit && static_cast<unsigned>(lParam) == msg::kQuitCode) {
        Exit();
        return 0;
    }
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
    if (code == 2) {
        switch (id) {
            case ctl::kClose:
                ShowWindow(VKUI::SW_HIDE);
                Post([](AppCore& core) { core.SetWindowShown(false); });
                return 0;
            case ctl::kMinimise:
                ShowWindow(VKUI::SW_MINIMIZE);
                Post([](AppCore& core) { core.SetWindowShown(false); });
                return 0;
            case ctl::kKeyTab:
            case ctl::kLightTab:
            case ctl::kFunctionTab:
            case ctl::kMusicTab:
                SwitchPage(id);
                return 0;
            default:
                break;
        }
    }
    RouteToPages([&](Page& page) { return page.OnControl(id, code, wParam, lParam); });
    return 0;
}

int VekoraDlg::OnLButtonDown(unsigned, VKUI::CPoint) {
    // A click anywhere on the window closes the key menus; the click itself goes on.
    for (auto& page : pages_)
        page->CloseMenus();
    return 0;
}

int VekoraDlg::OnClose() {
    // The window manager's close button does what ours does: the program stays in the tray.
    ShowWindow(VKUI::SW_HIDE);
    Post([](AppCore& core) { core.SetWindowShown(false); });
    return 0;
}

void VekoraDlg::SwitchPage(unsigned tabId) {
    Page* next = PageByTab(tabId);
    Page* current = PageByNumber(state_.page);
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
    KeyboardView().SetKeyboardType(state_.model == DeviceModel::NewModel ? 100
                                                                         : next->KeyboardMode());
    state_.page = next->Number();
    const int number = state_.page;
    Post([number](AppCore& core) { core.SetPage(number); });
}

// ---------------------------------------------------------------- what the core shows

void VekoraDlg::ShowMessage(int textId) {
    ShowInfo(GetLocalText(textId));
}

void VekoraDlg::ShowMessageBox(const std::wstring& text, const std::wstring& caption) {
    ShowInfo(caption.empty() ? text : caption + L": " + text);
}

void VekoraDlg::ShowDiagnostic(const std::string& line) {
    std::fprintf(stderr, "VekoraDriver: %s\n", line.c_str());
}

void VekoraDlg::ShowModel(DeviceModel model, const std::vector<int>&) {
    state_.model = model;
    VKUI::VekoraKeyboardCtrl& keyboard = KeyboardView();
    FillKeyboardView(model, keyboard);
    ApplyCaseLook(model);
    Page* current = PageByNumber(state_.page);
    keyboard.SetKeyboardType(model == DeviceModel::NewModel ? 100
                             : current                      ? current->KeyboardMode()
                                                            : 1);
    keyboard.UpdateControl();
}

void VekoraDlg::ApplyCaseLook(DeviceModel model) {
    int variant = ReadColourSetting(model);
    if (variant < 1 || variant > 4)
        variant = 1;
    VKUI::VekoraKeyboardCtrl& keyboard = KeyboardView();
    if (const auto look = CaseLookFor(model, variant)) {
        keyboard.SetKeyboardImage(Wide(look->picture).c_str());
        const auto area = BackgroundRect(model);
        if (look->background && area)
            keyboard.SetKeyboardBkgColor(
                *look->background, VKUI::CRect(area->left, area->top, area->right, area->bottom));
    }
    if (auto* colours = dynamic_cast<VKUI::DeviceColor*>(GetControl(ctl::kBodyColour))) {
        const CaseButtons visible = VisibleCaseButtons(model);
        for (int i = 0; i < 4; ++i)
            colours->SetItemVisible(i, visible[i] ? 1 : 0);
        colours->SetCurrentItem(variant - 1);
    }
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
    VKUI::VekoraKeyboardCtrl& keyboard = KeyboardView();
    for (const KeyLight& key : keys)
        keyboard.SetKeyColor(static_cast<unsigned long>(key.keyCode), key.colour);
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
        button->SetControlTitle(GetLocalText(kProfileTitleFirstTextId + profile - 1).c_str());
        button->UpdateControl();
    }
}

void VekoraDlg::ShowLanguage(int languageId) {
    state_.language = languageId;
    RefreshTexts();
}

void VekoraDlg::RefreshTexts() {
    SetButtonImage(ctl::kLanguage,
                   state_.language == 1033 ? L"main_sysbtn_lan_en.png" : L"main_sysbtn_lan_ch.png");
    RefreshRowTexts(*this, MainControls());
    ShowProfile(state_.profile);
    for (auto& page : pages_)
        page->RefreshTexts();
}

void VekoraDlg::SetButtonImage(unsigned id, const wchar_t* image) {
    if (auto* button = dynamic_cast<VKUI::MControlFont*>(GetControl(id))) {
        button->SetImage(image, 4);
        button->UpdateControl();
    }
}

}  // namespace vekora
