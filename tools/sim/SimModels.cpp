#include "SimModels.h"

#include "app/device/DeviceRecords.h"
#include "app/device/ModelTraits.h"
#include "app/store/Utf8.h"

namespace vekora::sim {
namespace {

// What every simulated keyboard reports besides the catalogue's ids and product string.
constexpr const char* kManufacturer = "Vekora";
constexpr std::uint16_t kRelease = 0x0105;

}  // namespace

std::optional<Family> FamilyOfModel(int model) {
    switch (TraitsOf(DeviceModelFromCode(model)).family) {
        case KeyboardFamily::ShortReports:
            return Family::Short;
        case KeyboardFamily::LongReports:
            return Family::Long;
        case KeyboardFamily::DeviceLibrary:
            return Family::Rgb;
        case KeyboardFamily::None:
            break;
    }
    return std::nullopt;
}

std::optional<SimIdentity> IdentityOfModel(int model) {
    const auto family = FamilyOfModel(model);
    if (!family) {
        return std::nullopt;
    }
    // The keyboard of a model is the one the program's known-device list describes.
    for (const KnownDevice& record : StartupKnownDevices()) {
        if (ToCode(record.model) == model) {
            SimIdentity id;
            id.model = model;
            id.vendorId = record.vendorId;
            id.productId = record.productId;
            id.release = kRelease;
            id.manufacturer = kManufacturer;
            id.product = WideToUtf8(record.productName);
            id.family = *family;
            return id;
        }
    }
    return std::nullopt;
}

}  // namespace vekora::sim
