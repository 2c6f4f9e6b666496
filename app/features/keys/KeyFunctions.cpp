/*
 * Applies key functions and rebuilds key labels through the session, database, view and uploads
 * that it holds by reference. Apply stamps the session profile and the key code onto the
 * assignment before saving it, so callers need not set those fields. RefreshLabels rebuilds every
 * label from the stored rows of one profile.
 */
#include "app/features/keys/KeyFunctions.h"

#include <vector>

namespace vekora {

KeyFunctions::KeyFunctions(FeatureSession& session, ConfigDatabase& db, AppView& view,
                           DeviceUploads& uploads)
    : session_(session), db_(db), view_(view), uploads_(uploads) {}

bool KeyFunctions::Apply(int keyCode, KeyAssignment assignment) {
    if (session_.profile == kReadOnlyProfile) {
        view_.ShowMessage(kNotModifiableTextId);
        return false;
    }
    assignment.profile = session_.profile;
    assignment.key_code = keyCode;
    // A failed write is not reported: the label, the upload and the message follow anyway.
    db_.SaveKeyAssignment(assignment);
    view_.SetKeyLabel(keyCode, assignment.macro_desc);
    view_.RedrawKeyboard();
    // The key map is uploaded only when the model has a key-map family. Otherwise only the store
    // and the view change.
    if (const auto family = KeyMapUploadFamily(session_.model)) {
        uploads_.UploadKeyMap(*family, session_.profile);
    }
    view_.ShowMessage(kSetSuccessfulTextId);
    return true;
}

void KeyFunctions::RefreshLabels(int profile) {
    view_.ClearKeyLabels();
    std::vector<KeyAssignment> rows;
    db_.LoadKeyAssignments(profile, rows);
    for (const KeyAssignment& row : rows) {
        // Rows of type 0 (Default) get no label, so those keys keep a cleared label.
        if (row.macro_type != 0) {
            view_.SetKeyLabel(row.key_code, row.macro_desc);
        }
    }
    view_.RedrawKeyboard();
    const int code = ToCode(session_.model);
    // Example: model code 3 uploads the key map with the short reports, while codes 7 to 10 skip
    // the upload.
    if (code < 7 || code > 10) {
        uploads_.UploadKeyMap(UploadFamily::ShortReports, profile);
    }
}

}  // namespace vekora
