// Exporting the current profile's key assignments to a profile file and importing one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/device/ModelTraits.h"
#include "app/features/files/ExportFileName.h"
#include "app/features/files/FileChooser.h"
#include "app/features/files/TransferResult.h"
#include "app/features/text/TextIds.h"
#include "app/store/ConfigDatabase.h"

namespace vekora {

struct ProfileImportResult {
    // The file was a well-formed document: the main window sets the model up again, which
    // loads and shows the (possibly new) current profile.
    bool loaded = false;
    // The profile the file made current, when it named one the model offers and it was
    // stored as the model's profile.
    std::optional<int> profile;
    // Key assignments stored; 0 whenever the status is not Ok.
    int itemsStored = 0;
    // Entries left out because their key code names no key.
    int itemsSkipped = 0;
    // Ok, or why nothing (NotStored after the key assignments were stored: why the profile
    // setting was not) was stored, with words a caller can show.
    TransferStatus status = TransferStatus::Ok;
    std::string reason;
};

class ProfileTransfer {
public:
    // `model` and `profile` are the current ones: the export writes `profile`, the import
    // judges the file's profile against what `model` offers.
    ProfileTransfer(DeviceModel model, int profile, ConfigDatabase& db, FileChooser& chooser,
                    TextLookup text = CurrentLanguageTexts(), TickSource ticks = SystemTickCount);

    // Asks for a folder and writes "<Profile X>-<tick>.xml" there with the current profile's
    // assignments, never replacing a file or following a link there. Returns the file
    // written, or why there is none (cancelled, or the write failed).
    TransferResult<std::filesystem::path> Export();

    // Asks for a file and imports it.
    ProfileImportResult Import();

    // Imports a file as one change: all of its key assignments are stored or, when the store
    // fails, none. Nothing at all is stored from a missing, too large or not well-formed file.
    // Only after the assignments are stored does the file's profile become current (and is
    // stored as the model's profile setting), and only when the model offers it; each item
    // is stored under its own profile 1..5, others are skipped.
    ProfileImportResult ImportFile(const std::filesystem::path& path);

private:
    DeviceModel model_;
    int profile_;
    ConfigDatabase& db_;
    FileChooser& chooser_;
    TextLookup text_;
    TickSource ticks_;
};

}  // namespace vekora
