// What every family driver works with: the application state (model, revision flag), the
// store it reads what it sends from, and the report link of the current keyboard.
#pragma once

#include "app/core/AppState.h"
#include "app/device/sync/ReportLink.h"
#include "app/store/ConfigDatabase.h"

namespace vekora {

struct DriverContext {
    const AppState& state;
    ConfigDatabase& db;
    ReportLink& link;
};

}  // namespace vekora
