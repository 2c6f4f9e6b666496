/*
 * Coordinates the family drivers with the store and the view. DriverFor picks a driver by family,
 * and returns the no-keyboard driver whenever nothing is connected. Each flow fetches its driver
 * once before running its steps. Profile flows store the profile, show its pages from the store,
 * then send. Resets clear the store first and only then call the reset family's driver, which
 * calls back through ResetHost. Failed store writes go to Note, which keeps only the first until
 * TakeStoreFailure hands it over and clears it.
 */
#include "app/core/DeviceSync.h"

#include <utility>

#include "app/core/StoredSettings.h"
#include "app/features/text/TextIds.h"
#include "app/store/ConfigKeys.h"

namespace vekora {

DeviceSync::DeviceSync(AppState& state, ConfigDatabase& db, ReportLink& link,
                       LibraryUploads& library, AppView& view, KeyboardModel& keyboard,
                       ProfileSettings& settings)
    : state_(state),
      db_(db),
      link_(link),
      view_(view),
      keyboard_(keyboard),
      settings_(settings),
      short_(DriverContext{state, db, link}),
      long_(DriverContext{state, db, link}),
      library_(DriverContext{state, db, link}, library) {}

FamilyDriver& DeviceSync::DriverFor(KeyboardFamily family) {
    // The connection check comes before the family, so a model with a real family still gets the
    // silent driver while disconnected.
    if (!state_.connected) {
        return none_;
    }
    switch (family) {
        case KeyboardFamily::ShortReports:
            return short_;
        case KeyboardFamily::LongReports:
            return long_;
        case KeyboardFamily::DeviceLibrary:
            return library_;
        case KeyboardFamily::None:
            break;
    }
    return none_;
}

FamilyDriver& DeviceSync::Driver() {
    return DriverFor(TraitsOf(state_.model).family);
}

// ---- A and B ----------------------------------------------------------------------------

void DeviceSync::ApplyModel() {
    const int profile = settings_.Load(state_.model);
    // An invalid stored profile falls back to 1; for example, a stored 0 shows profile 1.
    // LoadProfile stores it, and only when a model is set.
    state_.profile = IsValidProfile(profile) ? profile : 1;
    view_.ShowProfile(state_.profile);
    if (state_.model != DeviceModel::None) {
        LoadProfile(state_.profile);
    }
}

void DeviceSync::LoadProfile(int profile) {
    // An invalid profile is ignored entirely: nothing is stored, shown or sent.
    if (!IsValidProfile(profile)) {
        return;
    }
    state_.profile = profile;
    Note(settings_.Store(state_.model, profile));
    // The driver is fetched once, so the select and the uploads below go to the same family.
    FamilyDriver& driver = Driver();
    // The long-family keyboard keeps a light mode per profile; the one it reports becomes the
    // profile's stored mode, exactly as it is written into the block.
    if (const auto mode = driver.SelectProfile(profile)) {
        Note(db_.SetConfigInt(profile, kLightModeKey, *mode));
    }
    ShowProfilePages(profile);
    // Sent after the pages are shown, so the light mode and locks are the profile's stored values
    // rather than the previous profile's.
    driver.SendProfile(profile, state_.lightMode, state_.locks);
}

void DeviceSync::ShowProfilePages(int profile) {
    view_.ShowProfile(profile);
    keyboard_.ClearLabels();
    view_.ClearKeyLabels();
    for (const KeyAssignment& row : StoredAssignments(db_, profile)) {
        // Only assignments with a macro type get a label; type 0 leaves the key blank after the
        // clear above.
        if (row.macro_type != 0) {
            keyboard_.SetLabel(row.key_code, row.macro_desc);
            view_.SetKeyLabel(row.key_code, row.macro_desc);
        }
    }
    view_.RedrawKeyboard();
    std::string value;
    // GetConfig only decides whether the key exists; the value is read again as an integer.
    if (db_.GetConfig(profile, kLightModeKey, value)) {
        state_.lightMode = db_.GetConfigInt(profile, kLightModeKey);
        view_.SelectEffect(state_.lightMode);
    } else {
        // An unreadable light mode selects nothing (and is sent as 0 where a load sends it).
        state_.lightMode = 0;
        view_.SelectEffect(std::nullopt);
    }
    state_.locks = StoredSwitches(db_, profile);
    view_.ShowLocks(state_.locks);
}

// ---- H and I ----------------------------------------------------------------------------

DeviceSync::Reset DeviceSync::ResetCurrentProfile(StoreResult& failure) {
    if (!state_.connected) {
        view_.ShowMessage(kConnectDeviceTextId);
        return Reset::NoKeyboard;
    }
    // A keyboard reset while the store keeps the old assignments would get them back with the
    // next profile load; the user is told instead, and both stay as they were.
    failure = db_.ClearProfile(state_.profile);
    if (!failure.ok()) {
        return Reset::NotStored;
    }
    // The model's reset family picks the driver here, which may differ from the family Driver()
    // uses.
    DriverFor(TraitsOf(state_.model).resetFamily).ResetCurrent(*this, state_.profile);
    view_.ShowMessage(kResetSuccessfulTextId);
    return Reset::Done;
}

DeviceSync::Reset DeviceSync::ResetAllProfiles(StoreResult& failure) {
    if (!state_.connected) {
        view_.ShowMessage(kConnectDeviceTextId);
        return Reset::NoKeyboard;
    }
    failure = db_.ClearAllProfiles(kProfileCount);
    if (!failure.ok()) {
        return Reset::NotStored;
    }
    // After all profiles are cleared, profile 1 becomes current and is stored before the keyboard
    // is reset.
    state_.profile = 1;
    Note(settings_.Store(state_.model, 1));
    view_.ShowProfile(1);
    DriverFor(TraitsOf(state_.model).resetFamily).ResetAll(*this);
    view_.ShowMessage(kResetSuccessfulTextId);
    return Reset::Done;
}

StoreResult DeviceSync::TakeStoreFailure() {
    // The kept failure is returned and replaced by a default StoreResult, which counts as success.
    return std::exchange(storeFailure_, StoreResult());
}

void DeviceSync::Note(const StoreResult& result) {
    // While a failure is pending, later failures are dropped.
    if (!result.ok() && storeFailure_.ok()) {
        storeFailure_ = result;
    }
}

void DeviceSync::SetLightMode(int profile, int mode) {
    Note(db_.SetConfigInt(profile, kLightModeKey, mode));
    // Other profiles change only in the store; state and view follow only for the current one.
    if (profile == state_.profile) {
        state_.lightMode = mode;
        view_.SelectEffect(mode);
    }
}

void DeviceSync::Pause(int ms) {
    link_.Pause(ms);
}

void DeviceSync::ResumeMusic() {
    // Music resumes only when the music page is shown.
    if (state_.page == kMusicPage) {
        state_.musicRunning = true;
    }
}

// ---- J ----------------------------------------------------------------------------------

void DeviceSync::Tick() {
    if (state_.model == DeviceModel::None) {
        return;
    }
    FamilyDriver& driver = Driver();
    if (state_.page == kLightingPage && state_.colourPreview) {
        if (const auto colours = driver.ReadPreview(keyboard_.Keys())) {
            for (const KeyLight& k : *colours) {
                keyboard_.SetColour(k.keyCode, k.colour);
            }
            view_.SetKeyColours(*colours);
            view_.RedrawKeyboard();
        }
    }
    // The music source is asked only when the page and running flag allow a frame; its false skips
    // this frame.
    if (state_.page == kMusicPage && state_.musicRunning && (!musicSource_ || musicSource_())) {
        SendMusicFrame();
    }
    const auto now = link_.NowMs();
    // The first tick syncs at once. After a sync at 3000 ms, a tick at 4485 ms skips and one at
    // 4500 ms syncs.
    if (!state_.lastSyncMs || now - *state_.lastSyncMs >= kSyncIntervalMs) {
        state_.lastSyncMs = now;
        SyncFromKeyboard();
    }
}

void DeviceSync::SendMusicFrame() {
    const auto colours = keyboard_.Colours();
    Driver().SendMusicFrame(colours);
}

void DeviceSync::AdoptProfile(int profile) {
    state_.profile = profile;
    Note(settings_.Store(state_.model, profile));
    ShowProfilePages(profile);
    // Unlike LoadProfile, no profile select or profile uploads are sent; only the shown effect.
    Driver().SendShownEffect(profile, state_.lightMode);
}

void DeviceSync::SyncFromKeyboard() {
    FamilyDriver& driver = Driver();
    const KeyboardChange change =
        driver.PollKeyboard(state_.profile, state_.lightMode, state_.windowShown);
    if (change.profile) {
        AdoptProfile(*change.profile);
    }
    // A reported mode equal to the current one changes nothing and writes nothing.
    if (change.lightMode && *change.lightMode != state_.lightMode) {
        state_.lightMode = *change.lightMode;
        Note(db_.SetConfigInt(state_.profile, kLightModeKey, *change.lightMode));
        view_.SelectEffect(*change.lightMode);
    }
    // EndPoll runs after both reported changes have been applied.
    driver.EndPoll();
}

}  // namespace vekora
