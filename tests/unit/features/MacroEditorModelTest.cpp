/*
 * Checks how the macro editor turns its name, repeat-count text, delay text and recorded steps
 * into a stored macro, and how it loads one back. The two text parsers are tested first, as pure
 * functions over a table of inputs. The fixture then records a fixed key sequence into the
 * editor's recorder and takes a Draft. It stores the draft with StoreMacroDraft on a temporary
 * database and copies the resulting id back into the editor. Because that id is kept, a second
 * Save on the same editor is checked as an update. Blank names and a closed database are checked
 * as refusals.
 */
#include "app/features/macros/MacroEditorModel.h"

#include <gtest/gtest.h>

#include "FeatureTestSupport.h"
#include "app/features/keys/KeyAssignments.h"

namespace vekora {
namespace {

using testing::TempDatabase;

// One input text with the play count and repeat delay both parsers should derive from it; name
// only labels the case through PrintTo and the suffix generator.
struct TimesCase {
    const char* name;
    std::wstring text;
    int times;
    int delay;
    friend void PrintTo(const TimesCase& c, std::ostream* os) { *os << c.name; }
};

class RepeatTextTest : public ::testing::TestWithParam<TimesCase> {};

// Both parsers read the same text but bound it differently. Times is clamped to 1..255, and delay
// to 0..99999. For example, "999" gives 255 times but a 999 ms delay, and "123456" gives 255 and
// 99999. Empty text gives 1 for both, while "0" gives 1 time but a delay of 0. A leading number
// followed by junk, as in "12ms", yields 12. Negative or non-numeric text gives 1 time and a delay
// of 0.
TEST_P(RepeatTextTest, ParsesAndClamps) {
    EXPECT_EQ(ParsePlayTimes(GetParam().text), GetParam().times);
    EXPECT_EQ(ParseRepeatDelay(GetParam().text), GetParam().delay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatTextTest,
    ::testing::Values(TimesCase{"Empty", L"", 1, 1}, TimesCase{"Zero", L"0", 1, 0},
                      TimesCase{"Three", L"3", 3, 3}, TimesCase{"AtMaximum", L"255", 255, 255},
                      TimesCase{"Large", L"999", 255, 999},
                      TimesCase{"SixDigits", L"123456", 255, 99999},
                      TimesCase{"Negative", L"-4", 1, 0}, TimesCase{"Junk", L"abc", 1, 0},
                      TimesCase{"TrailingJunk", L"12ms", 12, 12}),
    [](const auto& info) { return std::string(info.param.name); });

class MacroEditorTest : public ::testing::Test {
protected:
    // Every test writes to the store, so a failed open stops the test here instead of producing
    // misleading failures later.
    void SetUp() override { ASSERT_TRUE(store_.opened()); }

    // With default options this yields five steps: A down, Delay 100 (1100-1000), A up, Delay 200
    // (1300-1100), B down. Recording is left running, so the tests can check that Draft stops it.
    void RecordAB(MacroRecorder& r) {
        r.Start(RecordOptions{});
        r.Record(ReadKeyboardEvent('A', 0x0100), 1000, false);
        r.Record(ReadKeyboardEvent('A', 0x0101), 1100, false);
        r.Record(ReadKeyboardEvent('B', 0x0100), 1300, false);
    }

    std::vector<MacroEvent> StoredEvents(int id) {
        std::vector<MacroEvent> events;
        store_.db.LoadMacroEvents(id, events);
        return events;
    }

    // Saves the editor's draft as the application core does; the editor keeps the new id.
    MacroSaveResult Save(MacroEditorModel& editor) {
        MacroDraft draft = editor.Draft();
        const MacroSaveResult result = StoreMacroDraft(store_.db, draft);
        // StoreMacroDraft writes the new id into draft.macroId. Copying it back is what lets a
        // later Save on the same editor keep the same id, as
        // SavingAgainUpdatesAndRenumbersInListOrder checks.
        editor.setMacroId(draft.macroId);
        return result;
    }

    // A fresh temporary store per test, so each test starts with no macros.
    TempDatabase store_;
};

// Times text "999" is stored clamped to 255, and the empty delay text is stored as delay_type 1
// and delay_time 1. The first event is a press (type 2), then a delay (type 1) of 100 ms.
// record_index runs 0..4 in list order, and every event carries the new macro id.
TEST_F(MacroEditorTest, SavingANewMacroInsertsItWithItsSteps) {
    MacroEditorModel editor;
    RecordAB(editor.recorder());
    editor.setName(L"Greeting");
    editor.setTimesText(L"999");
    editor.setDelayText(L"");
    ASSERT_EQ(Save(editor), MacroSaveResult::Saved);
    EXPECT_FALSE(editor.recorder().IsRecording());  // the draft stops the recording first
    ASSERT_GT(editor.macroId(), 0);
    MacroDefinition stored{};
    ASSERT_TRUE(store_.db.GetMacro(editor.macroId(), stored));
    EXPECT_EQ(stored.name, L"Greeting");
    EXPECT_EQ(stored.play_times, 255);
    EXPECT_EQ(stored.delay_type, 1);
    EXPECT_EQ(stored.delay_time, 1);
    const auto events = StoredEvents(editor.macroId());
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, 2);
    EXPECT_EQ(events[1].type, 1);
    EXPECT_EQ(events[1].value, 100);
    EXPECT_EQ(events[4].desc, L"B");
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].record_index, static_cast<int>(i));
        EXPECT_EQ(events[i].macro_id, editor.macroId());
    }
}

