/*
 * Parses the typed repeat texts, fills and drains the editor model, and stores a draft. Load
 * copies a stored macro into the texts and the recorder, Draft reads them back in record-list
 * order, and StoreMacroDraft checks, clamps and renumbers before handing everything to the store
 * in one SaveMacro call.
 */
#include "app/features/macros/MacroEditorModel.h"

#include <algorithm>

#include "app/store/NumberText.h"
#include "app/store/Utf8.h"

namespace vekora {

int ParsePlayTimes(const std::wstring& text) {
    // The parsed value is clamped afterwards, e.g. a parsed 300 becomes 255 and a parsed 0 becomes
    // 1.
    const int value = text.empty() ? 1 : ParseLenientInt(WideToUtf8(text));
    return std::clamp(value, kMinPlayTimes, kMaxPlayTimes);
}

int ParseRepeatDelay(const std::wstring& text) {
    const int value = text.empty() ? 1 : ParseLenientInt(WideToUtf8(text));
    return std::clamp(value, 0, kMaxRepeatDelayMs);
}

void MacroEditorModel::Load(const StoredMacro& macro) {
    macroId_ = macro.definition.macro_id;
    name_ = macro.definition.name;
    timesText_ = std::to_wstring(macro.definition.play_times);
    delayText_ = std::to_wstring(macro.definition.delay_time);
    recorder_.LoadEvents(macro.events);
}

MacroDraft MacroEditorModel::Draft() {
    if (recorder_.IsRecording()) {
        recorder_.Stop();
    }
    MacroDraft draft{macroId_, name_, timesText_, delayText_, {}};
    const auto& events = recorder_.Events();
    for (const RecordListItem& item : recorder_.Items()) {
        // Items are copied in their list order, so steps removed or reordered through MutableItems
        // are saved that way; an item pointing outside the events is skipped.
        if (item.eventIndex >= 0 && item.eventIndex < static_cast<int>(events.size())) {
            draft.events.push_back(events[static_cast<size_t>(item.eventIndex)]);
        }
    }
    return draft;
}

MacroSaveResult StoreMacroDraft(ConfigDatabase& db, MacroDraft& draft, StoreResult* failure) {
    // A name of nothing but blanks names nothing the list could show.
    if (draft.name.find_first_not_of(L" \t") == std::wstring::npos) {
        return MacroSaveResult::NameEmpty;
    }
    if (draft.name.size() > kMaxMacroNameLength) {
        draft.name.resize(kMaxMacroNameLength);
    }
    MacroDefinition definition{};
    // Every id below 1 is passed to the store as -1, the new-macro case.
    definition.macro_id = draft.macroId < 1 ? -1 : draft.macroId;
    definition.name = draft.name;
    definition.play_times = ParsePlayTimes(draft.timesText);
    definition.delay_type = 1;
    definition.delay_time = ParseRepeatDelay(draft.delayText);

    std::vector<MacroEvent> events = draft.events;
    int position = 0;
    for (MacroEvent& event : events) {
        // Steps are renumbered 0, 1, 2... in draft order, so the stored record_index follows the
        // list rather than the recording.
        event.record_index = position++;
    }
    const StoreValue<int> stored = db.SaveMacro(definition, events);
    if (!stored.ok()) {
        if (failure) {
            *failure = stored.result();
        }
        if (draft.macroId < 1) {
            draft.macroId = -1;
        }
        return MacroSaveResult::NotStored;
    }
    draft.macroId = stored.value();
    return MacroSaveResult::Saved;
}

}  // namespace vekora
