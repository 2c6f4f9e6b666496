/*
 * Runs the application core's start-up, device, model, profile, page and music flows, and
 * publishes the model's lists to the view. The constructor registers the supported keyboards with
 * the device manager, routes library message boxes to the view and installs the applier that the
 * scan calls for a recognised keyboard. Each flow that may reach a keyboard holds a FlowLock for
 * its whole length. Laying out a model needs its database open first, because the user lights,
 * macros and music presets are read from it and then published. Tick takes the device lock without
 * waiting, and skips its work while another program holds it.
 */
#include "app/core/AppCore.h"

#include "app/core/AppCoreParts.h"
#include "app/device/Diagnostics.h"
#include "app/device/ModelCatalogue.h"
#include "app/device/ModelNames.h"
#include "app/features/music/MusicFrame.h"
#include "app/store/Autostart.h"
#include "app/store/Folders.h"
#include "app/store/Settings.h"

namespace vekora {

// ---- Construction ---------------------------------------------------------------------------

AppCore::AppCore(AppView& view, CoreOptions options)
    : view_(view), options_(std::move(options)), parts_(std::make_unique<Parts>(*this)) {
    // The supported keyboards are registered before any scan runs, so that the first scan can
    // already recognise them.
    for (const SupportedDevice& s : StartupSupportedDevices()) {
        parts_->manager.AddSupported(s.vendorId, s.productId, s.productName, s.interfaceTag);
    }
    // The sink captures this, so the destructor clears it before anything else is torn down.
    parts_->binding.SetMessageBoxSink(
        [this](const std::wstring& text, const std::wstring& caption) {
            view_.ShowMessageBox(text, caption);
        });
    // The scan calls this applier for a recognised keyboard. Attach clears applyOnConnect around
    // its own scan, so that scan lays nothing out and sends no uploads.
    parts_->scan.SetModelApplier([this] {
        if (parts_->applyOnConnect) {
            ApplyModelWithUploads();
        }
    });
}

AppCore::~AppCore() {
    // The parts go before the database is closed, since their lists were loaded from it.
    parts_->binding.SetMessageBoxSink(nullptr);
    parts_.reset();
    db_.Close();
}

const UserLightList& AppCore::UserLights() const {
    return parts_->lights;
}

DeviceManager& AppCore::Devices() {
    return parts_->manager;
}

// ---- The device lock around a flow ----------------------------------------------------------

AppCore::FlowLock::FlowLock(AppCore& core) : core_(core) {
    std::string error;
    // This waits up to options_.lockWait, 60 s by default, for another program to give the
    // keyboard free.
    taken_ = core_.lock_.Acquire(core_.options_.lockWait, error) == LockResult::Taken;
    // lastLockError keeps the last failure reason, so a repeated failure stays silent. Two flows
    // failing with the same error give one diagnostic. A successful take clears the reason, so the
    // next failure is reported again.
    if (!taken_ && error != core_.parts_->lastLockError) {
        // Once per reason: the flow still runs, unguarded, rather than losing the change.
        ReportDiagnostic("the keyboard is used without the device lock: " + error);
    }
    core_.parts_->lastLockError = taken_ ? std::string() : error;
}

AppCore::FlowLock::~FlowLock() {
    // Only a lock this object took is released.
    if (taken_) {
        core_.lock_.Release();
    }
}

// ---- The model ------------------------------------------------------------------------------

bool AppCore::OpenDatabase(DeviceModel model) {
    // Closing first keeps at most one model database open. A configured data folder gets the file
    // named by the model's database stem.
    db_.Close();
    if (options_.dataFolder) {
        return db_.OpenForModel(*options_.dataFolder, DatabaseStem(model));
    }
    return db_.OpenForModel(model);
}

void AppCore::LayOutModel() {
    // The keyboard is reset before the view is shown, so the view gets the new model's keys. The
    // lists load from db_, so OpenDatabase must run first.
    keyboard_.Reset(state_.model);
    view_.ShowModel(state_.model, keyboard_.Keys());
    view_.ShowEffectList(EffectListItems(state_.model, options_.text));
    parts_->lights.Load(db_);
    PublishUserLights();
    PublishMacros();
    PublishMusicPresets();
    state_.customSlot = parts_->settings().LoadSlot(state_.model);
}

void AppCore::ApplyModelWithUploads() {
    LayOutModel();
    // The uploads go after the layout, so the view is already laid out for the model they belong
    // to.
    parts_->sync.ApplyModel();
}

void AppCore::ReadStateFromStore() {
    const int profile = parts_->settings().Load(state_.model);
    // An invalid stored profile falls back to profile 1.
    state_.profile = IsValidProfile(profile) ? profile : 1;
    parts_->sync.ShowProfilePages(state_.profile);
}

const KnownDevice* AppCore::ConnectedKeyboard(DeviceModel model) const {
    if (model == DeviceModel::None) {
        return nullptr;
    }
    for (const KnownDevice& k : state_.knownDevices) {
        // This returns the first online record of the model that has a device index; a negative
        // index does not count as connected.
        if (k.model == model && k.online && k.deviceIndex >= 0) {
            return &k;
        }
    }
    return nullptr;
}

// ---- Start and devices ----------------------------------------------------------------------

void AppCore::ShowSettings() {
    state_.language = CurrentLanguage();
    view_.ShowLanguage(state_.language);
    state_.autorun = IsAutostartEnabled();
    view_.ShowAutorun(state_.autorun);
}

void AppCore::Start() {
    ShowSettings();
    FlowLock lock(*this);
    // The scan alone decides the model: a recognised keyboard is applied with its uploads.
    state_.model = DeviceModel::None;
    parts_->applyOnConnect = true;
    parts_->scan.Run();
    if (!state_.connected) {
        state_.model = StartupModel(DeviceModel::None, ReadSettingInt(kDeviceTypeSetting));
        OpenDatabase(state_.model);
        // No keyboard: the layout and the profile are shown, nothing is sent.
        ApplyModelWithUploads();
    }
    // This is marked only after the scan or the fallback has laid out a model.
    state_.initialised = true;
}

void AppCore::Attach() {
    ShowSettings();
    FlowLock lock(*this);
    const int storedChoice = ReadSettingInt(kDeviceTypeSetting);
    state_.model = DeviceModel::None;
    parts_->applyOnConnect = false;
    parts_->scan.Run();
    // The flag is restored at once, so later hot-plug scans apply recognised keyboards again.
    parts_->applyOnConnect = true;
    DeviceModel model = state_.connected ? state_.model : DeviceModel::None;
    // The model chosen before stays current when a keyboard of it is among those found, so
    // that a choice between two connected keyboards holds.
    const DeviceModel chosen = DeviceModelFromCode(storedChoice);
    // Suppose the scan connected model A while the stored choice is B, and a B keyboard is also
    // online. Then B becomes current with its device index and is stored. If no B keyboard is
    // online, or B equals A, nothing changes.
    if (const KnownDevice* k = ConnectedKeyboard(chosen); k && chosen != model) {
        model = chosen;
        state_.deviceIndex = k->deviceIndex;
        WriteLastModel(chosen);
    }
    // The setting is read again here because WriteLastModel may just have changed it.
    state_.model = StartupModel(model, ReadSettingInt(kDeviceTypeSetting));
    OpenDatabase(state_.model);
    LayOutModel();
    ReadStateFromStore();
    if (state_.connected) {
        // Only a connected keyboard's own profile replaces the one read from the store.
        parts_->sync.SyncFromKeyboard();
    }
}

void AppCore::Rescan() {
    FlowLock lock(*this);
    parts_->scan.Run();
}

bool AppCore::OnDeviceChange(const DeviceChangeEvent& event) {
    FlowLock lock(*this);
    return parts_->change.OnDeviceChange(event);
}

void AppCore::Tick() {
    // The tick never waits for another program: its work is skipped while one holds the
    // keyboard (without a usable lock file it runs unguarded, as the flows do).
    std::string error;
    // A zero wait means Busy returns at once. On an error the tick runs unguarded, and the hold
    // releases only a lock that was Taken.
    const LockResult result = lock_.Acquire(std::chrono::milliseconds(0), error);
    if (result == LockResult::Busy) {
        return;
    }
    DeviceLockHold hold(lock_, result == LockResult::Taken);
    parts_->sync.Tick();
}

void AppCore::SyncFromKeyboard() {
    FlowLock lock(*this);
    parts_->sync.SyncFromKeyboard();
}

bool AppCore::SendMusicFrame() {
    FlowLock lock(*this);
    // With a visualizer, a failed sample sends nothing. Without one, whatever colours keyboard_
    // holds are sent.
    if (visualizer_ && !SampleMusicFrame()) {
        return false;
    }
    parts_->sync.SendMusicFrame();
    return state_.connected;
}

bool AppCore::SampleMusicFrame() {
    MusicKeyColours colours;
    if (!visualizer_ || !SampleMusicKeyColours(state_.model, *visualizer_, colours)) {
        return false;
    }
    // Each sampled colour goes into keyboard_ and the view before the redraw.
    std::vector<KeyLight> keys(colours.view().begin(), colours.view().end());
    for (const KeyLight& k : keys) {
        keyboard_.SetColour(k.keyCode, k.colour);
    }
    view_.SetKeyColours(keys);
    view_.RedrawKeyboard();
    return true;
}

void AppCore::AttachVisualizer(const Visualizer* visualizer) {
    visualizer_ = visualizer;
    if (visualizer_) {
        // The sync samples through the core, so it sees the same keyboard_ colours.
        parts_->sync.SetMusicSource([this] { return SampleMusicFrame(); });
    } else {
        parts_->sync.SetMusicSource(nullptr);
    }
}

// ---- Model and profile ----------------------------------------------------------------------

Outcome AppCore::SelectModel(DeviceModel model) {
    // A model without a database stem is Invalid before any lock is taken.
    if (model == DeviceModel::None || DatabaseStem(model).empty()) {
        return Outcome::Invalid();
    }
    FlowLock lock(*this);
    const KnownDevice* keyboard = ConnectedKeyboard(model);
    // Suppose a keyboard of model A is connected and model B is chosen with no B keyboard online:
    // the choice is Refused. With nothing connected, any valid model is accepted and connected
    // stays false.
    if (state_.connected && model != state_.model && !keyboard) {
        return Outcome::Refused();
    }
    state_.model = model;
    state_.connected = keyboard != nullptr;
    if (keyboard) {
        state_.deviceIndex = keyboard->deviceIndex;
    }
    // The model is laid out even when storing it fails; NotStored is only reported at the end.
    const bool stored = WriteLastModel(model);
    OpenDatabase(model);
    ApplyModelWithUploads();
    if (const auto entry = DeviceListEntryOf(model)) {
        view_.MarkDeviceListEntry(*entry);
    }
    if (!stored) {
        return Outcome::NotStored();
    }
    return Sent({});
}

Outcome AppCore::SelectProfile(int profile) {
    if (!IsValidProfile(profile)) {
        return Outcome::Invalid();
    }
    FlowLock lock(*this);
    parts_->sync.LoadProfile(profile);
    // The check marks are refreshed after the load, for the profile now current.
    parts_->lights.RefreshCheckMarks(db_);
    PublishUserLights();
    return Sent({});
}

Outcome AppCore::Sent(Outcome outcome) const {
    // sent is true only for an outcome that is done while a keyboard is connected.
    outcome.sent = outcome.done() && state_.connected;
    return outcome;
}

// ---- Window state ---------------------------------------------------------------------------

void AppCore::SetPage(int page) {
    if (page == kLightingPage) {
        // Entering the lighting page shows its built-in effect tab.
        ShowEffectTab();
        return;
    }
    state_.page = page;
    state_.colourPreview = false;
    // The other pages start without key colours (the music page paints its frames).
    keyboard_.ClearColours();
    view_.ClearKeyColours();
    view_.RedrawKeyboard();
}

void AppCore::SetWindowShown(bool shown) {
    state_.windowShown = shown;
}

void AppCore::SetMusicRunning(bool running) {
    // stopping is true only on a running-to-stopped change, so repeated false calls send nothing.
    const bool stopping = state_.musicRunning && !running;
    state_.musicRunning = running;
    if (stopping && TraitsOf(state_.model).lighting == LightingFamily::SingleColour) {
        // A single-colour keyboard keeps the last music frame lit until told otherwise: the
        // view goes dark and the keyboard gets one frame with every key off.
        FlowLock lock(*this);
        keyboard_.ClearColours();
        view_.ClearKeyColours();
        view_.RedrawKeyboard();
        // The frame is built from the colours just cleared, so every key goes out unlit.
        parts_->sync.SendMusicFrame();
    }
}

// ---- Queries --------------------------------------------------------------------------------

std::vector<KeyAssignment> AppCore::Assignments(int profile) {
    std::vector<KeyAssignment> rows;
    db_.LoadKeyAssignments(profile, rows);
    return rows;
}

std::vector<StoredMacro> AppCore::Macros() {
    return StoredMacros(db_);
}

std::vector<KeyLight> AppCore::UserLightLayout(int lightId) {
    return UserLightList::StoredLayout(db_, lightId);
}

int AppCore::LightInSlot(int slot) {
    return UserLightList::LightInSlot(db_, slot);
}

// ---- Publishing the lists -------------------------------------------------------------------

void AppCore::PublishUserLights() {
    view_.ShowUserLights(parts_->lights.Items(), parts_->lights.SelectedIndex());
}

void AppCore::PublishMacros() {
    // The shown macros are kept in parts, separate from what Macros() reads afresh.
    parts_->shownMacros = StoredMacros(db_);
    view_.ShowMacros(parts_->shownMacros);
}

void AppCore::PublishMusicPresets() {
    parts_->shownPresets = MusicPresets();
    parts_->shownPreset = db_.GetSelectedMusicLayer();
    view_.ShowMusicPresets(parts_->shownPresets, parts_->shownPreset);
}

}  // namespace vekora
