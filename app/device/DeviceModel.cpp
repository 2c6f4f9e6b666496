/*
 * Converts numeric codes to DeviceModel values, with None for unknown codes, and gives each
 * model's name from its traits.
 */
#include "app/device/DeviceModel.h"

#include "app/device/ModelTraits.h"

namespace vekora {

DeviceModel DeviceModelFromCode(int code) {
    for (DeviceModel m : kAllDeviceModels) {
        if (ToCode(m) == code)
            return m;
    }
    return DeviceModel::None;
}

std::string_view DeviceModelName(DeviceModel m) {
    return TraitsOf(m).name;
}

}  // namespace vekora
