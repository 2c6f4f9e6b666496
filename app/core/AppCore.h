// AppCore: the application object. The main window and vekora-ctl are two thin views over it;
// neither composes anything of its own.
//
// What it owns: the one state record (AppState), the model's settings database, the device
// side (the device manager, the scan handler with the model applier installed, the
// device-change handler, the device-library uploads and the flows of DeviceSync with their
// family drivers), the feature objects (the user-light list) and what the keyboard view shows
// (KeyboardModel). Every user-level operation is one method here, written once: select model,
// select profile, assign key, choose effect, the user lights, save to slot, set lock, save and
// delete macro, the two resets, import and export, settings, the tick and the device changes.
// Each returns an Outcome; what the user is to see goes to the one AppView.
//
// Threads. An AppCore is not thread-safe: every method, its construction and its destruction
// run on one thread, the core's thread, and so do the view notifications it makes.
//   - vekora-ctl calls it directly, synchronously, on its main thread.
//   - The window runs it on a thread of its own through CoreThread: the UI thread posts
//     intents (closures over AppCore&) into one serial queue and returns at once; the 33 ms
//     tick, the device changes and the store watcher run on the core's thread between
//     intents; view notifications reach the UI thread, in order, through a QueuedView that
//     the UI's event loop drains when its wake-up fd becomes readable. The window never waits
//     for a keyboard: flows sleep through the protocol's pauses on the core's thread only.
//   - The visualizer keeps its own capture thread; the tick reads its picture (which the
//     visualizer guards itself).
//   - Diagnostics from any thread go to AppView::ShowDiagnostic through the process's sink.
// The queries at the end (State(), Database(), ...) are for the same thread only.
//
// The device lock: every operation that may talk to a keyboard holds the per-user DeviceLock
// for its whole flow, so the reports of the window and of any vekora-ctl never interleave; the
// tick only takes it when it is free and skips its device work otherwise.
//
// Coordinates: none; key colours are 0x00BBGGRR, keys are key codes (HID usages, 175 Fn).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AppState.h"
#include "app/core/AppView.h"
#include "app/core/DeviceLock.h"
#include "app/core/KeyboardModel.h"
#include "app/core/Outcome.h"
#include "app/device/Records.h"
#include "app/features/macros/MacroEditorModel.h"
#include "app/features/text/TextIds.h"
#include "app/platform/hotplug/DeviceChangeEvent.h"
#include "app/store/ConfigDatabase.h"

namespace vekora {

class Clock;
class DeviceLibraryBinding;
class DeviceManager;
class ProfileSettings;
class ReportLink;
class Visualizer;
class UserLightList;
class FileChooser;

// What an AppCore is built over. Every member has a default for the program; tests replace
// some of them.
struct CoreOptions {
    Clock* clock = nullptr;                   // the system clock
    DeviceLibraryBinding* binding = nullptr;  // the process's binding to libTarnexio.so
    ProfileSettings* settings = nullptr;      // the settings file
    // Where the reports go; by default the device manager's keyboard of the state's device
    // index. Tests record them instead.
    ReportLink* link = nullptr;
    // The data folder holding "db/"; by default the user's ("Vekora Files").
    std::optional<std::filesystem::path> dataFolder;
    TextLookup text = CurrentLanguageTexts();
    // How long an operation waits for another program to give the keyboard free.
    std::chrono::milliseconds lockWait = std::chrono::seconds(60);
    // Forward the process's diagnostics to the view while the core lives.
    bool ownDiagnostics = true;
};

// The game-mode locks.
enum class LockKind { WindowsKey, AltTab, AltF4 };

// What a profile import came to.
struct ProfileImport {
    bool loaded = false;         // the file was a well-formed document
    std::optional<int> profile;  // the profile it made current
    int itemsStored = 0;
};

class AppCore {
public:
    AppCore(AppView& view, CoreOptions options = {});
    ~AppCore();
    AppCore(const AppCore&) = delete;
    AppCore& operator=(const AppCore&) = delete;

    // ================================================================ Start and devices

