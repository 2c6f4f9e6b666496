// VekoraMacroDlg: the macro editor, a modal 850 × 475 window in which the user names a macro,
// records its steps from the session's raw keyboard and mouse input, sets how often and with
// what pause it repeats, and saves it.
//
// What it owns: the editor's model (MacroEditorModel: id, name, repeat texts and the recorder
// with its steps), the raw input reading while a recording runs, and its controls. It never
// touches the store: a save hands a MacroDraft to the save function its owner gave it (the key
// page posts it to the application core's thread), and the core's answer, the macro's id,
// comes back through the `done` callback on the UI thread, so a second save of a new macro
// updates the macro the first one made instead of adding another.
//
// Recording: the record button starts (with the three options as they are at that moment) and
// stops; the click on the record button that stops a recording stays out of the macro (the
// recorder compares the pointer with the button's screen rectangle). While recording, the
// keyboard focus leaves the text fields so the recorded keys do not also type into them.
//
// Threads: UI thread only. Coordinates: client pixels of the editor; the recorder's pointer
// test uses logical screen coordinates.
#pragma once

#include <functional>
#include <memory>

#include "app/device/Records.h"
#include "app/features/macros/MacroEditorModel.h"
#include "vkui/core/MDialog.h"

namespace vekora {

class RawInputSession;
class VekoraMsgBox;
struct RawInputRecord;

class VekoraMacroDlg : public VKUI::MDialog {
public:
    static constexpr int kWidth = 850;
    static constexpr int kHeight = 475;

    // Control ids.
    static constexpr unsigned kBackground = 31;
    static constexpr unsigned kClose = 33;
    static constexpr unsigned kNameIcon = 34;
    static constexpr unsigned kName = 35;
    static constexpr unsigned kSteps = 36;
    static constexpr unsigned kRecord = 37;
    static constexpr unsigned kRecordOptions = 38;
    static constexpr unsigned kRecordKeyboard = 39;
    static constexpr unsigned kRecordMouse = 40;
    static constexpr unsigned kRecordDelay = 41;
    static constexpr unsigned kExecuteOptions = 42;
    static constexpr unsigned kRepeatTimesLabel = 43;
    static constexpr unsigned kRepeatTimes = 44;
    static constexpr unsigned kTimesLabel = 45;
    static constexpr unsigned kRepeatDelayLabel = 46;
    static constexpr unsigned kRepeatDelay = 47;
    static constexpr unsigned kMsLabel = 48;
    static constexpr unsigned kSave = 52;

    // Stores `draft`; calls `done` on the UI thread with the macro's id afterwards (below 1
    // when it was not stored). `done` may arrive after the editor has gone; it must not be
    // called then (the editor hands a callback that checks).
    using SaveFunction = std::function<void(MacroDraft draft, std::function<void(int)> done)>;

    // `macro` is the stored macro to edit, or one with macro_id 0 for a new macro.
    VekoraMacroDlg(const StoredMacro& macro, SaveFunction save);
    ~VekoraMacroDlg() override;

    // Creates the editor centred on `owner` (hidden until ShowModal).
    bool CreateCentred(VKUI::HWND owner);

    // Set by every save the editor handed over; the owner reads it after the editor ended.
    bool Saved() const { return saved_; }
    bool SavePending() const { return savePending_; }
    const MacroEditorModel& Model() const { return model_; }
    bool IsRecording() const { return model_.recorder().IsRecording(); }

    void InitUI(VKUI::CRect client) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    int OnClose() override;

    // The record button, the save button (what a click does).
    void ToggleRecording();
    void Save();
    // One raw input event (the reader's callback; tests call it directly).
    void OnRawInput(const RawInputRecord& record);

private:
    void StartRecording();
    void StopRecording();
    void ShowRecordButton();
    void ShowSteps();
    void OnSaved(int macroId);
    std::wstring FieldText(unsigned id);
    bool Checked(unsigned id);

    MacroEditorModel model_;
    SaveFunction save_;
    std::unique_ptr<RawInputSession> input_;
    std::unique_ptr<VekoraMsgBox> message_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::size_t stepsShown_ = 0;
    bool saved_ = false;
    bool savePending_ = false;
};

}  // namespace vekora
