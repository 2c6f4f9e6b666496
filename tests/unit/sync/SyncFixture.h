// A DeviceSync over a fresh configuration database in a temporary folder, a RecordingLink, a
// recording view and in-memory profile settings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "RecordingLink.h"
#include "app/core/DeviceSync.h"

namespace vekora::testing {

// Records what DeviceSync asks the window to show, and answers its queries with the fixed keys {4,
// 5, 41} and the editable colours list, so tests can check traffic in both directions.
class RecordingView : public SyncView {
public:
    std::vector<int> messages;
    std::vector<int> profilesShown;
    std::vector<int> modesShown;
    std::vector<KeyLight> previewed;
    // Starting colours that ViewColours hands back; a test may replace them before a sync reads
    // the view.
    std::vector<KeyLight> colours = {{4, 0x0000FF}, {5, 0}};

    void ShowMessage(int textId) override { messages.push_back(textId); }
    void ShowProfile(int profile) override { profilesShown.push_back(profile); }
    void ShowLightMode(int mode) override { modesShown.push_back(mode); }
    void ShowGameMode(GameModeSwitches) override {}
    // Keeps only the latest preview, because each call replaces the earlier list.
    void ShowKeyColours(const std::vector<KeyLight>& c) override { previewed = c; }
    std::vector<int> ViewKeys() const override { return {4, 5, 41}; }
    std::vector<KeyLight> ViewColours() const override { return colours; }
    bool WindowShown() const override { return shown; }
    // Tests set this to false to make WindowShown report a hidden window.
    bool shown = true;
};

class MemoryProfileSettings : public ProfileSettings {
public:
    std::map<DeviceModel, int> values;
    // operator[] inserts 0 for a model never stored, and 0 fails the range check, so the first
    // Load of any model returns 1 and records it. A stored 7 likewise comes back as 1.
    int Load(DeviceModel model) override {
        int& v = values[model];
        if (v < 1 || v > 5) {
            v = 1;
        }
        return v;
    }
    void Store(DeviceModel model, int profile) override { values[model] = profile; }
};

class SyncFixture : public ::testing::Test {
public:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the folder name give each test its own database, so no test sees
        // another's data.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vekora-sync-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder_ / "db");
        // A fatal failure in SetUp stops the test before its body runs.
        ASSERT_TRUE(db.OpenForModel(folder_, "test"));
    }
    void TearDown() override {
        db.Close();
        // The database is closed first so its files are released before the folder is removed.
        std::filesystem::remove_all(folder_);
    }

    void UseModel(DeviceModel model, int profile = 1) {
        state.model = model;
        state.connected = true;
        state.profile = profile;
        // Only K61 gets the flag cleared; every other model runs with it set.
        state.revisionFlag = model != DeviceModel::K61;
    }

    // Inserts a macro, then keyEvents events with record_index 0, 1, 2, … whose type alternates 2,
    // 3, 2, … starting with 2. A keyEvents of 0 leaves the macro with no events. Returns the id
    // that InsertMacro gave.
    int AddMacro(int keyEvents, int playTimes = 1) {
        MacroDefinition d;
        d.name = L"m";
        d.play_times = playTimes;
        d.delay_type = 1;
        const int id = db.InsertMacro(d);
        for (int i = 0; i < keyEvents; ++i) {
            MacroEvent e;
            e.macro_id = id;
            e.type = i % 2 == 0 ? 2 : 3;
            e.value = 65;
            e.record_index = i;
            db.AddMacroEvent(e);
        }
        return id;
    }

    SyncState state;
    ConfigDatabase db;
    RecordingLink link;
    RecordingView view;
    MemoryProfileSettings settings;
    // Declared after the five members it refers to, so they are built before it and destroyed
    // after it.
    DeviceSync sync{state, db, link, view, settings};

private:
    std::filesystem::path folder_;
};

}  // namespace vekora::testing
