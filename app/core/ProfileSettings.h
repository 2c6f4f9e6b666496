// ProfileSettings: the per-model values of the settings file that the flows keep up to date
// (the current profile, and the custom lighting slot in use), behind an interface so the flows
// can run against a stand-in.
#pragma once

#include "app/device/DeviceModel.h"
#include "app/store/StoreResult.h"

namespace vekora {

class ProfileSettings {
public:
    virtual ~ProfileSettings() = default;
    // The model's profile 1..5 (a stored value outside the range becomes 1 and is written back).
    virtual int Load(DeviceModel model) = 0;
    // Fails, with the reason, when the value could not be written.
    virtual StoreResult Store(DeviceModel model, int profile) = 0;
    // The custom slot 1..5 in use (1 when none or another value is stored).
    virtual int LoadSlot(DeviceModel model) = 0;
    virtual StoreResult StoreSlot(DeviceModel model, int slot) = 0;
};

// The settings file of the user (store/Settings.h). The slot is kept as "<profile value>Slot"
// ("Vekora61Slot"), so that it survives between vekora-ctl runs as it does in the window.
class FileProfileSettings : public ProfileSettings {
public:
    int Load(DeviceModel model) override;
    StoreResult Store(DeviceModel model, int profile) override;
    int LoadSlot(DeviceModel model) override;
    StoreResult StoreSlot(DeviceModel model, int slot) override;
};

}  // namespace vekora
