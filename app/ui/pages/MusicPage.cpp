/*
 * Runs the music page. It builds the device, background and visualization controls, owns the only
 * Visualizer (fed by PulseCapture or by an injected source), and mirrors the music presets the
 * core publishes into both the controls and the visualizer. AfterCreate must run first: it fills
 * the combos and starts capture. Enter then hands the visualizer to the core, and ShowModel and
 * ShowMusicPresets arrive from the core afterwards. A control change is applied to the visualizer
 * at once, written into the cached preset and posted as UpdateMusicPreset. pendingUpdates_ counts
 * these so that stale answers do not overwrite what the user just set.
 */
#include "app/ui/pages/MusicPage.h"

#include <algorithm>
#include <tuple>

#include "app/core/AppCore.h"
#include "app/features/music/Visualizer.h"
#include "app/features/text/LocalText.h"
#include "app/features/text/TextIds.h"
#include "app/platform/audio/PulseCapture.h"
#include "app/store/Utf8.h"
#include "vkui/controls/MComboBox.h"
#include "vkui/controls/MSlider.h"
#include "vkui/controls/MText.h"
#include "vkui/controls/MenuWnd.h"
#include "vkui/controls/MusicListBox.h"
#include "vkui/core/MDialog.h"
#include "vkui/core/MRender.h"
#include "vkui/platform/Platform.h"

