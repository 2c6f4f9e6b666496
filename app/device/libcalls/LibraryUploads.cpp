/*
 * Sends keyboard settings through the loaded device library. Each method checks Ready, builds its
 * buffer with the libformats builders and calls the matching export with the binding's device
 * handle. On a failure result, some methods call ReopenIfUsable and repeat the call once. Clock
 * pauses space out the per-profile and per-slot loops. Profile and game mode read the whole table
 * with GetTable, change only their bytes and write it back with SetTable, so the other bytes are
 * kept.
 */
#include "app/device/libcalls/LibraryUploads.h"

#include "app/device/Clock.h"
#include "app/device/libformats/DeviceKeyMap.h"
#include "app/device/libformats/DeviceLightBuffers.h"
#include "app/device/libformats/DeviceTable.h"
#include "app/device/libformats/MacroSteps.h"
#include "app/device/library/DeviceLibraryBinding.h"

namespace vekora {
namespace {

constexpr int kStepPauseMs = 100;
constexpr int kOnBoardKeyMapProfiles = 4;
constexpr int kColourSlots = 5;

bool OnBoardProfile(int profile) {
    return profile >= 1 && profile <= kOnBoardKeyMapProfiles;
}

// The macro exports and SendMusicData are not required here; the methods that use them check for
// them separately.
bool RequiredExportsPresent(const DeviceLibraryBinding::Exports& f) {
    return f.OpenDevice && f.CloseDevice && f.GetDLLVersion && f.GetDevVersion &&
           f.IsDeviceOnline && f.SetMultiBoard && f.SetLayerCount && f.SetLED && f.ReadLED &&
           f.SetKeyColor && f.ReadKeyColor && f.SetKey && f.ReadKey && f.SetTable && f.GetTable &&
           f.new_key_action;
}

}  // namespace

bool LibraryUploads::Ready() const {
    return binding_.Loaded() && RequiredExportsPresent(binding_.Functions()) &&
           binding_.DeviceHandle() != nullptr;
}

// Returns false without touching the device when the library is missing or incomplete; otherwise
// returns whatever Reopen returns.
bool LibraryUploads::ReopenIfUsable() {
    // An incomplete library is never used to open the keyboard again.
    if (!binding_.Loaded() || !RequiredExportsPresent(binding_.Functions())) {
        return false;
    }
    return binding_.Reopen();
}

// Profile 1..4 is sent as index 0..3. A first SetKey result of 0 triggers one re-open and a repeat
// whose result is ignored. Any nonzero first result is returned as 1, so -1 comes only from the
// early exit.
int LibraryUploads::UploadKeyMap(DeviceModel model, int profile,
                                 const std::vector<KeyAssignment>& assignments,
                                 const std::vector<MacroDefinition>& macros) {
    if (!OnBoardProfile(profile) || !Ready()) {
        return -1;
    }
    const DeviceKeyMap map = BuildDeviceKeyMap(model, assignments, macros);
    const auto& f = binding_.Functions();
    const int size = static_cast<int>(map.size());
    const int result = f.SetKey(binding_.DeviceHandle(), profile - 1, 0, map.data(), size);
    if (result == 0 && ReopenIfUsable()) {
        f.SetKey(binding_.DeviceHandle(), profile - 1, 0, map.data(), size);
    }
    return result != 0 ? 1 : 0;
}

void LibraryUploads::UploadDefaultKeyMaps(DeviceModel model) {
    const DeviceKeyMap map = BuildDefaultDeviceKeyMap(model);
    const int size = static_cast<int>(map.size());
    // Ready is checked again each round because a re-open in an earlier round can leave no handle.
    // A round that is not ready is skipped, not retried.
    for (int index = 0; index < kOnBoardKeyMapProfiles; ++index) {
        clock_.SleepFor(kStepPauseMs);
        if (!Ready()) {
            continue;
        }
        const auto& f = binding_.Functions();
        // A nonzero result counts as success and moves on to the next profile; only a result of 0
        // leads to the pause and re-open.
        if (f.SetKey(binding_.DeviceHandle(), index, 0, map.data(), size) != 0) {
            continue;
        }
        clock_.SleepFor(kStepPauseMs);
        if (ReopenIfUsable()) {
            f.SetKey(binding_.DeviceHandle(), index, 0, map.data(), size);
        }
    }
}

void LibraryUploads::UploadUserLight(DeviceModel model, int profile, int slot,
                                     const std::vector<KeyColour>& colours) {
    // Slot 1..5 is sent as index 0..4. The profile only gates the call and is not sent to the
    // library.
    if (!OnBoardProfile(profile) || slot < 1 || slot > kColourSlots || !Ready()) {
        return;
    }
    const DeviceColourMap map = BuildDeviceColourMap(model, colours);
    binding_.Functions().SetKeyColor(binding_.DeviceHandle(), slot - 1, map.data());
}

void LibraryUploads::ClearUserLights() {
    // Value-initialised, so every byte of every slot is zero.
    const DeviceColourMap empty{};
    for (int slot = 0; slot < kColourSlots; ++slot) {
        clock_.SleepFor(kStepPauseMs);
        if (Ready()) {
            binding_.Functions().SetKeyColor(binding_.DeviceHandle(), slot, empty.data());
        }
    }
}

bool LibraryUploads::SelectProfile(int profile) {
    if (!Ready()) {
        return false;
    }
    DeviceTable table{};
    if (binding_.GetTable(table.data()) != 1 || !SetTableProfile(table, profile)) {
        return false;
    }
    return binding_.SetTable(table.data()) == 1;
}

bool LibraryUploads::SendGameMode(bool windowsKeyDisabled, bool altTabDisabled,
                                  bool altF4Disabled) {
    if (!Ready()) {
        return false;
    }
    DeviceTable table{};
    if (binding_.GetTable(table.data()) != 1) {
        return false;
    }
    SetTableGameMode(table, windowsKeyDisabled, altTabDisabled, altF4Disabled);
    return binding_.SetTable(table.data()) == 1;
}

int LibraryUploads::SendLightMode(int lightMode) {
    LightSettingsRecord record;
    record.values = BuildLightSettings(lightMode);
    // When the uploader is not ready the result is -1, which also qualifies for the re-open. So a
    // lost device handle gets one re-open and one SetLED attempt, as long as the library itself is
    // complete.
    const int result = Ready() ? binding_.SetLED(record) : -1;
    if ((result == -1 || result == -2) && ReopenIfUsable()) {
        binding_.SetLED(record);
    }
    return result;
}

void LibraryUploads::UploadMacros(int profile, const std::vector<StoredMacro>& macros) {
    if (!OnBoardProfile(profile) || !Ready()) {
        return;
    }
    const auto& f = binding_.Functions();
    if (!f.ClearMacro || !f.AddMacro || !f.SetMacro) {
        return;  // a library without macro support
    }
    // The library's macro list is emptied first, so macros from an earlier upload do not remain.
    // AddMacro takes no device handle; SetMacro then sends the assembled list to the keyboard.
    f.ClearMacro();
    const NewKeyActionFn newKeyAction = f.new_key_action;
    // Macros beyond kLibraryMaxMacros are dropped; the ones sent keep their list order.
    const std::size_t count = std::min(macros.size(), kLibraryMaxMacros);
    for (std::size_t i = 0; i < count; ++i) {
        const MacroRecord record = BuildMacroRecord(PlanMacroSteps(macros[i].events), newKeyAction);
        const int length = static_cast<int>(record.length);
        if (f.AddMacro(record.bytes.data(), length, 0) == 0 && ReopenIfUsable()) {
            f.AddMacro(record.bytes.data(), length, 0);
        }
    }
    if (f.SetMacro(binding_.DeviceHandle()) == 0 && ReopenIfUsable()) {
        f.SetMacro(binding_.DeviceHandle());
    }
}

void LibraryUploads::SendMusicFrame(DeviceModel model, std::span<const KeyLight> keys) {
    // SendMusicData is an optional export; without it, frames are dropped silently.
    if (!Ready() || !binding_.Functions().SendMusicData) {
        return;
    }
    const LibraryMusicFrame frame = BuildLibraryMusicFrame(model, keys);
    binding_.Functions().SendMusicData(binding_.DeviceHandle(), frame.data(),
                                       static_cast<int>(frame.size()));
}

std::optional<int> LibraryUploads::ReadProfile() {
    if (!Ready()) {
        return std::nullopt;
    }
    DeviceTable table{};
    if (binding_.GetTable(table.data()) != 1) {
        return std::nullopt;
    }
    // TableProfile rejects a stored byte outside 0..4, so a table that was read successfully can
    // still yield nothing.
    return TableProfile(table);
}

}  // namespace vekora
