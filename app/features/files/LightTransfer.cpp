/*
 * Moves a user light between the store and light files. Export goes from the selection to a folder
 * dialog, the stored colours, the XML document and a uniquely named file. Import goes from a file
 * dialog to ImportFile, which reads, parses and checks the kind, then adds the light with its
 * colours to the store and only then to the shown list. Each failing step returns at once with a
 * status and reason, so later steps never run on a partial result.
 */
#include "app/features/files/LightTransfer.h"

#include <vector>

#include "app/features/files/ImportFileReader.h"
#include "app/features/files/LightFile.h"

namespace vekora {

LightTransfer::LightTransfer(ConfigDatabase& db, FileChooser& chooser, UserLightList& lights,
                             TextLookup text, TickSource ticks)
    : db_(db),
      chooser_(chooser),
      lights_(lights),
      text_(std::move(text)),
      ticks_(std::move(ticks)) {}

TransferResult<std::filesystem::path> LightTransfer::Export() {
    using Result = TransferResult<std::filesystem::path>;
    // Checked before the dialog, so no folder is asked for when there is nothing to export.
    const auto light = lights_.Selected();
    if (!light) {
        return Result::Failed(TransferStatus::Refused, "no user light is selected");
    }
    const auto folder = chooser_.ChooseFolder(text_(kUserLightsTextId));
    // An empty path counts as a cancelled dialog.
    if (!folder || folder->empty()) {
        return Result::Failed(TransferStatus::Cancelled, "no folder was chosen");
    }
    std::vector<KeyColour> colours;
    // A read error stops the export rather than writing a file with missing colours.
    const StoreValue<int> loaded = db_.LoadKeyColours(light->lightId, colours);
    if (!loaded.ok()) {
        return Result::Failed(TransferStatus::NotWritten, loaded.reason());
    }
    const xml::XmlWriter document = BuildLightDocument(light->name, colours);
    if (document.HasError()) {
        return Result::Failed(TransferStatus::NotWritten,
                              "the user light cannot be written as XML");
    }
    // The tick is taken only now; the light's name is made file-safe inside WriteExportFile.
    const auto written = WriteExportFile(*folder, light->name, ticks_(), document.ToString());
    if (!written.ok()) {
        return Result::Failed(TransferStatus::NotWritten, written.reason());
    }
    return written.value();
}

TransferResult<int> LightTransfer::Import() {
    const auto path = chooser_.ChooseFile(L"User Light(*.xml)", L"*.xml");
    if (!path) {
        return TransferResult<int>::Failed(TransferStatus::Cancelled, "no file was chosen");
    }
    return ImportFile(*path);
}

TransferResult<int> LightTransfer::ImportFile(const std::filesystem::path& path) {
    using Result = TransferResult<int>;
    const ImportFileBytes file = ReadImportFile(path);
    if (file.status != TransferStatus::Ok) {
        return Result::Failed(file.status, file.reason);
    }
    const std::optional<LightFileContents> contents = ParseLightFile(file.bytes);
    if (!contents) {
        return Result::Failed(TransferStatus::NotWellFormed, NotWellFormedReason(path));
    }
    // Well-formed XML lacking profile/profileinfo is reported as the wrong kind instead of stored
    // as an empty light.
    if (!contents->isLightFile) {
        return Result::Failed(TransferStatus::WrongKind,
                              "\"" + path.string() + "\" is not a light file");
    }
    // Parsed colours become store rows; a light file whose items were all dropped still creates a
    // light, with no colours.
    std::vector<KeyColour> rows;
    rows.reserve(contents->colours.size());
    for (const LightFileColour& c : contents->colours) {
        KeyColour row{};
        row.key_code = c.keyCode;
        row.key_rgb = c.rgb;
        rows.push_back(row);
    }
    const StoreValue<int> id = db_.AddUserLightWithColours(contents->name, rows);
    // A non-positive id is treated as a failure even when the store reports ok.
    if (!id.ok() || id.value() <= 0) {
        return Result::Failed(TransferStatus::NotStored, id.reason());
    }
    // The list changes only after the store accepted the light, so it never shows a light that is
    // not stored.
    lights_.Append(db_, id.value(), contents->name);
    return id.value();
}

}  // namespace vekora