namespace vekora {

namespace {

using VKUI::CRect;

// Panel control ids. The unnamed ids in kPanel are decoration and the page title.
constexpr unsigned kDeviceTitle = 84;
constexpr unsigned kDeviceList = 85;
constexpr unsigned kBackgroundTitle = 87;
constexpr unsigned kBackgroundLow = 88;
constexpr unsigned kBackgroundHigh = 89;
constexpr unsigned kBrightness = 90;
constexpr unsigned kBackgroundList = 91;
constexpr unsigned kAmplifyLow = 92;
constexpr unsigned kAmplifyHigh = 93;
constexpr unsigned kAmplification = 94;
constexpr unsigned kVisualizationTitle = 96;
constexpr unsigned kVisualizationList = 97;
constexpr unsigned kPresetList = 101;

// These defaults are the slider positions after ResetControls. The maxima become each slider's
// maximum progress.
constexpr int kDefaultAmplification = 60;
constexpr int kDefaultBrightness = 100;
constexpr int kMaxAmplification = 600;
constexpr int kMaxBrightness = 100;
// The single-colour keyboards light their keys in one colour over unlit keys.
constexpr int kSingleColourForeground = 6;
// On single-colour models these two pattern values go to the visualizer in place of the preset's
// patterns.
constexpr int kSingleColourBackground = 0;
// Replaces the text of the first visualization row on single-colour models.
constexpr int kCyanTextId = 916;

// The only entry of the preset context menu. kDeleteButton arrives on a different channel, as the
// lParam of a row press.
constexpr unsigned kAddPresetEntry = 100;
constexpr int kAddPresetTextId = 573;
constexpr long kDeleteButton = 100;

// Pairs a combo row's text id with its pattern. The pattern is stored as the row's item data, and
// presets select rows by that data.
struct PatternItem {
    int textId;
    int pattern;
};

// Table order is combo row order. RefreshPatternTexts relabels the rows by index, so it relies on
// this order.
constexpr PatternItem kBackgroundItems[] = {
    {910, 0}, {911, 1}, {912, 2},  {913, 3},  {914, 4},  {917, 7},
    {915, 5}, {919, 9}, {925, 13}, {926, 14}, {927, 17}, {928, 19},
};

// Row 0 here is what ResetControls and the single-colour override select.
constexpr PatternItem kVisualizationItems[] = {
    {919, 9}, {925, 13}, {926, 14}, {927, 17}, {928, 19}, {911, 1},
    {912, 2}, {913, 3},  {914, 4},  {917, 7},  {915, 5},
};

const ControlRow kPanel[] = {
    {80, L"MPicture", true, L"img_configtop_bkg.png", 1, 0, CRect(930, 115, 1122, 156)},
    {81, L"MPicture", true, L"img_configcenter_bkg.png", 1, 0, CRect(930, 166, 1122, 608)},
    {82, L"MText", true, nullptr, 1, 523, CRect(940, 115, 1132, 156)},
    {83, L"MPicture", true, L"icon//icon_music_audio.png", 1, 0, CRect(950, 197, 967, 214)},
    {kDeviceTitle, L"MText", true, nullptr, 1, 900, CRect(973, 195, 1110, 215)},
    {kDeviceList, L"MComboBox", false, L"img_combo.png", 4, 0, CRect(975, 225, 1075, 240)},
    {86, L"MPicture", true, L"icon//icon_music_back.png", 1, 0, CRect(950, 257, 967, 274)},
    {kBackgroundTitle, L"MText", true, nullptr, 1, 902, CRect(973, 255, 1110, 275)},
    {kBackgroundLow, L"MText", true, nullptr, 1, 907, CRect(944, 291, 975, 311)},
    {kBrightness, L"MSlider", false, L"img_slider_back.png", 1, 0, CRect(975, 285, 1075, 294)},
    {kBackgroundHigh, L"MText", true, nullptr, 1, 908, CRect(1075, 291, 1115, 311)},
    {kBackgroundList, L"MComboBox", false, L"img_combo.png", 4, 0, CRect(975, 321, 1075, 336)},
    {95, L"MPicture", true, L"icon//icon_music_visualizer.png", 1, 0, CRect(950, 353, 967, 370)},
    {kVisualizationTitle, L"MText", true, nullptr, 1, 901, CRect(973, 351, 1110, 371)},
    {kAmplifyLow, L"MText", true, nullptr, 1, 907, CRect(944, 387, 975, 407)},
    {kAmplification, L"MSlider", false, L"img_slider_back.png", 1, 0, CRect(975, 381, 1075, 390)},
    {kAmplifyHigh, L"MText", true, nullptr, 1, 908, CRect(1075, 387, 1115, 407)},
    {kVisualizationList, L"MComboBox", false, L"img_combo.png", 4, 0, CRect(975, 417, 1075, 432)},
    {100, L"MPicture", true, L"music_line.png", 1, 0, CRect(950, 453, 1100, 454)},
    {kPresetList, L"MusicListBox", false, nullptr, 1, 0, CRect(944, 463, 1106, 593)},
};

std::wstring Wide(std::string_view s) {
    return std::wstring(s.begin(), s.end());
}

// Yields null when the id has no control or the control is of another type.
template <typename T>
T* Find(VKUI::MDialog& dialog, unsigned id) {
    return dynamic_cast<T*>(dialog.GetControl(id));
}

}  // namespace

// An empty SourceFactory makes AfterCreate capture with PulseCapture.
MusicPage::MusicPage(PageHost& host, SourceFactory source)
    : Page(host), makeSource_(std::move(source)) {}

// The default-change callback is cleared and the capture thread stopped before the members go.
// pulse_ is a non-owning pointer into the source that visualizer_ owns.
MusicPage::~MusicPage() {
    presetMenu_.reset();
    if (pulse_)
        pulse_->SetDefaultChangedCallback(nullptr);
    if (visualizer_)
        visualizer_->StopCaptureThread();
}

std::span<const ControlRow> MusicPage::Panel() const {
    return kPanel;
}

bool MusicPage::SingleColourModel() const {
    return model_ == DeviceModel::K61SE || model_ == DeviceModel::K87SingleLight;
}

// Styles the controls, fills the pattern combos and sets the slider ranges. It then starts the one
// visualizer and fills the device list.
void MusicPage::AfterCreate() {
    VKUI::MDialog& dialog = host_.Dialog();
    const bool chinese = host_.State().language == 2052;
    for (unsigned id : {kDeviceTitle, kBackgroundTitle, kVisualizationTitle}) {
        if (auto* text = Find<VKUI::MText>(dialog, id))
            text->SetFontWidth(chinese ? 15 : 13);
    }
    // "Low" and "High" at the ends of each slider look alike.
    for (unsigned id : {kBackgroundLow, kBackgroundHigh, kAmplifyLow, kAmplifyHigh}) {
        if (auto* text = Find<VKUI::MText>(dialog, id)) {
            text->SetTextColor(0xFFBBBBBB);
            text->SetFontWidth(12);
        }
    }
    if (auto* title = Find<VKUI::MText>(dialog, 82))
        title->SetAlignment(VKUI::DT_CENTER, VKUI::DT_VCENTER);
    for (unsigned id : {kDeviceList, kBackgroundList, kVisualizationList}) {
        if (auto* combo = Find<VKUI::MComboBox>(dialog, id)) {
            combo->SetBackImage(L"img_combo_bkg.png");
            combo->SetFontWidth(12);
        }
    }
    // Rows are appended in table order with the pattern as item data. Both combos start empty
    // here, so row i is table entry i.
    for (const PatternItem& item : kBackgroundItems) {
        if (auto* combo = Find<VKUI::MComboBox>(dialog, kBackgroundList))
            combo->AddItem(GetLocalText(item.textId).c_str(), item.pattern);
    }
    for (const PatternItem& item : kVisualizationItems) {
        if (auto* combo = Find<VKUI::MComboBox>(dialog, kVisualizationList))
            combo->AddItem(GetLocalText(item.textId).c_str(), item.pattern);
    }
    for (auto [id, max, value] :
         {std::tuple{kBrightness, kMaxBrightness, kDefaultBrightness},
          std::tuple{kAmplification, kMaxAmplification, kDefaultAmplification}}) {
        if (auto* slider = Find<VKUI::MSlider>(dialog, id)) {
            slider->SetThumbImage(L"img_thumb.png");
            slider->SetMaxProgress(max);
            slider->SetProgress(value);
        }
    }
    if (auto* list = Find<VKUI::MusicListBox>(dialog, kPresetList))
        list->SetDelBtnImage(L"icon\\icon_userlight_del.png");
    // Row 0 and the default slider values, in place before any preset is shown.
    ResetControls();

    // The one visualizer of the window: it captures from now on and works while the page is
    // shown; the core samples its picture.
    std::unique_ptr<SampleSource> source;
    // An injected source replaces PulseCapture. pulse_ then stays null, so there is no
    // default-output callback and no description for the first device.
    if (makeSource_) {
        source = makeSource_();
    } else {
        auto pulse = std::make_unique<PulseCapture>();
        // The raw pointer is taken before ownership moves into the visualizer.
        pulse_ = pulse.get();
        source = std::move(pulse);
    }
    visualizer_ = std::make_unique<Visualizer>(std::move(source));
    visualizer_->StartVisualizer();
    visualizer_->StartCaptureThread();
    if (pulse_) {
        const VKUI::HWND window = dialog.GetSafeHwnd();
        // The callback only posts kOutputChangedMessage, and the device list is rebuilt in
        // OnPrivateMessage.
        pulse_->SetDefaultChangedCallback(
            [window] { VKUI::Platform::Get().PostMessageW(window, kOutputChangedMessage, 0, 0); });
    }
    RefreshDeviceList();
}

void MusicPage::RefreshDeviceList() {
    auto* combo = Find<VKUI::MComboBox>(host_.Dialog(), kDeviceList);
    if (!combo || !visualizer_)
        return;
    // Keeps the previous row, clamped to the new count: row 3 with only two names left becomes row
    // 1. No selection (−1) counts as row 0.
    const int selected = std::max(0, combo->GetCurSel());
    combo->DelAllItems();
    const std::vector<std::string> names = visualizer_->DeviceNames();
    const std::string description = pulse_ ? pulse_->DefaultOutputDescription() : std::string();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The default output shows under the name the desktop gives it.
        const std::wstring text =
            i == 0 && !description.empty() ? Utf8ToWide(description) : Utf8ToWide(names[i]);
        combo->AddItem(text.c_str(), static_cast<long>(i));
    }
    if (combo->GetItemCount() > 0)
        combo->SetCurSel(std::min(selected, combo->GetItemCount() - 1));
    combo->UpdateControl();
}

