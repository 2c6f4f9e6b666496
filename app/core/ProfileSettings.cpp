/*
 * Keeps the profile and the custom slot of a model in the user's settings file. The profile goes
 * through the shared model-profile helpers, and the slot is an integer setting named after the
 * model's profile setting.
 */
#include "app/core/ProfileSettings.h"

#include <string>

#include "app/device/ModelNames.h"
#include "app/store/Settings.h"

namespace vekora {
namespace {

// Empty when the model has no profile setting name; both slot methods treat that as a model
// without a slot.
std::string SlotSettingName(DeviceModel model) {
    const std::string_view profile = ProfileSettingName(model);
    return profile.empty() ? std::string() : std::string(profile) + "Slot";
}

}  // namespace

int FileProfileSettings::Load(DeviceModel model) {
    return LoadModelProfile(model);
}

StoreResult FileProfileSettings::Store(DeviceModel model, int profile) {
    return WriteProfileSetting(model, profile);
}

int FileProfileSettings::LoadSlot(DeviceModel model) {
    const std::string name = SlotSettingName(model);
    const int slot = name.empty() ? 0 : ReadSettingInt(name);
    // A model without a name reads as 0, and any value outside 1..5, such as 0 or 7, gives slot 1;
    // nothing is written back here.
    return slot >= 1 && slot <= 5 ? slot : 1;
}

StoreResult FileProfileSettings::StoreSlot(DeviceModel model, int slot) {
    const std::string name = SlotSettingName(model);
    if (name.empty()) {
        // Fails with Invalid rather than writing a setting under an empty name.
        return StoreResult::Failure(StoreError::Invalid,
                                    "this keyboard model keeps no custom lighting slot");
    }
    return WriteSettingInt(name, slot);
}

}  // namespace vekora
