/*
 * Each name is read from the model's row in the traits table, so unknown codes give whatever that
 * fallback row holds.
 */
#include "app/device/ModelNames.h"

#include "app/device/ModelTraits.h"

namespace vekora {

std::string_view DatabaseStem(DeviceModel m) {
    return TraitsOf(m).databaseStem;
}

std::string_view ProfileSettingName(DeviceModel m) {
    return TraitsOf(m).profileSetting;
}

std::string_view ColourSettingName(DeviceModel m) {
    return TraitsOf(m).colourSetting;
}

}  // namespace vekora
