// The parts an AppCore is composed of, in the order they are built. Only the application
// core's own sources include this header.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/AppCore.h"
#include "app/core/DeviceChangeHandler.h"
#include "app/core/DeviceScanHandler.h"
#include "app/core/DeviceSync.h"
#include "app/core/ProfileSettings.h"
#include "app/core/StoredSettings.h"
#include "app/device/Clock.h"
#include "app/device/Diagnostics.h"
#include "app/device/libcalls/LibraryUploads.h"
#include "app/device/library/DeviceLibraryBinding.h"
#include "app/device/manager/DeviceManager.h"
#include "app/device/sync/ManagerReportLink.h"
#include "app/features/lighting/UserLightList.h"

namespace vekora {

struct AppCore::Parts {
    explicit Parts(AppCore& core)
        : owner(core),
          clock(core.options_.clock ? *core.options_.clock : SystemClock::Instance()),
          binding(core.options_.binding ? *core.options_.binding
                                        : DeviceLibraryBinding::Instance()),
          manager(clock),
          managerLink(manager, &core.state_.deviceIndex),
          link(core.options_.link ? *core.options_.link : managerLink),
          libraryUploads(binding, clock),
          lights(core.options_.text),
          sync(core.state_, core.db_, link, libraryUploads, core.view_, core.keyboard_, settings()),
          scan(
              manager, core.state_, core.db_,
              [&core](DeviceModel model) { return core.OpenDatabase(model); }, core.view_, binding,
              clock),
          change(core.state_, scan) {
        if (core.options_.ownDiagnostics) {
            AppView& view = core.view_;
            diagnostics = std::make_unique<ScopedDiagnosticSink>(
                [&view](const std::string& line) { view.ShowDiagnostic(line); });
        }
    }

    ProfileSettings& settings() {
        return owner.options_.settings ? *owner.options_.settings : fileSettings;
    }

    // Declared first: settings() is used while the flows are built.
    AppCore& owner;
    FileProfileSettings fileSettings;
    Clock& clock;
    DeviceLibraryBinding& binding;
    DeviceManager manager;
    ManagerReportLink managerLink;
    ReportLink& link;
    LibraryUploads libraryUploads;
    UserLightList lights;
    DeviceSync sync;
    DeviceScanHandler scan;
    DeviceChangeHandler change;
    std::unique_ptr<ScopedDiagnosticSink> diagnostics;
    // What the view was last given of the lists that only the store changes, so that a
    // reload after another process's change tells the view only what differs.
    std::vector<StoredMacro> shownMacros;
    std::vector<MusicLayer> shownPresets;
    int shownPreset = 0;
    bool applyOnConnect = true;
    std::string lastLockError;
};

}  // namespace vekora