    // The window's start-up: the language and auto-run shown, the known keyboards, one scan
    // (a recognised keyboard is applied with its uploads), otherwise the stored model ("DevType",
    // else K61) laid out without uploads; from then on connect and disconnect messages show.
    void Start();
    // vekora-ctl's start: the same scan without uploads; among several connected keyboards
    // the stored choice holds; the state is read from the store; then the keyboard's own
    // profile is taken over, so every command starts from the keyboard's real profile.
    void Attach();
    // Runs the scan again (the window's rescan).
    void Rescan();
    // A hot-plug notification; true when it ran the scan.
    bool OnDeviceChange(const DeviceChangeEvent& event);
    // The 33 ms tick: live preview, music frame, and at most every 1.5 s the keyboard's own
    // profile.
    void Tick();
    // The keyboard's own profile (and light mode) taken over now.
    void SyncFromKeyboard();
    // One music frame: sampled from the attached visualizer (or the view's colours without
    // one) and sent. True when it went to a connected keyboard.
    bool SendMusicFrame();
    // Another process changed the store or the settings: what is shown is read again and the
    // view told about what differs. Nothing is sent to the keyboard.
    void ReloadFromStore();

    // ================================================================ Model and profile

    // The model change of the window's device list: refused while a keyboard of another
    // model is connected and none of `model` is; otherwise `model` becomes current, is stored
    // as "DevType", the window is laid out for it and (with a keyboard) its profile loaded.
    Outcome SelectModel(DeviceModel model);
    // The profile switch: `profile` becomes current, is stored and loaded (flow B with the
    // family's uploads).
    Outcome SelectProfile(int profile);

    // ================================================================ Keys

    // Flow C: refused on profile 5 ("This mode does not support modification!"); otherwise
    // stored, labelled, the profile's key map sent, and "Set Successful!" shown when it
    // reached a keyboard (our "Saved" text when none is connected).
    Outcome AssignKey(int keyCode, KeyAssignment assignment);
    // Flow C with a stored macro as the function; Invalid when there is no such macro.
    Outcome AssignMacro(int keyCode, int macroId);

    // ================================================================ Lighting

    // Flow D: the effect becomes current, is stored for the profile and, with a keyboard,
    // sent.
    Outcome ChooseEffect(int effectId);
    // The lighting page's tabs: the built-in list (live preview, the profile's effect shown
    // and, on the short family, sent) or the user-light list (its selected layout shown).
    void ShowEffectTab();
    void ShowUserLightTab();
    // Selects an entry of the user-light list (-1: none) and shows its colours.
    Outcome SelectUserLight(int index);
    // Adds "Light N" (or `name`), selected, its empty layout shown.
    Outcome AddUserLight(const std::wstring& name = {});
    // Refused for the last one ("Need to keep a light effect").
    Outcome DeleteUserLight(int index);
    // An empty name keeps the stored one.
    Outcome RenameUserLight(int index, const std::wstring& name);
    // Colours keys of the view (the selected keys with the picked colour, or any set of
    // colours): the selected user light stores every key's colour and is sent into the
    // current custom slot, which the keyboard then shows. Nothing without a selection.
    Outcome ColourKeys(const std::vector<KeyLight>& keys);
    // Every key of the selected user light unlit first, then ColourKeys.
    Outcome RepaintUserLight(const std::vector<KeyLight>& keys);
    // Flow E for the selected user light into the current custom slot, shown there.
    Outcome ShowUserLightOnKeyboard();
    // Slot 1..5 becomes current; with a selection, the user light is saved and sent there.
    Outcome SaveUserLightToSlot(int slot);

    // ================================================================ Locks, macros, resets

    // Flow F.
    Outcome SetLock(LockKind lock, bool on);
    // Stores the macro editor's draft (its id is set for a new macro) and sends the macros
    // (flow G); "Macro name cannot be empty, please enter!" refuses an empty name.
    Outcome SaveMacro(MacroDraft& draft);
    // Deletes a macro and sends the remaining ones; keys naming it keep their assignment.
    Outcome DeleteMacro(int macroId);
    // Flows H and I; NoKeyboard without a connected keyboard.
    Outcome ResetCurrentProfile();
    Outcome ResetAllProfiles();

    // ================================================================ Files

