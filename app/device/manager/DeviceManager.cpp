/*
 * Tracks the process-wide DeviceManager and tears down HID state. The first manager built becomes
 * the instance, and only that one shuts the HID layer down when destroyed. Transport is the single
 * lookup through which the exchanges reach a keyboard's interface.
 */
#include "app/device/manager/DeviceManager.h"

namespace vekora {
namespace {

DeviceManager* gInstance = nullptr;

}  // namespace

DeviceManager::DeviceManager(Clock& clock) : clock_(clock) {
    // A second manager built while the first is alive does not replace it as the instance.
    if (!gInstance) {
        gInstance = this;
    }
    // Start the HID backend now so that a missing HID layer shows at start-up, not at the
    // first scan.
    CurrentHidBackend();
}

DeviceManager::~DeviceManager() {
    // CloseAll does nothing unless `ready` is set, so the clears below release devices and the
    // secondary interface in that case as well.
    CloseAll();
    devices_.clear();
    secondary_.reset();
    if (gInstance == this) {
        gInstance = nullptr;
        HidShutdown();
    }
}

DeviceManager* DeviceManager::Instance() {
    return gInstance;
}

void DeviceManager::CloseAll() {
    if (!ready_) {
        return;
    }
    ready_ = false;
    for (auto& device : devices_) {
        if (device) {
            HidClose(std::move(device->transport));
        }
    }
    devices_.clear();
    HidClose(std::move(secondary_));
}

int DeviceManager::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                              const std::wstring& product) const {
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        const KeyboardDevice* d = devices_[i].get();
        if (d && d->vendorId == vendorId && d->productId == productId && d->product == product) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HidHandle* DeviceManager::Transport(int index) const {
    // The index is checked for range and for a null entry before it is used, so bad input yields
    // null rather than a crash.
    if (index < 0 || static_cast<std::size_t>(index) >= devices_.size() || !devices_[index]) {
        return nullptr;
    }
    return devices_[static_cast<std::size_t>(index)]->transport.get();
}

}  // namespace vekora
