/*
 * Maps a keyboard model to the upload family its flows use. The two mappings agree for every
 * listed model; they differ only for unlisted models, which DefaultUploadFamily sends the short
 * way and KeyMapUploadFamily gives no family, so callers skip the key map upload.
 */
#include "app/core/DeviceUploads.h"

namespace vekora {

UploadFamily DefaultUploadFamily(DeviceModel model) {
    switch (model) {
        case DeviceModel::K61SE:
        case DeviceModel::K87SingleLight:
            return UploadFamily::LongReports;
        case DeviceModel::K87Rgb:
        case DeviceModel::K98Rgb:
            return UploadFamily::DeviceLibrary;
        default:
            return UploadFamily::ShortReports;
    }
}

std::optional<UploadFamily> KeyMapUploadFamily(DeviceModel model) {
    switch (model) {
        case DeviceModel::K61:
        case DeviceModel::K68:
        case DeviceModel::K61SingleLight:
            return UploadFamily::ShortReports;
        case DeviceModel::K61SE:
        case DeviceModel::K87SingleLight:
            return UploadFamily::LongReports;
        case DeviceModel::K87Rgb:
        case DeviceModel::K98Rgb:
            return UploadFamily::DeviceLibrary;
        // An empty optional here means no key map upload, not a fallback family.
        default:
            return std::nullopt;
    }
}

}  // namespace vekora