    // The current profile's assignments into a new file in `folder`; its path, or nothing.
    std::optional<std::filesystem::path> ExportProfile(const std::filesystem::path& folder);
    // A profile file's assignments stored (nothing from a file that is not well-formed); the
    // model is then applied again (flow A) so the keyboard gets the current profile.
    ProfileImport ImportProfile(const std::filesystem::path& file);
    // The user light with list index `index` into a new file in `folder`.
    std::optional<std::filesystem::path> ExportUserLight(int index,
                                                         const std::filesystem::path& folder);
    // A light file as a new user light, appended to the list; its id, or nothing.
    std::optional<int> ImportUserLight(const std::filesystem::path& file);

    // ================================================================ Settings and window

    Outcome SetLanguage(int languageId);
    Outcome SetAutorun(bool on);
    // The page shown (1 key, 2 lighting, 3 function, 5 music). The lighting page opens on its
    // effect tab; the others start with unlit keys.
    void SetPage(int page);
    // The window was shown/hidden or minimised/restored.
    void SetWindowShown(bool shown);
    // Music frames go out on the music page while running. Stopping on a single-colour
    // keyboard also clears the view and sends it one frame with every key off.
    void SetMusicRunning(bool running);
    // The picture the music frames are sampled from (owned by the caller, which keeps it
    // alive while attached); null detaches it.
    void AttachVisualizer(const Visualizer* visualizer);
    // The music presets. The selected one is the preset in use.
    Outcome SelectMusicPreset(int layerId);
    // A model's first preset, "Light 1", selected, when it has none.
    Outcome EnsureMusicPreset();
    // Adds a preset and selects it.
    Outcome AddMusicPreset(const std::wstring& name);
    Outcome UpdateMusicPreset(const MusicLayer& layer);
    // An empty name keeps the stored one.
    Outcome RenameMusicPreset(int layerId, const std::wstring& name);
    // Refused for the last one ("Need to keep a light effect"); otherwise the preset above
    // (the next one when the first goes) becomes the selected one.
    Outcome DeleteMusicPreset(int layerId);
    // The main window, handed to the device library when an RGB keyboard is opened.
    void SetWindowHandle(void* window) { state_.window = window; }

    // ================================================================ Queries (same thread)

    const AppState& State() const { return state_; }
    const KeyboardModel& Keyboard() const { return keyboard_; }
    const UserLightList& UserLights() const;
    ConfigDatabase& Database() { return db_; }
    DeviceManager& Devices();
    DeviceLock& Lock() { return lock_; }
    // The known keyboard record of `model` when one of it is connected.
    const KnownDevice* ConnectedKeyboard(DeviceModel model) const;
    std::vector<KeyAssignment> Assignments(int profile);
    std::vector<StoredMacro> Macros();
    std::vector<KeyLight> UserLightLayout(int lightId);
    // The user light saved into custom slot 1..5 (0 for none).
    int LightInSlot(int slot);

private:
    struct Parts;
    friend struct Parts;
    friend class AppCoreTestApi;

    // Holds the device lock for one flow (waiting for another program up to the options'
    // wait; without it the flow runs unguarded and a diagnostic says why).
    class FlowLock {
    public:
        explicit FlowLock(AppCore& core);
        ~FlowLock();
        FlowLock(const FlowLock&) = delete;
        FlowLock& operator=(const FlowLock&) = delete;

    private:
        AppCore& core_;
        bool taken_ = false;
    };

    bool OpenDatabase(DeviceModel model);
    // The language and auto-run switch of the moment, shown.
    void ShowSettings();
    // Model change steps 1 and 4: the keyboard view and the lists of the model.
    void LayOutModel();
    void ApplyModelWithUploads();
    void ReadStateFromStore();
    void PublishUserLights();
    void PublishMacros();
    void PublishMusicPresets();
    // Every music preset with its settings, in list order.
    std::vector<MusicLayer> MusicPresets();
    void ShowSelectedUserLight();
    bool RefuseLightingEdit();
    void SetCustomSlot(int slot);
    void SendSelectedUserLight(int slot);
    Outcome PaintSelectedUserLight(const std::vector<KeyLight>& layout);
    bool SampleMusicFrame();
    Outcome Sent(Outcome outcome) const;

    AppView& view_;
    CoreOptions options_;
    AppState state_;
    ConfigDatabase db_;
    KeyboardModel keyboard_;
    DeviceLock lock_;
    const Visualizer* visualizer_ = nullptr;
    std::unique_ptr<Parts> parts_;
};

}  // namespace vekora
