// MacroEditorModel: what the macro editor window edits: the macro's id, its name, the repeat
// times and repeat delay texts as typed, and the recorded steps. It lives with the editor
// (the recorder is fed raw input where the editor runs) and touches no store: it is filled
// from the macro list's copy of a stored macro and hands a MacroDraft to the application core
// for saving.
//
// StoreMacroDraft is the saving rule itself (insert or update, then the steps re-numbered in
// list order); the application core runs it and then sends the macros to the keyboard.
#pragma once

#include <string>
#include <vector>

#include "app/device/Records.h"
#include "app/features/macros/MacroRecorder.h"
#include "app/store/ConfigDatabase.h"

namespace vekora {

// The editor accepts names up to this many characters.
inline constexpr size_t kMaxMacroNameLength = 120;
inline constexpr int kMinPlayTimes = 1;
inline constexpr int kMaxPlayTimes = 255;
inline constexpr int kMaxRepeatDelayMs = 99999;  // five digits

// A macro as the editor hands it over for saving.
struct MacroDraft {
    int macroId = 0;  // below 1: a new macro
    std::wstring name;
    std::wstring timesText = L"1";
    std::wstring delayText = L"0";
    std::vector<MacroEvent> events;  // in list order

    bool operator==(const MacroDraft&) const = default;
};

enum class MacroSaveResult {
    Saved,      // stored; `macroId` holds its id
    NameEmpty,  // empty or blank: nothing done; "Macro name cannot be empty, please enter!"
    NotStored,  // the store refused; `macroId` stays below 1 for a new macro
};

// Stores the draft: a new macro (id below 1) is inserted first and `draft.macroId` becomes its
// id; then its options, name and steps (re-numbered from 0 in list order) replace the stored
// ones, all as one change: on NotStored nothing of the draft was stored (a new macro keeps an
// id below 1) and `failure`, when given, says why. The name is cut to 120 characters.
MacroSaveResult StoreMacroDraft(ConfigDatabase& db, MacroDraft& draft,
                                StoreResult* failure = nullptr);

class MacroEditorModel {
public:
    // Fills the editor from a stored macro (the macro list's copy): name, "%d" texts of the
    // repeat times and delay, and the steps in record order.
    void Load(const StoredMacro& macro);

    // The macro as it is to be saved: stops a recording first; the steps in list order.
    MacroDraft Draft();

    int macroId() const { return macroId_; }
    void setMacroId(int id) { macroId_ = id; }
    const std::wstring& name() const { return name_; }
    void setName(std::wstring name) { name_ = std::move(name); }
    const std::wstring& timesText() const { return timesText_; }
    void setTimesText(std::wstring text) { timesText_ = std::move(text); }
    const std::wstring& delayText() const { return delayText_; }
    void setDelayText(std::wstring text) { delayText_ = std::move(text); }

    MacroRecorder& recorder() { return recorder_; }
    const MacroRecorder& recorder() const { return recorder_; }

private:
    int macroId_ = 0;
    std::wstring name_;
    std::wstring timesText_ = L"1";
    std::wstring delayText_ = L"0";
    MacroRecorder recorder_;
};

// The repeat times of a typed text: empty counts as 1; clamped to 1..255.
int ParsePlayTimes(const std::wstring& text);
// The repeat delay of a typed text: empty counts as 1; clamped to 0..99999.
int ParseRepeatDelay(const std::wstring& text);

}  // namespace vekora
