/*
 * Rebuilds the connection state after a device scan. The manager closes and rescans all devices,
 * then each known record is matched by vendor, product and name. Depending on the match, the
 * record goes offline, connects, or just takes the new index. Connect and Disconnect update the
 * shared state, the view and the model's store; Connect also opens library-family keyboards and
 * runs the installed model applier. Records are visited in order, so when two different models are
 * both newly present, the later one ends up current.
 */
#include "app/core/DeviceScanHandler.h"

#include "app/device/Diagnostics.h"

#include "app/device/Identification.h"
#include "app/device/ModelCatalogue.h"
#include "app/device/ModelTraits.h"
#include "app/features/text/TextIds.h"
#include "app/store/Settings.h"

namespace vekora {
namespace {

constexpr int kLibraryRetryPauseMs = 1000;

}  // namespace

DeviceScanHandler::DeviceScanHandler(DeviceManager& manager, AppState& state,
                                     ConfigDatabase& database, DatabaseOpener openDatabase,
                                     AppView& view, DeviceLibraryBinding& binding, Clock& clock)
    : manager_(manager),
      state_(state),
      database_(database),
      openDatabase_(std::move(openDatabase)),
      view_(view),
      binding_(binding),
      clock_(clock) {}

void DeviceScanHandler::Run() {
    manager_.SetBusy(true);
    manager_.CloseAll();
    manager_.Scan();
    manager_.SetReady(true);
    // Cleared right after the scan so that an exchange refused meanwhile can be repeated.
    manager_.SetBusy(false);

    for (KnownDevice& record : state_.knownDevices) {
        record.deviceIndex =
            manager_.FindDevice(record.vendorId, record.productId, record.productName);
        // -1 means the scan found no matching device.
        if (record.deviceIndex == -1) {
            // Only the connected current model runs the disconnect flow; any other missing record
            // just goes offline without a message.
            if (record.model == state_.model && record.online) {
                Disconnect(record);
            } else {
                record.online = false;
            }
        } else if (!record.online || record.model != state_.model) {
            Connect(record);
        } else if (record.model == state_.model) {
            // Still there; the scan may have given it another index.
            state_.deviceIndex = record.deviceIndex;
        }
    }
    if (const auto entry = DeviceListEntryOf(state_.model)) {
        view_.MarkDeviceListEntry(*entry);
    }
}

void DeviceScanHandler::Disconnect(KnownDevice& record) {
    record.online = false;
    state_.connected = false;
    view_.ShowUsbConnected(false);
    if (database_.opened()) {
        database_.Close();
    }
    if (state_.initialised) {
        view_.ShowMessage(kDeviceNotConnectedTextId);
    }
    state_.model = DeviceModel::None;
}

void DeviceScanHandler::Connect(KnownDevice& record) {
    state_.model = record.model;
    state_.connected = true;
    state_.deviceIndex = record.deviceIndex;
    record.online = true;
    view_.ShowUsbConnected(true);
    // The previous model's store is closed before the new one is opened; the opener's result is
    // not checked.
    database_.Close();
    openDatabase_(record.model);
    // The flag only ever turns on here: once any connection sets it, later connections cannot
    // clear it.
    state_.revisionFlag = state_.revisionFlag || SetsRevisionFlag(record);
    const ModelTraits& traits = TraitsOf(record.model);
    if (traits.family == KeyboardFamily::DeviceLibrary) {
        const std::wstring code(traits.openCode);
        // A failed open is retried once after a 1000 ms pause on the clock; the second result is
        // not checked.
        if (!binding_.Open(record.vendorId, record.productId, code, state_.window)) {
            clock_.SleepFor(kLibraryRetryPauseMs);
            binding_.Open(record.vendorId, record.productId, code, state_.window);
        }
    }
    if (const StoreResult kept = WriteLastModel(record.model); !kept.ok()) {
        // The keyboard is used all the same; the next start finds it again by its scan.
        ReportDiagnostic("the keyboard model was not saved: " + kept.reason());
    }
    if (applyModel_) {
        applyModel_();
    }
    if (state_.initialised) {
        view_.ShowMessage(kDeviceConnectedTextId);
    }
}

}  // namespace vekora
