// DeviceSync: the flows that bring stored settings to the keyboard and take the keyboard's own
// changes back: applying a model (A), loading a profile (B), the two resets (H, I) and the
// periodic work of the 33 ms tick (J). The single uploads of flows C to G are the steps of the
// current family driver, which the application core calls after storing a change.
//
// Family: each flow asks Driver() once for the family driver of the current model (from the
// model-traits table; the driver that sends nothing while no keyboard is connected) and runs
// its steps; the resets take the model's reset family. No flow asks which family it talks to.
//
// All reports go to one keyboard through a ReportLink, and every pause runs on its clock, so
// tests run the flows instantly and the simulator runs them in real time. A failing report
// never stops a flow. Not thread-safe: it runs on the thread of the application core.
//
// Store writes: the resets clear the store before anything is sent and stop there when it
// refuses (the keyboard is not reset behind the store's back); the writes made along a flow
// (the profile setting, a light mode the keyboard reports) are kept going, and the first one
// that failed is kept for the caller (TakeStoreFailure), which reports it.
#pragma once

#include <functional>

#include "app/core/AppState.h"
#include "app/core/AppView.h"
#include "app/core/KeyboardModel.h"
#include "app/core/ProfileSettings.h"
#include "app/core/family/FamilyDriver.h"
#include "app/core/family/LibraryFamilyDriver.h"
#include "app/core/family/LongFamilyDriver.h"
#include "app/core/family/NoKeyboardDriver.h"
#include "app/core/family/ShortFamilyDriver.h"
#include "app/device/ModelTraits.h"
#include "app/device/sync/ReportLink.h"
#include "app/store/ConfigDatabase.h"

namespace vekora {

inline constexpr int kSyncIntervalMs = 1500;
inline constexpr int kTickIntervalMs = 33;

class DeviceSync : private ResetHost {
public:
    DeviceSync(AppState& state, ConfigDatabase& db, ReportLink& link, LibraryUploads& library,
               AppView& view, KeyboardModel& keyboard, ProfileSettings& settings);

    // The driver of the current model's family; the one that sends nothing while no keyboard
    // is connected.
    FamilyDriver& Driver();

    // A: after the model is laid out: reads its profile (0 or less becomes 1 and is stored),
    // shows it and, with a model set, loads it (B).
    void ApplyModel();

    // B (and the window's profile switch): `profile` becomes current and is stored; the
    // keyboard is told (the long family's answer becomes the profile's light mode); the pages
    // show the profile's labels, light mode and locks; the family's profile uploads follow.
    void LoadProfile(int profile) override;

    // The pages show `profile`: its title, key labels, light mode and locks. Nothing is sent.
    void ShowProfilePages(int profile);

    // H and I. Refused with "Please connect the device!" (NoKeyboard) while not connected.
    // The stored data is reset first: when the store refuses, nothing is sent and the result
    // is NotStored with its reason (the caller says so). Otherwise both end with
    // "Reset Successful!" (Done).
    enum class Reset { Done, NoKeyboard, NotStored };
    Reset ResetCurrentProfile(StoreResult& failure);
    Reset ResetAllProfiles(StoreResult& failure);

    // The first store write that failed since the last call (success when none did); the
    // record is cleared.
    StoreResult TakeStoreFailure();

    // J: the work of one 33 ms tick: the live colour preview on the lighting page, one music
    // frame on the music page, and at most every 1500 ms the keyboard's own profile.
    void Tick();
    // J, step 3 at once.
    void SyncFromKeyboard();
    // One music frame of the keyboard view's colours.
    void SendMusicFrame();

    // Fills the keyboard view's colours for the next music frame (the visualizer's picture);
    // false when it has none, and then no frame is sent. Without a source the view's colours
    // go out as they are.
    void SetMusicSource(std::function<bool()> source) { musicSource_ = std::move(source); }

private:
    FamilyDriver& DriverFor(KeyboardFamily family);
    void AdoptProfile(int profile);
    // Keeps the first failure of a flow's store writes.
    void Note(const StoreResult& result);

    // ResetHost (LoadProfile is the public one above)
    void ShowProfile(int profile) override { ShowProfilePages(profile); }
    void SetLightMode(int profile, int mode) override;
    void Pause(int ms) override;
    void ResumeMusic() override;

    AppState& state_;
    ConfigDatabase& db_;
    ReportLink& link_;
    AppView& view_;
    KeyboardModel& keyboard_;
    ProfileSettings& settings_;
    std::function<bool()> musicSource_;
    StoreResult storeFailure_;
    NoKeyboardDriver none_;
    ShortFamilyDriver short_;
    LongFamilyDriver long_;
    LibraryFamilyDriver library_;
};

}  // namespace vekora