// Does not repaint. ApplyPreset repaints the four controls after setting them.
void MusicPage::ResetControls() {
    VKUI::MDialog& dialog = host_.Dialog();
    if (auto* combo = Find<VKUI::MComboBox>(dialog, kVisualizationList))
        combo->SetCurSel(0);
    if (auto* combo = Find<VKUI::MComboBox>(dialog, kBackgroundList))
        combo->SetCurSel(0);
    if (auto* slider = Find<VKUI::MSlider>(dialog, kAmplification))
        slider->SetProgress(kDefaultAmplification);
    if (auto* slider = Find<VKUI::MSlider>(dialog, kBrightness))
        slider->SetProgress(kDefaultBrightness);
}

// The visualizer works only while the page is shown. The core gets the visualizer pointer on every
// Enter, and the pointer is null if AfterCreate made none.
void MusicPage::Enter() {
    ShowPanel(true);
    shown_ = true;
    if (visualizer_)
        visualizer_->SetEnabled(true);
    // The core samples the visualizer's picture from now on (the page is created before the
    // core's thread runs, so the picture is handed over here).
    const Visualizer* visualizer = visualizer_.get();
    host_.Post([visualizer](AppCore& core) {
        core.AttachVisualizer(visualizer);
        core.SetMusicRunning(true);
    });
}

