/*
 * Builds the keyboard side of one invocation the way the window does at start-up: a device manager
 * on the system clock, a session, and a scan handler wired to the manager, the session, the
 * database, the view and the device library binding. Scan runs the handler, which fills the
 * session's connected flag, known devices and current model. A stored model choice then overrides
 * the scan's pick only when a keyboard of that model is online. Connected and CurrentDeviceIndex
 * only read the session, so their answers reflect the last Scan.
 */
#include "DeviceAccess.h"

#include "app/core/DeviceScanHandler.h"
#include "app/device/Clock.h"
#include "app/device/DeviceRecords.h"
#include "app/device/library/DeviceLibraryBinding.h"
#include "app/store/Settings.h"

namespace vekora::ctl {

DeviceAccess::DeviceAccess(AppView& view, ConfigDatabase& db) : manager_(SystemClock::Instance()) {
    DeviceLibraryBinding& binding = DeviceLibraryBinding::Instance();
    scan_ = std::make_unique<DeviceScanHandler>(manager_, session_, db, view, binding,
                                                SystemClock::Instance());
    // Registers every start-up supported vendor/product pair with the manager before any scan
    // runs.
    for (const SupportedDevice& s : StartupSupportedDevices()) {
        manager_.AddSupported(s.vendorId, s.productId, s.productName, s.interfaceTag);
    }
    binding.SetView(&view);
}

DeviceAccess::~DeviceAccess() = default;

DeviceModel DeviceAccess::Scan(int storedChoice) {
    // Nothing is shown before the scan: the scan alone decides the model.
    session_.currentModel = DeviceModel::None;
    scan_->Run();
    if (!session_.connected) {
        return DeviceModel::None;
    }
    const DeviceModel chosen = DeviceModelFromCode(storedChoice);
    // Example: the stored choice is model 10 and the scan made another model current; if an online
    // model-10 record exists, model 10 becomes current and is written back as the last model.
    if (chosen != session_.currentModel && Connected(chosen)) {
        session_.currentModel = chosen;
        WriteLastModel(chosen);
    }
    return session_.currentModel;
}

const KnownDevice* DeviceAccess::Connected(DeviceModel model) const {
    if (model == DeviceModel::None) {
        return nullptr;
    }
    for (const KnownDevice& k : session_.knownDevices) {
        if (k.model == model && k.online && k.deviceIndex >= 0) {
            return &k;
        }
    }
    return nullptr;
}

int DeviceAccess::CurrentDeviceIndex() const {
    const KnownDevice* k = Connected(session_.currentModel);
    return k ? k->deviceIndex : 0;
}

}  // namespace vekora::ctl
