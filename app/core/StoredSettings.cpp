/*
 * Reads stored configuration out of the database into returned values. StoredMacros joins the
 * macro list with each macro's events. StoredSwitches turns three integer settings of a profile
 * into lock flags.
 */
#include "app/core/StoredSettings.h"

namespace vekora {

std::vector<KeyAssignment> StoredAssignments(ConfigDatabase& db, int profile) {
    std::vector<KeyAssignment> list;
    db.LoadKeyAssignments(profile, list);
    return list;
}

std::vector<MacroDefinition> StoredMacroDefinitions(ConfigDatabase& db) {
    std::vector<MacroDefinition> list;
    db.LoadMacros(list);
    return list;
}

std::vector<StoredMacro> StoredMacros(ConfigDatabase& db) {
    std::vector<StoredMacro> out;
    // The definitions are read once, and each is then moved into its StoredMacro.
    for (auto& definition : StoredMacroDefinitions(db)) {
        StoredMacro m;
        m.definition = std::move(definition);
        // One events query per macro, keyed by the macro_id of the definition just moved into m.
        db.LoadMacroEvents(m.definition.macro_id, m.events);
        out.push_back(std::move(m));
    }
    return out;
}

GameModeSwitches StoredSwitches(ConfigDatabase& db, int profile) {
    GameModeSwitches s;
    // Only a stored value of exactly 1 turns a lock on; any other value the database returns
    // leaves it off.
    s.windowsKey = db.GetConfigInt(profile, kDisableWinKey) == 1;
    s.altTab = db.GetConfigInt(profile, kDisableAltTabKey) == 1;
    s.altF4 = db.GetConfigInt(profile, kDisableAltF4Key) == 1;
    return s;
}

std::vector<KeyColour> StoredKeyColours(ConfigDatabase& db, int lightId) {
    std::vector<KeyColour> list;
    db.LoadKeyColours(lightId, list);
    return list;
}

}  // namespace vekora