// Closes the preset menu, pauses the visualizer and tells the core the music mode has stopped.
void MusicPage::Leave() {
    presetMenu_.reset();
    ShowPanel(false);
    shown_ = false;
    if (visualizer_)
        visualizer_->SetEnabled(false);
    host_.Post([](AppCore& core) { core.SetMusicRunning(false); });
}

// ---------------------------------------------------------------- presets

const MusicLayer* MusicPage::Preset(int layerId) const {
    for (const MusicLayer& m : presets_)
        if (m.layer_id == layerId)
            return &m;
    return nullptr;
}

// 0 means no row is selected, which Preset matches only if a preset has id 0.
int MusicPage::SelectedPresetId() const {
    auto* list = Find<VKUI::MusicListBox>(host_.Dialog(), kPresetList);
    if (!list)
        return 0;
    const int index = list->GetCurSel();
    return index >= 0 && index < list->GetItemCount() ? static_cast<int>(list->GetItemData(index))
                                                      : 0;
}

// A new model may ask for a first preset again. Clearing haveApplied_ makes the next ApplyPreset
// rewrite the controls even for an equal preset, and the pattern texts follow the model.
void MusicPage::ShowModel(DeviceModel model, const std::vector<int>&) {
    if (model != model_)
        ensureAsked_ = false;
    model_ = model;
    haveApplied_ = false;
    RefreshPatternTexts();
}

