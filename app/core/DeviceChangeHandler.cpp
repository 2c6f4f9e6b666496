/*
 * Filters device notifications down to those of known keyboards and rescans for them. An arrival
 * must also pass a probe of its interface's feature report length.
 */
#include "app/core/DeviceChangeHandler.h"

#include "app/device/Identification.h"
#include "app/device/hid/HidTransport.h"

namespace vekora {

bool DeviceChangeHandler::OnDeviceChange(const DeviceChangeEvent& event) {
    const std::wstring name(event.interfaceName.begin(), event.interfaceName.end());
    if (FindHotplugRecord(name, state_.knownDevices) < 0) {
        return false;
    }
    if (event.kind == DeviceChangeKind::Arrival) {
        auto handle = HidOpen(event.path, false);
        // A failed open counts as length 0, which rejects the arrival. The handle is closed before
        // the scan runs.
        const int featureLength = handle ? handle->featureReportLength : 0;
        HidClose(std::move(handle));
        if (!IsArrivalFeatureReportLength(featureLength)) {
            return false;
        }
    }
    scan_.Run();
    return true;
}

}  // namespace vekora
