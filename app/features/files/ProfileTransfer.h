// Exporting the current profile's key assignments to a profile file and importing one.
#pragma once

#include <filesystem>
#include <optional>

#include "app/device/ModelTraits.h"
#include "app/features/files/ExportFileName.h"
#include "app/features/files/FileChooser.h"
#include "app/features/text/TextIds.h"
#include "app/store/ConfigDatabase.h"

namespace vekora {

struct ProfileImportResult {
    // The file was a well-formed document: the main window sets the model up again, which
    // loads and shows the (possibly new) current profile.
    bool loaded = false;
    // The profile the file made current, when it named one the model offers.
    std::optional<int> profile;
    int itemsStored = 0;
};

class ProfileTransfer {
public:
    // `model` and `profile` are the current ones: the export writes `profile`, the import
    // judges the file's profile against what `model` offers.
    ProfileTransfer(DeviceModel model, int profile, ConfigDatabase& db, FileChooser& chooser,
                    TextLookup text = CurrentLanguageTexts(), TickSource ticks = SystemTickCount);

    // Asks for a folder and writes "<Profile X>-<tick>.xml" there with the current profile's
    // assignments. Returns the file written; empty when cancelled or the write failed.
    std::optional<std::filesystem::path> Export();

    // Asks for a file and imports it.
    ProfileImportResult Import();

    // Imports a file: nothing at all is stored from a missing or not well-formed file. The
    // file's profile is stored as the model's profile setting (and reported in the result, for
    // the caller to make it current) only when the model offers it; each item is stored under
    // its own profile 1..5, others are skipped.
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