// No name has been set on the first call, so the default empty name is refused. Whitespace-only
// names are refused too. LoadMacros returning 0 shows neither attempt wrote a row.
TEST_F(MacroEditorTest, AnEmptyOrBlankNameSavesNothing) {
    MacroEditorModel editor;
    RecordAB(editor.recorder());
    EXPECT_EQ(Save(editor), MacroSaveResult::NameEmpty);
    EXPECT_FALSE(editor.recorder().IsRecording());
    editor.setName(L" \t ");
    EXPECT_EQ(Save(editor), MacroSaveResult::NameEmpty);
    std::vector<MacroDefinition> macros;
    EXPECT_EQ(store_.db.LoadMacros(macros), 0);
}

TEST_F(MacroEditorTest, SavingAgainUpdatesAndRenumbersInListOrder) {
    MacroEditorModel editor;
    RecordAB(editor.recorder());
    editor.setName(L"First");
    Save(editor);
    const int id = editor.macroId();
    // The user removes the first delay and moves the last step to the front.
    auto& items = editor.recorder().MutableItems();
    // Erasing index 1 leaves A down, A up, Delay 200, B down. Rotating the reversed range by one
    // then moves B down to the front, which gives the stored order B, A, A, 200.
    items.erase(items.begin() + 1);
    std::rotate(items.rbegin(), items.rbegin() + 1, items.rend());
    editor.setName(L"Second");
    // "0" is stored as 1 play, per the parser table above.
    editor.setTimesText(L"0");
    editor.setDelayText(L"250");
    Save(editor);
    EXPECT_EQ(editor.macroId(), id);
    MacroDefinition stored{};
    ASSERT_TRUE(store_.db.GetMacro(id, stored));
    EXPECT_EQ(stored.name, L"Second");
    EXPECT_EQ(stored.play_times, 1);
    EXPECT_EQ(stored.delay_time, 250);
    std::vector<std::wstring> descs;
    for (const auto& e : StoredEvents(id)) {
        descs.push_back(e.desc);
    }
    EXPECT_EQ(descs, (std::vector<std::wstring>{L"B", L"A", L"A", L"200"}));
}

TEST_F(MacroEditorTest, LongNamesAreCutTo120Characters) {
    MacroEditorModel editor;
    // The 130-character name is stored cut to its first 120 characters.
    editor.setName(std::wstring(130, L'm'));
    Save(editor);
    MacroDefinition stored{};
    ASSERT_TRUE(store_.db.GetMacro(editor.macroId(), stored));
    EXPECT_EQ(stored.name, std::wstring(120, L'm'));
}

TEST_F(MacroEditorTest, LoadingFillsTheTextsAndTheList) {
    MacroEditorModel first;
    RecordAB(first.recorder());
    first.setName(L"Stored");
    first.setTimesText(L"7");
    first.setDelayText(L"1500");
    Save(first);

    StoredMacro copy;
    // The definition and its events are read back from the store, as a caller would pass them to
    // Load.
    ASSERT_TRUE(store_.db.GetMacro(first.macroId(), copy.definition));
    copy.events = StoredEvents(first.macroId());
    MacroEditorModel editor;
    editor.Load(copy);
    EXPECT_EQ(editor.macroId(), first.macroId());
    EXPECT_EQ(editor.name(), L"Stored");
    EXPECT_EQ(editor.timesText(), L"7");
    EXPECT_EQ(editor.delayText(), L"1500");
    ASSERT_EQ(editor.recorder().Items().size(), 5u);
    // Item text is the 1-based position, two spaces, the step kind and the event's desc. Index 3
    // is the 200 ms gap between A up and B down.
    EXPECT_EQ(editor.recorder().Items()[0].text, L"1  Keyboard Down (A)");
    EXPECT_EQ(editor.recorder().Items()[3].text, L"4  Delay (200)");
    // Loading and drafting again gives back the stored events unchanged.
    EXPECT_EQ(editor.Draft().events, copy.events);
}

TEST_F(MacroEditorTest, AFailedInsertWritesNothing) {
    // With the store closed, the insert fails: Save reports NotStored and no positive id is handed
    // to the editor.
    store_.db.Close();
    MacroEditorModel editor;
    RecordAB(editor.recorder());
    editor.setName(L"Lost");
    EXPECT_EQ(Save(editor), MacroSaveResult::NotStored);
    EXPECT_LT(editor.macroId(), 1);
}

}  // namespace
}  // namespace vekora