void MusicPage::ShowMusicPresets(const std::vector<MusicLayer>& presets, int selectedId) {
    // Each stored change answers with the list once. While later changes are still on their
    // way, the list shows an older state of the selected preset: the controls keep the user's.
    const bool settling = pendingUpdates_ > 0 && --pendingUpdates_ > 0;
    if (settling) {
        std::vector<MusicLayer> merged = presets;
        // Only the preset selected last time keeps its local copy. Every other preset takes the
        // core's values.
        for (MusicLayer& m : merged)
            if (const MusicLayer* local = Preset(m.layer_id); local && m.layer_id == selectedId_)
                m = *local;
        presets_ = std::move(merged);
    } else {
        presets_ = presets;
    }
    auto* list = Find<VKUI::MusicListBox>(host_.Dialog(), kPresetList);
    if (!list)
        return;
    list->HideEdit(1);
    list->DeleteAllItems();
    // The controls are reset to defaults and the list is left empty.
    if (presets.empty()) {
        // A model's database starts without presets: it gets its first one (once; a store that
        // refuses it leaves the list empty rather than asking forever).
        if (!ensureAsked_) {
            ensureAsked_ = true;
            host_.Post([](AppCore& core) { core.EnsureMusicPreset(); });
        }
        ApplyPreset(nullptr);
        list->UpdateControl();
        return;
    }
    for (const MusicLayer& m : presets)
        list->AddString(m.name.c_str(), m.layer_id, Wide(kUserLightIcon).c_str());
    // A selected id that is no longer listed, such as a deleted preset, falls back to the first
    // preset.
    const int id = Preset(selectedId) ? selectedId : presets.front().layer_id;
    selectedId_ = id;
    const int index = list->FindItemData(id);
    list->SetCurSel(index);
    if (index >= 0)
        list->EnsureVisible(index);
    list->UpdateControl();
    // Takes the preset from presets_, so while updates are settling the local values are applied.
    // When they equal applied_, nothing is rewritten.
    ApplyPreset(Preset(id));
}

// Skips the rewrite when the same preset is already applied. Otherwise it resets the controls,
// sets them and the visualizer from the preset, and on single-colour models forces row 0 and the
// fixed patterns. A null preset only resets, and does not repaint.
void MusicPage::ApplyPreset(const MusicLayer* preset) {
    if (preset && haveApplied_ && applied_ == *preset)
        return;
    VKUI::MDialog& dialog = host_.Dialog();
    ResetControls();
    if (!preset) {
        haveApplied_ = false;
        return;
    }
    applied_ = *preset;
    haveApplied_ = true;
    if (auto* combo = Find<VKUI::MComboBox>(dialog, kVisualizationList))
        combo->SelectData(preset->foremode);
    if (auto* slider = Find<VKUI::MSlider>(dialog, kAmplification))
        slider->SetProgress(preset->fore_amplitude);
    if (auto* combo = Find<VKUI::MComboBox>(dialog, kBackgroundList))
        combo->SelectData(preset->backmode);
    if (auto* slider = Find<VKUI::MSlider>(dialog, kBrightness))
        slider->SetProgress(preset->backb_right);
    if (visualizer_) {
        visualizer_->SetForegroundPattern(preset->foremode);
        visualizer_->SetAmplitude(preset->fore_amplitude);
        visualizer_->SetBackgroundPattern(preset->backmode);
        visualizer_->SetBackgroundBrightness(preset->backb_right);
    }
    if (SingleColourModel()) {
        // The single-colour keyboards show one pattern whatever the preset says.
        if (auto* combo = Find<VKUI::MComboBox>(dialog, kVisualizationList))
            combo->SetCurSel(0);
        if (auto* combo = Find<VKUI::MComboBox>(dialog, kBackgroundList))
            combo->SetCurSel(0);
        if (visualizer_) {
            visualizer_->SetForegroundPattern(kSingleColourForeground);
            visualizer_->SetBackgroundPattern(kSingleColourBackground);
        }
    }
    for (unsigned id : {kVisualizationList, kBackgroundList, kAmplification, kBrightness})
        if (VKUI::MControl* control = dialog.GetControl(id))
            control->UpdateControl();
}

// The number is the row count plus one, so with three rows the name ends in " 4".
std::wstring MusicPage::NextPresetName() const {
    auto* list = Find<VKUI::MusicListBox>(host_.Dialog(), kPresetList);
    const int count = list ? list->GetItemCount() : 0;
    return GetLocalText(kLightNameTextId) + L" " + std::to_wstring(count + 1);
}

