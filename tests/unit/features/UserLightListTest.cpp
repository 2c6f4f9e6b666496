// The user-light list as data: its naming, deletion and slot rules over a real store.
#include "app/features/lighting/UserLightList.h"

#include <gtest/gtest.h>

#include "FeatureTestSupport.h"
#include "app/store/ConfigKeys.h"

namespace vekora {
namespace {

using testing::TempDatabase;
using testing::TextTable;

// The list is built with text_.Lookup(), so default names follow the TextTable language flag as it
// stands at each Add, not as it was at construction.
class UserLightListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store_.opened()); }

    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (const auto& item : list_.Items()) {
            names.push_back(item.name);
        }
        return names;
    }

    TempDatabase store_;
    TextTable text_;
    UserLightList list_{text_.Lookup()};
};

// The first Load on an empty store creates "Light 1" and selects it. The second Load finds that
// light stored, creates nothing and leaves no selection (-1).
TEST_F(UserLightListTest, AnEmptyStoreStartsWithLightOneSelected) {
    list_.Load(store_.db);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Light 1"}));
    EXPECT_EQ(list_.SelectedIndex(), 0);
    list_.Load(store_.db);  // stored now: shown without a selection, nothing created
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Light 1"}));
    EXPECT_EQ(list_.SelectedIndex(), -1);
}

// Default names are numbered by position and worded in whatever language is set when Add runs.
// Switching text_.chinese makes the third name use the other label, while an explicit name is
// stored as given. The newest entry becomes selected.
TEST_F(UserLightListTest, NewLightsAreNumberedInTheLanguageOfTheMoment) {
    list_.Load(store_.db);
    list_.Add(store_.db);
    text_.chinese = true;
    list_.Add(store_.db);
    list_.Add(store_.db, L"Desk");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Light 1", L"Light 2", L"灯效 3", L"Desk"}));
    EXPECT_EQ(list_.SelectedIndex(), 3);
}

// Deleting the only light is refused with KeepOne. From three lights, deleting index 2 selects
// index 1, the entry above. Deleting index 0 leaves nothing above, so the selection becomes -1.
// Index 5 is out of range and fails. That leaves one stored light: 1 + 2 - 2.
TEST_F(UserLightListTest, DeletingKeepsTheLastAndSelectsTheEntryAbove) {
    list_.Load(store_.db);
    EXPECT_EQ(list_.Delete(store_.db, 0), UserLightDelete::KeepOne);
    list_.Add(store_.db);
    list_.Add(store_.db);
    EXPECT_EQ(list_.Delete(store_.db, 2), UserLightDelete::Deleted);
    EXPECT_EQ(list_.SelectedIndex(), 1);
    EXPECT_EQ(list_.Delete(store_.db, 0), UserLightDelete::Deleted);
    EXPECT_EQ(list_.SelectedIndex(), -1);
    EXPECT_EQ(list_.Delete(store_.db, 5), UserLightDelete::Failed);
    std::vector<UserLight> stored;
    EXPECT_EQ(store_.db.LoadUserLights(stored), 1);
}

// SaveToSlot writes the selected light's id under slot 3 and checks only that entry. Reload
// returns false when nothing stored has changed and true after an outside change. The selection
// stays on index 1, but its check mark clears because slot 3 now holds 0.
TEST_F(UserLightListTest, SavingIntoASlotMarksTheLightAndAReloadKeepsTheSelection) {
    list_.Load(store_.db);
    list_.Add(store_.db);
    ASSERT_TRUE(list_.SaveToSlot(store_.db, 3));
    EXPECT_EQ(UserLightList::LightInSlot(store_.db, 3), list_.Items()[1].lightId);
    EXPECT_FALSE(list_.Items()[0].checked);
    EXPECT_TRUE(list_.Items()[1].checked);
    EXPECT_FALSE(list_.Reload(store_.db));
    // Another program adds a light and empties slot 3.
    store_.db.AddUserLight(L"From elsewhere");
    store_.db.SetConfigInt(3, kUserLightKey, 0);
    EXPECT_TRUE(list_.Reload(store_.db));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Light 1", L"Light 2", L"From elsewhere"}));
    EXPECT_EQ(list_.SelectedIndex(), 1);
    EXPECT_FALSE(list_.Items()[1].checked);
}

TEST_F(UserLightListTest, ALayoutIsStoredForEveryKeyAndReadBackWithoutTheUnlitOnes) {
    list_.Load(store_.db);
    const int id = list_.Items()[0].lightId;
    // Three keys are written, but the one with colour 0 is left out when read back, so two entries
    // remain in key order.
    ASSERT_TRUE(UserLightList::StoreLayout(store_.db, id, {{4, 0xFF}, {5, 0}, {41, 0x00FF00}}));
    const auto layout = UserLightList::StoredLayout(store_.db, id);
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0].keyCode, 4);
    EXPECT_EQ(layout[1].colour, 0x00FF00u);
}

}  // namespace
}  // namespace vekora
