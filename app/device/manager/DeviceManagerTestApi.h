// DeviceManagerTestApi: lets tests put keyboards into a DeviceManager without a scan. Not for
// product code.
#pragma once

#include <memory>
#include <string>

#include "app/device/manager/DeviceManager.h"

namespace vekora {

// Holds a reference into the manager and writes its device list and secondary handle directly, so
// the manager passed in must outlive this object.
class DeviceManagerTestApi {
public:
    explicit DeviceManagerTestApi(DeviceManager& manager) : m_(manager) {}

    // Builds a device the way the scan's record step does: the index is the list size before the
    // push, so devices added in turn get 0, 1, 2, and manufacturer and release stay empty. The
    // returned reference points at the heap object the list owns.
    KeyboardDevice& AddDevice(std::unique_ptr<HidHandle> transport, std::uint16_t vendorId,
                              std::uint16_t productId, std::wstring product) {
        auto device = std::make_unique<KeyboardDevice>();
        device->index = static_cast<int>(m_.devices_.size());
        device->vendorId = vendorId;
        device->productId = productId;
        device->product = std::move(product);
        device->transport = std::move(transport);
        m_.devices_.push_back(std::move(device));
        return *m_.devices_.back();
    }

    // HidClose is not called here: an earlier secondary handle is released only by the unique_ptr
    // being overwritten.
    void SetSecondary(std::unique_ptr<HidHandle> handle) { m_.secondary_ = std::move(handle); }

private:
    DeviceManager& m_;
};

}  // namespace vekora