void MusicPage::OnPresetList(unsigned code, unsigned wParam, long lParam) {
    auto* list = Find<VKUI::MusicListBox>(host_.Dialog(), kPresetList);
    if (!list)
        return;
    if (code == 1) {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= list->GetItemCount())
            return;
        const int id = static_cast<int>(list->GetItemData(index));
        if (lParam == kDeleteButton) {
            // The last remaining preset cannot be deleted. The refusal is shown without asking the
            // core.
            if (list->GetItemCount() == 1) {
                host_.ShowInfo(GetLocalText(kKeepOneLightTextId));
                return;
            }
            host_.Post([id](AppCore& core) { core.DeleteMusicPreset(id); });
        } else {
            host_.Post([id](AppCore& core) { core.SelectMusicPreset(id); });
        }
    } else if (code == 5) {
        OpenPresetMenu();
    } else if (code == 29) {
        const int index = static_cast<int>(lParam);
        if (index < 0 || index >= list->GetItemCount())
            return;
        const int id = static_cast<int>(list->GetItemData(index));
        const std::wstring name = list->GetItemText(index).c_str();
        host_.Post([id, name](AppCore& core) { core.RenameMusicPreset(id, name); });
    }
}

void MusicPage::OpenPresetMenu() {
    presetMenu_ = std::make_unique<VKUI::MenuWnd>(&host_.Dialog());
    // The menu is 200 pixels wide for language 2052 and 230 pixels wide otherwise.
    const int width = host_.State().language == 2052 ? 200 : 230;
    if (!presetMenu_->Create(host_.Dialog().GetSafeHwnd(), VKUI::Platform::Get().GetCursorPos(),
                             kPresetMenuMessage, L"img_menu_bkg.png", 30, width, 1)) {
        presetMenu_.reset();
        return;
    }
    presetMenu_->SetItemHeight(30);
    presetMenu_->SetTextColor(0xFFFFFFFF, 0xFF646464);
    presetMenu_->SetRowHoverImage(L"img_menu_rowhover.png", 1);
    presetMenu_->AddMenu(GetLocalText(kAddPresetTextId).c_str(), kAddPresetEntry,
                         L"menu_icon_addlight.png");
    presetMenu_->SetMenuPoint();
    presetMenu_->ShowWindow(VKUI::SW_SHOW);
}

// Called only when visualizer_ exists, since OnControl checks for it. Starts from the cached
// selected preset or a default MusicLayer, changes the one field the control owns and applies it
// to the visualizer at once. Single-colour models keep their fixed patterns.
void MusicPage::OnSettingChanged(unsigned id) {
    VKUI::MDialog& dialog = host_.Dialog();
    auto comboData = [&](unsigned combo) {
        auto* c = Find<VKUI::MComboBox>(dialog, combo);
        return c ? static_cast<int>(c->GetCurData()) : 0;
    };
    auto sliderValue = [&](unsigned slider) {
        auto* s = Find<VKUI::MSlider>(dialog, slider);
        return s ? s->GetProgress() : 0;
    };
    const MusicLayer* stored = Preset(SelectedPresetId());
    MusicLayer preset = stored ? *stored : MusicLayer{};
    switch (id) {
        case kVisualizationList:
            preset.foremode = comboData(id);
            if (!SingleColourModel())
                visualizer_->SetForegroundPattern(preset.foremode);
            break;
        case kAmplification:
            preset.fore_amplitude = sliderValue(id);
            visualizer_->SetAmplitude(preset.fore_amplitude);
            break;
        case kDeviceList: {
            auto* c = Find<VKUI::MComboBox>(dialog, id);
            // The device index is the combo row, which matches the item data RefreshDeviceList
            // gave it. Capture restarts on the chosen device.
            preset.deviceindex = c ? std::max(0, c->GetCurSel()) : 0;
            visualizer_->SetDeviceIndex(preset.deviceindex);
            visualizer_->RestartCapture();
            break;
        }
        case kBackgroundList:
            preset.backmode = comboData(id);
            if (!SingleColourModel())
                visualizer_->SetBackgroundPattern(preset.backmode);
            break;
        case kBrightness:
            preset.backb_right = sliderValue(id);
            visualizer_->SetBackgroundBrightness(preset.backb_right);
            break;
        default:
            return;
    }
    // Reasserts the shown state after the visualizer calls above.
    visualizer_->SetEnabled(shown_);
    // With no selected preset nothing is stored, and the change lives only in the visualizer.
    if (!stored)
        return;
    // What the user set is already applied, and the next change builds on it: the cached
    // preset takes it now, before the core has stored it.
    for (MusicLayer& m : presets_)
        if (m.layer_id == preset.layer_id)
            m = preset;
    // Setting applied_ makes the core's answer, when it equals the change, leave the controls
    // alone. Each post raises pendingUpdates_, which ShowMusicPresets lowers once per answer.
    applied_ = preset;
    haveApplied_ = true;
    ++pendingUpdates_;
    host_.Post([preset](AppCore& core) { core.UpdateMusicPreset(preset); });
}

