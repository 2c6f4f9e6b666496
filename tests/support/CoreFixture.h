// CoreFixture: an AppCore over a fresh home (settings, data and runtime folders of its own),
// a recording view, a RecordingLink instead of a keyboard, a fake clock and in-memory profile
// settings. UseModel() puts the core in front of a connected keyboard of a model without a
// device scan, so a test states an operation and the exact reports it sends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "AppCoreTestApi.h"
#include "FakeHidBackend.h"
#include "RecordingLink.h"
#include "RecordingView.h"
#include "app/core/AppCore.h"
#include "app/core/ProfileSettings.h"
#include "app/device/FakeClock.h"
#include "app/device/ModelNames.h"
#include "app/device/hid/HidTransport.h"
#include "app/device/library/DeviceLibraryBinding.h"

namespace vekora::testing {

// A temporary home: XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR point into it while it
// lives, and are restored afterwards.
class TemporaryHome {
public:
    TemporaryHome() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("vekora-core-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        for (const char* sub :
             {"config/Vekora Control Hub", "data/Vekora Files/db", "run", "nolib"}) {
            std::filesystem::create_directories(root_ / sub);
        }
        std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all);
        Set("XDG_CONFIG_HOME", (root_ / "config").string());
        Set("XDG_DATA_HOME", (root_ / "data").string());
        Set("XDG_RUNTIME_DIR", (root_ / "run").string());
    }
    ~TemporaryHome() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    void Set(const std::string& name, const std::optional<std::string>& value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path DataFolder() const { return root_ / "data" / "Vekora Files"; }
    // A folder without the device library.
    std::filesystem::path NoLibrary() const { return root_ / "nolib"; }

private:
    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> saved_;
};

class MemoryProfileSettings : public ProfileSettings {
public:
    std::map<DeviceModel, int> values;
    std::map<DeviceModel, int> slots;
    // While set, every write fails with it and changes nothing (a settings file that cannot
    // be written).
    std::optional<StoreResult> failure;
    int Load(DeviceModel model) override {
        int& v = values[model];
        if (v < 1 || v > 5) {
            v = 1;
        }
        return v;
    }
    StoreResult Store(DeviceModel model, int profile) override {
        if (failure) {
            return *failure;
        }
        values[model] = profile;
        return {};
    }
    int LoadSlot(DeviceModel model) override {
        const int slot = slots.count(model) ? slots[model] : 1;
        return slot >= 1 && slot <= 5 ? slot : 1;
    }
    StoreResult StoreSlot(DeviceModel model, int slot) override {
        if (failure) {
            return *failure;
        }
        slots[model] = slot;
        return {};
    }
};

// The options of a core over test doubles: no real clock, settings file, keyboard or library.
inline CoreOptions TestCoreOptions(const TemporaryHome& home, Clock& clock,
                                   DeviceLibraryBinding& binding, ProfileSettings& settings,
                                   ReportLink& link) {
    CoreOptions options;
    options.clock = &clock;
    options.binding = &binding;
    options.settings = &settings;
    options.link = &link;
    options.dataFolder = home.DataFolder();
    return options;
}

class CoreFixture : public ::testing::Test {
public:
    CoreFixture() { core = std::make_unique<AppCore>(view, Options()); }

    CoreOptions Options() { return TestCoreOptions(home, clock, binding, settings, link); }

    // A connected keyboard of `model` in `profile`, laid out as a scan would leave it; the
    // trace and the view's log start empty.
    void UseModel(DeviceModel model, int profile = 1, bool connected = true) {
        settings.values[model] = profile;
        AppState& state = AppCoreTestApi::State(*core);
        state.model = model;
        state.connected = connected;
        state.revisionFlag = model != DeviceModel::K61;
        AppCoreTestApi::LayOut(*core);
        // Placeholder models keep no database.
        ASSERT_EQ(core->Database().opened(), !DatabaseStem(model).empty());
        link.trace.clear();
        view = RecordingView{};
    }

    AppState& State() { return AppCoreTestApi::State(*core); }
    ConfigDatabase& Db() { return core->Database(); }

    // A stored macro of `keyEvents` alternating key downs and ups.
    int AddMacro(int keyEvents, int playTimes = 1) {
        MacroDefinition d;
        d.name = L"m";
        d.play_times = playTimes;
        d.delay_type = 1;
        const int id = Db().InsertMacro(d);
        for (int i = 0; i < keyEvents; ++i) {
            MacroEvent e;
            e.macro_id = id;
            e.type = i % 2 == 0 ? kMacroEventKeyDown : kMacroEventKeyUp;
            e.value = 65;
            e.record_index = i;
            Db().AddMacroEvent(e);
        }
        return id;
    }

    std::string Config(int profile, std::string_view key) {
        std::string value;
        Db().GetConfig(profile, key, value);
        return value;
    }

    TemporaryHome home;
    FakeClock clock;
    // No keyboard at all: a scan finds nothing, and nothing reaches the real HID backend.
    FakeHidBackend backend{&clock};
    ScopedHidBackend backendScope{backend};
    RecordingLink link;
    MemoryProfileSettings settings;
    DeviceLibraryBinding binding{home.NoLibrary(), clock};
    RecordingView view;
    std::unique_ptr<AppCore> core;
};

}  // namespace vekora::testing
