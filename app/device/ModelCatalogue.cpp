#include "app/device/ModelCatalogue.h"

#include "app/device/ModelTraits.h"

#include "app/device/ModelNames.h"

namespace vekora {

std::string_view KeyboardDescription(DeviceModel m) {
    return TraitsOf(m).description;
}

std::string_view UserGuidePath(DeviceModel m) {
    return TraitsOf(m).userGuide;
}

std::optional<int> DeviceListEntryOf(DeviceModel m) {
    const int entry = TraitsOf(m).deviceListEntry;
    if (entry < 0)
        return std::nullopt;
    return entry;
}

DeviceModel ModelOfDeviceListEntry(int entry) {
    switch (entry) {
        case 0:
            return DeviceModel::K61SE;
        case 1:
            return DeviceModel::K87Rgb;
        case 2:
            return DeviceModel::K98Rgb;
        default:
            return DeviceModel::None;
    }
}

std::wstring_view OpenCode(DeviceModel m) {
    return TraitsOf(m).openCode;
}

DeviceModel StartupModel(DeviceModel scanned, int storedDevType) {
    if (scanned != DeviceModel::None)
        return scanned;
    // Without a keyboard only a model that keeps settings is worth restoring: the others
    // (a CNC 61 or 64 chosen by the scan, the catch-all new model) have no database, and
    // showing them would make every change fail until the setting is repaired by hand.
    const DeviceModel stored = DeviceModelFromCode(storedDevType);
    return stored != DeviceModel::None && !DatabaseStem(stored).empty() ? stored : DeviceModel::K61;
}

int NormalizedColorVariant(int stored) {
    return stored <= 0 ? 1 : stored;
}

}  // namespace vekora
