/*
 * Deletes or attaches stored macros by combining the ConfigDatabase with the key and upload
 * services.
 */
#include "app/features/macros/MacroActions.h"

#include "app/features/keys/KeyAssignments.h"

namespace vekora {

void DeleteMacroAndUpload(ConfigDatabase& db, DeviceUploads& uploads, DeviceModel model,
                          int macroId) {
    db.DeleteMacro(macroId);
    // The upload runs whatever the delete returned, with the upload family chosen from the model.
    uploads.UploadMacros(DefaultUploadFamily(model));
}

bool AttachMacroToKey(ConfigDatabase& db, KeyFunctions& keys, int macroId, int keyCode) {
    if (macroId == 0) {
        return false;
    }
    MacroDefinition macro{};
    if (!db.GetMacro(macroId, macro)) {
        return false;
    }
    return keys.Apply(keyCode, MakeMacroAssignment(macro));
}

}  // namespace vekora
