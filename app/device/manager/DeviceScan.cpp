// The device scan of DeviceManager: which HID interfaces become keyboards.
#include <cstdio>

#include "app/device/Identification.h"
#include "app/device/manager/DeviceManager.h"

namespace vekora {
namespace {

// Each char becomes a wchar_t unchanged, so the result is right only for ASCII text.
std::wstring WidenAscii(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Lower-case hex without leading zeros, e.g. 0x0102 gives L"102"; at most four hex digits and the
// terminator fit the 8-wchar buffer.
std::wstring ReleaseText(std::uint16_t release) {
    wchar_t text[8];
    std::swprintf(text, 8, L"%x", static_cast<unsigned>(release));
    return text;
}

}  // namespace

// Entries are appended with no duplicate check.
void DeviceManager::AddSupported(std::uint16_t vendorId, std::uint16_t productId,
                                 std::wstring productName, std::wstring interfaceTag) {
    supported_.push_back({vendorId, productId, std::move(productName), std::move(interfaceTag)});
}

// The old secondary handle is closed first, so a scan that finds no secondary interface ends with
// none.
void DeviceManager::Scan() {
    HidClose(std::move(secondary_));

    // The index is read before the push, so it equals the device's position in the list.
    auto record = [this](const HidInterfaceInfo& info, std::unique_ptr<HidHandle> handle) {
        auto device = std::make_unique<KeyboardDevice>();
        device->index = static_cast<int>(devices_.size());
        device->vendorId = info.vendorId;
        device->productId = info.productId;
        // A string that cannot be read stays empty: such a keyboard is recorded but matches no
        // known model.
        HidGetManufacturerString(*handle, device->manufacturer);
        HidGetProductString(*handle, device->product);
        device->release = ReleaseText(info.releaseNumber);
        device->transport = std::move(handle);
        devices_.push_back(std::move(device));
    };

    // Unsupported vendor/product pairs are skipped. A vendor not identified by interface tag keeps
    // each vendor-collection interface classified as Keyboard and the last Secondary one; for a
    // tag vendor, only an interface whose name matches the supported entry's tag is opened.
    for (const HidInterfaceInfo& info : HidEnumerate()) {
        const SupportedDevice* supported = FindSupported(supported_, info.vendorId, info.productId);
        if (!supported) {
            continue;
        }
        if (!IdentifiedByInterfaceTag(info.vendorId)) {
            if (!IsVendorCollection(info.usagePage, info.usage)) {
                continue;
            }
            auto handle = HidOpen(info.path, false);
            if (!handle) {
                continue;  // an interface that cannot be opened is not recorded
            }
            // The report lengths come from the opened handle, which is why classification happens
            // only after HidOpen succeeds.
            const InterfaceTraits traits{info.usagePage, info.usage, handle->featureReportLength,
                                         handle->inputReportLength};
            switch (ClassifyVendorInterface(traits)) {
                case VendorInterfaceRole::Keyboard:
                    record(info, std::move(handle));
                    break;
                // Only one secondary handle is kept: a later Secondary interface closes and
                // replaces an earlier one.
                case VendorInterfaceRole::Secondary:
                    HidClose(std::move(secondary_));
                    secondary_ = std::move(handle);
                    break;
                case VendorInterfaceRole::Ignore:
                    HidClose(std::move(handle));
                    break;
            }
            continue;
        }
        if (!PathHasInterfaceTag(WidenAscii(info.interfaceName), supported->interfaceTag)) {
            continue;
        }
        if (auto handle = HidOpen(info.path, true)) {
            record(info, std::move(handle));
            // The break ends the whole enumeration, so no later interface of any vendor is
            // examined after this keyboard.
            break;  // one keyboard of such a vendor at most
        }
    }
}

}  // namespace vekora
