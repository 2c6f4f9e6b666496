// Exporting the selected user light to a light file and importing one as a new user light.
#pragma once

#include <filesystem>
#include <optional>

#include "app/features/files/ExportFileName.h"
#include "app/features/files/FileChooser.h"
#include "app/features/files/TransferResult.h"
#include "app/features/lighting/UserLightList.h"
#include "app/store/ConfigDatabase.h"

namespace vekora {

class LightTransfer {
public:
    LightTransfer(ConfigDatabase& db, FileChooser& chooser, UserLightList& lights,
                  TextLookup text = CurrentLanguageTexts(), TickSource ticks = SystemTickCount);

    // With a user light selected, asks for a folder and writes "<name>-<tick>.xml" with its
    // coloured keys, never replacing a file or following a link there. Returns the file
    // written, or why there is none: nothing selected, cancelled, or the write failed.
    TransferResult<std::filesystem::path> Export();

    // Asks for a file and imports it.
    TransferResult<int> Import();
    // Export and Import belong to the user-light list, which refuses every action on models 7
    // and 8 in profile 5: the application core checks that before it calls them.

    // Creates a new user light named as in the file with its colours, as one change (a light
    // never appears without its colours), and appends it to the user-light list. Returns the
    // new id, or why there is none: the file is missing, too large, not well-formed, not a
    // light file, or the store refused it. Colours of key codes that name no key are skipped.
    TransferResult<int> ImportFile(const std::filesystem::path& path);

private:
    ConfigDatabase& db_;
    FileChooser& chooser_;
    UserLightList& lights_;
    TextLookup text_;
    TickSource ticks_;
};

}  // namespace vekora
