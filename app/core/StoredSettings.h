// Reading what the uploads send (and the pages show) out of the configuration database.
#pragma once

#include <vector>

#include "app/device/protocol/ProtocolBuffers.h"
#include "app/store/ConfigDatabase.h"
#include "app/store/ConfigKeys.h"

namespace vekora {

std::vector<KeyAssignment> StoredAssignments(ConfigDatabase& db, int profile);
// Every stored macro in list order, each with its events in record order.
std::vector<StoredMacro> StoredMacros(ConfigDatabase& db);
std::vector<MacroDefinition> StoredMacroDefinitions(ConfigDatabase& db);
GameModeSwitches StoredSwitches(ConfigDatabase& db, int profile);
std::vector<KeyColour> StoredKeyColours(ConfigDatabase& db, int lightId);

}  // namespace vekora