// ---------------------------------------------------------------- notifications

bool MusicPage::OnControl(unsigned id, unsigned code, unsigned wParam, long lParam) {
    switch (id) {
        case kDeviceList:
        case kBrightness:
        case kBackgroundList:
        case kAmplification:
        case kVisualizationList:
            // Only code 2 applies a change, and only when a visualizer exists.
            if (code == 2 && visualizer_)
                OnSettingChanged(id);
            return true;
        case kPresetList:
            OnPresetList(code, wParam, lParam);
            return true;
        default:
            return false;
    }
}

bool MusicPage::OnPrivateMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam) {
    if (msg == kPresetMenuMessage) {
        // Only a chosen entry (wParam 2) on the add entry adds a preset, named after the current
        // row count.
        if (wParam == 2 && lParam == static_cast<VKUI::LPARAM>(kAddPresetEntry)) {
            const std::wstring name = NextPresetName();
            host_.Post([name](AppCore& core) { core.AddMusicPreset(name); });
        }
        return true;
    }
    if (msg == kOutputChangedMessage) {
        RefreshDeviceList();
        return true;
    }
    return false;
}

// Relabels by index without re-adding rows, so the selection and item data stay as they were.
void MusicPage::RefreshPatternTexts() {
    VKUI::MDialog& dialog = host_.Dialog();
    if (auto* combo = Find<VKUI::MComboBox>(dialog, kBackgroundList)) {
        int i = 0;
        for (const PatternItem& item : kBackgroundItems)
            combo->SetItemText(i++, GetLocalText(item.textId).c_str());
        combo->UpdateControl();
    }
    if (auto* combo = Find<VKUI::MComboBox>(dialog, kVisualizationList)) {
        int i = 0;
        for (const PatternItem& item : kVisualizationItems)
            combo->SetItemText(i++, GetLocalText(item.textId).c_str());
        // The single-colour keyboards light in cyan: the first entry says so.
        if (SingleColourModel())
            combo->SetItemText(0, GetLocalText(kCyanTextId).c_str());
        combo->UpdateControl();
    }
}

// After the base texts, the title font widths and the pattern texts follow the language and model
// again.
void MusicPage::RefreshTexts() {
    Page::RefreshTexts();
    const bool chinese = host_.State().language == 2052;
    for (unsigned id : {kDeviceTitle, kBackgroundTitle, kVisualizationTitle}) {
        if (auto* text = Find<VKUI::MText>(host_.Dialog(), id))
            text->SetFontWidth(chinese ? 15 : 13);
    }
    RefreshPatternTexts();
}

}  // namespace vekora
