/*
 * Runs the macro editor. It loads an existing macro into model_ (only ids above 0) and builds the
 * name field, step list, record/stop button, option checkboxes, repeat fields and Save button. It
 * keeps the step list in step with model_.recorder(). The record button toggles between
 * StartRecording, which reads the checkboxes, starts the recorder and a RawInputSession that feeds
 * OnRawInput, and StopRecording; closing and saving also stop recording first. Save() copies the
 * fields into the model and hands a draft to the save function, whose completion is dropped once
 * the shared alive_ flag is cleared. Messages are shown in a VekoraMsgBox kept in message_.
 */
#include "app/ui/dialogs/VekoraMacroDlg.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "app/features/text/LocalText.h"
#include "app/features/text/TextIds.h"
#include "app/ui/RawInputSession.h"
#include "app/ui/dialogs/VekoraMsgBox.h"
#include "vkui/controls/CCheckButton.h"
#include "vkui/controls/CRecordList.h"
#include "vkui/controls/MEdit.h"
#include "vkui/controls/MPicture.h"
#include "vkui/controls/MText.h"
#include "vkui/controls/NewButton.h"
#include "vkui/core/MRender.h"
#include "vkui/platform/Platform.h"

namespace vekora {

namespace {

using VKUI::CRect;

constexpr int kRecordTextId = 360;
constexpr int kStopTextId = 361;
constexpr int kRecordOptionsTextId = 365;
constexpr int kRecordKeyboardTextId = 366;
constexpr int kRecordMouseTextId = 367;
constexpr int kRecordDelayTextId = 368;
constexpr int kExecuteOptionsTextId = 370;
constexpr int kRepeatTimesTextId = 371;
constexpr int kRepeatDelayTextId = 372;
constexpr int kTimesTextId = 373;
constexpr int kSaveTextId = 375;
constexpr int kNameHintTextId = 379;

constexpr wchar_t kRecordIcon[] = L"\\icon\\icon_macro_rec.png";
constexpr wchar_t kStopIcon[] = L"\\icon\\icon_macro_stoprec.png";
constexpr VKUI::ARGB kInk = 0xFF373737;
constexpr VKUI::ARGB kSoftInk = 0xFF636363;

// Milliseconds of the steady clock truncated to 32 bits, so the value wraps after about 49.7 days
// of clock time; it is used only when a raw record carries no time.
uint32_t MillisecondsNow() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

VekoraMacroDlg::VekoraMacroDlg(const StoredMacro& macro, SaveFunction save)
    : save_(std::move(save)) {
    SetWindowKind(VKUI::WindowKind::Dialog);
    // A macro_id of 0 or below counts as a new macro, and model_ keeps its defaults.
    if (macro.definition.macro_id > 0)
        model_.Load(macro);
}

VekoraMacroDlg::~VekoraMacroDlg() {
    *alive_ = false;
    // The input session and any message box are released before the window is destroyed.
    input_.reset();
    message_.reset();
    if (GetSafeHwnd() && VKUI::Platform::Get().IsWindow(GetSafeHwnd()))
        DestroyOwnWindow();
}

// Centres the editor on the owner's window rect, or on the work area when owner is null; the rect
// is not clamped to the screen.
bool VekoraMacroDlg::CreateCentred(VKUI::HWND owner) {
    VKUI::Platform& platform = VKUI::Platform::Get();
    const CRect area = owner ? platform.GetWindowRect(owner) : platform.GetWorkArea();
    const int left = area.left + (area.Width() - kWidth) / 2;
    const int top = area.top + (area.Height() - kHeight) / 2;
    return Create(owner, L"VekoraMacroDlg", 0x96000000, 0,
                  CRect(left, top, left + kWidth, top + kHeight)) != nullptr;
}

// ---------------------------------------------------------------- building the editor

void VekoraMacroDlg::InitUI(CRect client) {
    const int w = client.Width();
    // Language 1033 gives the two repeat labels a font width of 12.
    const bool english = CurrentLanguage() == 1033;

    if (auto* back = dynamic_cast<VKUI::MPicture*>(
            CreateArea(L"MPicture", kBackground, client, L"", 1, 1))) {
        back->SetImage(L"img_macrobkg.png", 1);
        back->SetShowMode(1);
    }
    if (auto* close = dynamic_cast<VKUI::MControlFont*>(
            CreateControl(L"CImageButton", kClose, CRect(w - 50, 15, w - 20, 45), L"", 1, 1))) {
        close->SetImage(L"img_btn_macro_close.png", 4);
        close->SetTooltip(L"close window");
    }
    if (auto* icon = dynamic_cast<VKUI::MPicture*>(
            CreateArea(L"MPicture", kNameIcon, CRect(55, 95, 74, 112), L"", 1, 1)))
        icon->SetImage(L"icon//icon_macro_edit.png", 1);
    if (auto* name = dynamic_cast<VKUI::MEdit*>(
            CreateControl(L"MEdit", kName, CRect(78, 80, 360, 127), L"", 1, 1))) {
        // The name's length is capped at kMaxMacroNameLength characters.
        name->SetLimitText(static_cast<int>(kMaxMacroNameLength));
        name->SetEditBKColor(0xF0E8E1);
        name->SetTextColor(kInk);
        name->SetTipInfo(GetLocalText(kNameHintTextId).c_str());
        name->SetFontWidth(18);
        name->SetEditText(model_.name().c_str());
    }
    if (auto* steps = dynamic_cast<VKUI::CRecordList*>(
            CreateControl(L"CRecordList", kSteps, CRect(46, 140, 371, 350), L"", 1, 1)))
        steps->SetTextColor(kInk);
    if (auto* record = dynamic_cast<VKUI::NewButton*>(
            CreateControl(L"NewButton", kRecord, CRect(130, 360, 290, 396), L"", 1, 1))) {
        record->SetImage(L"img_button_macro_save.png", 4);
        record->SetTextButtonColor(kInk, 0xFFFFFFFF, 0xFFFFFFFF, 0xFE808080);
    }

    struct Label {
        unsigned id;
        int textId;
        const wchar_t* text;
        CRect rect;
        VKUI::ARGB colour;
        bool centred;
        bool small;
    };
    // Labels with textId 0 use their literal text instead of a localized one; only the MS label
    // does.
    const Label labels[] = {
        {kRecordOptions, kRecordOptionsTextId, nullptr, CRect(390, 95, 590, 131), kSoftInk, true,
         false},
        {kExecuteOptions, kExecuteOptionsTextId, nullptr, CRect(600, 95, 800, 131), kSoftInk, true,
         false},
        {kRepeatTimesLabel, kRepeatTimesTextId, nullptr, CRect(620, 150, 710, 180), kInk, false,
         english},
        {kTimesLabel, kTimesTextId, nullptr, CRect(765, 150, 810, 180), kInk, false, false},
        {kRepeatDelayLabel, kRepeatDelayTextId, nullptr, CRect(620, 186, 710, 216), kInk, false,
         english},
        {kMsLabel, 0, L"MS", CRect(765, 186, 810, 216), kInk, false, false},
    };
    for (const Label& label : labels) {
        const std::wstring text = label.textId ? GetLocalText(label.textId) : label.text;
        auto* control = dynamic_cast<VKUI::MText*>(
            CreateArea(L"MText", label.id, label.rect, text.c_str(), 1, 1));
        if (!control)
            continue;
        control->SetTextColor(label.colour);
        control->SetAlignment(label.centred ? VKUI::DT_CENTER : VKUI::DT_LEFT, VKUI::DT_VCENTER);
        if (label.small)
            control->SetFontWidth(12);
    }

    const std::pair<unsigned, int> checks[] = {{kRecordKeyboard, kRecordKeyboardTextId},
                                               {kRecordMouse, kRecordMouseTextId},
                                               {kRecordDelay, kRecordDelayTextId}};
    // The three checkboxes stack 36 pixels apart at y 150, 186 and 222. All start checked, so
    // keyboard, mouse and delay recording are on each time the editor opens.
    int top = 150;
    for (auto [id, textId] : checks) {
        if (auto* check = dynamic_cast<VKUI::CCheckButton*>(
                CreateControl(L"CCheckButton", id, CRect(410, top, 570, top + 30),
                              GetLocalText(textId).c_str(), 1, 1))) {
            check->SetImage(L"img_check_macro.png", 8);
            check->SetControlTitle(GetLocalText(textId).c_str());
            check->SetCheck(1);
        }
        top += 36;
    }

    // Repeat times allows 3 digits and delay allows 5. A new macro (id 0 or below) shows a delay
    // of 1 instead of the model's delay text.
    const std::tuple<unsigned, int, CRect, std::wstring> fields[] = {
        {kRepeatTimes, 3, CRect(710, 150, 760, 180), model_.timesText()},
        {kRepeatDelay, 5, CRect(710, 186, 760, 216),
         model_.macroId() > 0 ? model_.delayText() : std::wstring(L"1")},
    };
    for (const auto& [id, limit, rect, text] : fields) {
        if (auto* field =
                dynamic_cast<VKUI::MEdit*>(CreateControl(L"MEdit", id, rect, L"", 1, 1))) {
            field->SetImage(L"img_edit.png", 4);
            field->SetNumberOnly(1);
            field->SetLimitText(limit);
            field->SetEditBKColor(0xFFFFFF);
            field->SetTextColor(kInk);
            field->SetAlignment(VKUI::DT_CENTER, VKUI::DT_VCENTER);
            field->SetEditText(text.c_str());
        }
    }

    if (auto* save = dynamic_cast<VKUI::NewButton*>(
            CreateControl(L"NewButton", kSave, CRect(340, 428, 520, 464),
                          GetLocalText(kSaveTextId).c_str(), 1, 1))) {
        save->SetImage(L"img_button_macro_save.png", 4);
        save->SetIconImage(L"\\icon\\icon_macro_save.png", 1);
        save->SetTextButtonColor(0xFF333333, 0xFFFFFFFF, 0xFFFFFFFF, 0xFE808080);
        save->SetControlTitle(GetLocalText(kSaveTextId).c_str());
    }
    // Both calls run after every control exists, so the button and the step list reflect the
    // loaded model.
    ShowRecordButton();
    ShowSteps();
}

// ---------------------------------------------------------------- what the user does

long VekoraMacroDlg::OnMessage(unsigned id, unsigned code, unsigned, long) {
    // Only notification code 2 is handled.
    if (code != 2)
        return 0;
    switch (id) {
        case kClose:
            // Recording is stopped before the dialog is cancelled, so the input session is stopped
            // too.
            StopRecording();
            DoCancel();
            break;
        case kRecord:
            ToggleRecording();
            break;
        case kSave:
            Save();
            break;
        default:
            break;
    }
    return 0;
}

// Stops recording on a close, as the close button does.
int VekoraMacroDlg::OnClose() {
    StopRecording();
    return 1;
}

void VekoraMacroDlg::ToggleRecording() {
    if (IsRecording())
        StopRecording();
    else
        StartRecording();
}

// The options are read from the checkboxes at each start, so a change takes effect at the next
// recording.
void VekoraMacroDlg::StartRecording() {
    RecordOptions options;
    options.keyboard = Checked(kRecordKeyboard);
    options.mouse = Checked(kRecordMouse);
    options.delay = Checked(kRecordDelay);
    model_.recorder().Start(options);
    // With stepsShown_ at 0, the next ShowSteps clears any rows the list still holds and adds
    // every item the recorder has after Start.
    stepsShown_ = 0;
    // The session is created once and reused by later recordings; StopRecording only stops it.
    if (!input_)
        input_ = std::make_unique<RawInputSession>(
            [this](const RawInputRecord& record) { OnRawInput(record); });
    // If the reader fails, the recorder is stopped right after starting. The message box is kept
    // in message_ until the dialog goes or the next message replaces it.
    if (!input_->Start()) {
        // Without raw input nothing could be recorded: say so instead of pretending.
        const std::string error = input_->Error();
        std::fprintf(stderr, "VekoraDriver: macros cannot be recorded: %s\n", error.c_str());
        model_.recorder().Stop();
        message_ = std::make_unique<VekoraMsgBox>(
            L"Keyboard and mouse input cannot be read on this desktop.", 380);
        message_->Show(GetSafeHwnd());
    }
    // Recorded keys must not type into the name or repeat fields as well.
    SetFocusControl(nullptr);
    ShowRecordButton();
    ShowSteps();
}

void VekoraMacroDlg::StopRecording() {
    // The session is stopped before the recording check, so it stops whatever state the recorder
    // is in.
    if (input_)
        input_->Stop();
    if (!IsRecording())
        return;
    model_.recorder().Stop();
    ShowRecordButton();
}

void VekoraMacroDlg::OnRawInput(const RawInputRecord& record) {
    // Records that arrive while not recording are dropped.
    if (!IsRecording())
        return;
    bool onRecordButton = false;
    // Root coordinates are divided by the platform scale and floored before the test against the
    // button's screen rect. Example: scale 1.5 and rootX 301 give floor(200.67) = 200.
    if (record.event.kind == RawInputKind::Mouse && record.hasPosition) {
        if (VKUI::MControl* button = GetControl(kRecord)) {
            const double scale = VKUI::Platform::Get().Scale();
            const VKUI::CPoint at(static_cast<int>(std::floor(record.rootX / scale)),
                                  static_cast<int>(std::floor(record.rootY / scale)));
            onRecordButton = ClientToScreen(button->GetRect()).PtInRect(at);
        }
    }
    // A record time of 0 is replaced by the current steady-clock time; onRecordButton is passed
    // along with the event.
    model_.recorder().Record(record.event, record.time ? record.time : MillisecondsNow(),
                             onRecordButton);
    ShowSteps();
}

void VekoraMacroDlg::Save() {
    StopRecording();
    const std::wstring name = FieldText(kName);
    // An empty name, or one made only of spaces and tabs, is refused with a message box 230 wide
    // for language 2052 and 380 wide otherwise.
    if (name.find_first_not_of(L" \t") == std::wstring::npos) {
        const int width = CurrentLanguage() == 2052 ? 230 : 380;
        message_ = std::make_unique<VekoraMsgBox>(GetLocalText(kMacroNameEmptyTextId), width);
        message_->Show(GetSafeHwnd());
        return;
    }
    // A save already in flight, or a missing save function, ends here silently after recording has
    // stopped.
    if (savePending_ || !save_)
        return;
    model_.setName(name);
    model_.setTimesText(FieldText(kRepeatTimes));
    model_.setDelayText(FieldText(kRepeatDelay));
    // The draft is taken after all three fields have been written into the model.
    MacroDraft draft = model_.Draft();
    saved_ = true;
    savePending_ = true;
    // savePending_ and the disabled button together keep at most one save in flight until OnSaved
    // runs.
    if (VKUI::MControl* button = GetControl(kSave))
        button->SetControlEnabled(0);
    // The callback holds only a weak reference. After destruction, lock() fails or the flag reads
    // false, so OnSaved is skipped.
    std::weak_ptr<bool> alive = alive_;
    save_(std::move(draft), [this, alive](int macroId) {
        if (auto token = alive.lock(); token && *token)
            OnSaved(macroId);
    });
}

void VekoraMacroDlg::OnSaved(int macroId) {
    savePending_ = false;
    // A macroId of 0 or below leaves the model's id unchanged; either way Save is enabled again.
    if (macroId > 0)
        model_.setMacroId(macroId);
    if (VKUI::MControl* button = GetControl(kSave))
        button->SetControlEnabled(1);
}

// ---------------------------------------------------------------- showing

void VekoraMacroDlg::ShowRecordButton() {
    auto* record = dynamic_cast<VKUI::NewButton*>(GetControl(kRecord));
    if (!record)
        return;
    const bool recording = IsRecording();
    // The title and icon follow the recording state: Stop while recording, Record otherwise.
    record->SetControlTitle(GetLocalText(recording ? kStopTextId : kRecordTextId).c_str());
    record->SetIconImage(recording ? kStopIcon : kRecordIcon, 1);
    record->UpdateControl();
}

void VekoraMacroDlg::ShowSteps() {
    auto* list = dynamic_cast<VKUI::CRecordList*>(GetControl(kSteps));
    if (!list)
        return;
    const std::vector<RecordListItem>& items = model_.recorder().Items();
    // The list is rebuilt from scratch when the recorder now holds fewer items than were shown, or
    // when the list's own count no longer matches stepsShown_; otherwise only new items are
    // appended. Example: with 4 shown and 6 held, items 4 and 5 are added.
    if (items.size() < stepsShown_ || list->GetItemCount() != static_cast<int>(stepsShown_)) {
        list->DeleteAllItems();
        stepsShown_ = 0;
    }
    for (; stepsShown_ < items.size(); ++stepsShown_) {
        const RecordListItem& item = items[stepsShown_];
        // AddString takes the item's kind, and the event index goes into the row's item data.
        const int index = list->AddString(item.text.c_str(), static_cast<int>(item.kind));
        list->SetItemData(index, item.eventIndex);
    }
    // Scrolls to the last step so the newest one stays visible while recording.
    if (!items.empty())
        list->EnsureVisible(static_cast<int>(items.size()) - 1);
    list->UpdateControl();
}

std::wstring VekoraMacroDlg::FieldText(unsigned id) {
    // A missing field, or a control that is not an MEdit, gives an empty string.
    if (auto* field = dynamic_cast<VKUI::MEdit*>(GetControl(id)))
        return field->GetEditText().c_str();
    return {};
}

bool VekoraMacroDlg::Checked(unsigned id) {
    // A missing checkbox counts as unchecked, so its option is off.
    auto* check = dynamic_cast<VKUI::CCheckButton*>(GetControl(id));
    return check && check->GetCheck() != 0;
}

}  // namespace vekora
