/*
 * Moves one profile's key assignments between the store and profile files. Export checks the
 * current profile, asks for a folder, loads the assignments, builds the XML and writes a uniquely
 * named file titled with the profile's localised name. ImportFile reads and parses, stores all
 * accepted items in one call, and only afterwards writes the file's profile as the model's
 * setting, when the model offers it. The result carries loaded and skipped counts beside the
 * status, so a caller can reload after a partial outcome.
 */
#include "app/features/files/ProfileTransfer.h"

#include <vector>

#include "app/features/files/ImportFileReader.h"
#include "app/features/files/ProfileFile.h"
#include "app/store/Settings.h"

namespace vekora {

ProfileTransfer::ProfileTransfer(DeviceModel model, int profile, ConfigDatabase& db,
                                 FileChooser& chooser, TextLookup text, TickSource ticks)
    : model_(model),
      profile_(profile),
      db_(db),
      chooser_(chooser),
      text_(std::move(text)),
      ticks_(std::move(ticks)) {}

TransferResult<std::filesystem::path> ProfileTransfer::Export() {
    using Result = TransferResult<std::filesystem::path>;
    // profile_ is fixed at construction; an out-of-range value refuses before any dialog.
    if (!IsValidProfile(profile_)) {
        return Result::Failed(TransferStatus::Refused, "there is no current profile");
    }
    const auto folder = chooser_.ChooseFolder(text_(kChooseProfileFolderTextId));
    if (!folder || folder->empty()) {
        return Result::Failed(TransferStatus::Cancelled, "no folder was chosen");
    }
    const int profile = profile_;
    // Titles are consecutive text ids from "Profile A": profile 3 gives 31 + 2 = 33. The same
    // title becomes the file name and the document's name attribute.
    const std::wstring name = text_(kProfileTitleFirstTextId + profile - 1);
    std::vector<KeyAssignment> assignments;
    const StoreValue<int> loaded = db_.LoadKeyAssignments(profile, assignments);
    if (!loaded.ok()) {
        // An export of what could not be read would be an empty profile that looks complete.
        return Result::Failed(TransferStatus::NotWritten, loaded.reason());
    }
    const xml::XmlWriter document = BuildProfileDocument(name, profile, assignments);
    if (document.HasError()) {
        return Result::Failed(TransferStatus::NotWritten, "the profile cannot be written as XML");
    }
    const auto written = WriteExportFile(*folder, name, ticks_(), document.ToString());
    if (!written.ok()) {
        return Result::Failed(TransferStatus::NotWritten, written.reason());
    }
    return written.value();
}

ProfileImportResult ProfileTransfer::Import() {
    const auto path = chooser_.ChooseFile(L"Custom Key (*.xml)", L"*.xml");
    if (!path) {
        ProfileImportResult cancelled;
        cancelled.status = TransferStatus::Cancelled;
        cancelled.reason = "no file was chosen";
        return cancelled;
    }
    return ImportFile(*path);
}

ProfileImportResult ProfileTransfer::ImportFile(const std::filesystem::path& path) {
    ProfileImportResult result;
    // Every failure goes through fail, which zeroes itemsStored and returns a copy of result, so
    // loaded and itemsSkipped set before the failure survive in it.
    const auto fail = [&result](TransferStatus status, std::string reason) {
        result.itemsStored = 0;
        result.status = status;
        result.reason = std::move(reason);
        return result;
    };
    const ImportFileBytes file = ReadImportFile(path);
    if (file.status != TransferStatus::Ok) {
        return fail(file.status, file.reason);
    }
    const std::optional<ProfileFileContents> contents = ParseProfileFile(file.bytes);
    if (!contents) {
        return fail(TransferStatus::NotWellFormed, NotWellFormedReason(path));
    }
    // From here the document was well-formed, so the caller sets the model up again whatever
    // follows.
    result.loaded = true;
    result.itemsSkipped = contents->skippedKeys;

    // All items in one transaction: a full disk or a killed process leaves none of them.
    if (!contents->items.empty()) {
        const StoreValue<int> stored = db_.SaveKeyAssignments(contents->items);
        if (!stored.ok()) {
            return fail(TransferStatus::NotStored, stored.reason());
        }
        // itemsStored takes the count the store returns.
        result.itemsStored = stored.value();
    }
    // The profile changes only once its key assignments are safely stored.
    if (contents->profile && ModelOffersProfile(model_, *contents->profile)) {
        // A failure here leaves the stored assignments in place and returns NotStored;
        // result.profile stays empty.
        const StoreResult written = WriteProfileSetting(model_, *contents->profile);
        if (!written.ok()) {
            result.status = TransferStatus::NotStored;
            result.reason = "the key assignments were stored, but the current profile was not: " +
                            written.reason();
            return result;
        }
        result.profile = contents->profile;
    }
    // An Ok import with nothing applied becomes WrongKind, e.g. a file with no usable items naming
    // a profile the model does not offer; a file with stored items but no profile stays Ok.
    if (!result.profile && result.itemsStored == 0) {
        result.status = TransferStatus::WrongKind;
        result.reason = "\"" + path.string() + "\" holds no profile for this keyboard";
    }
    return result;
}

}  // namespace vekora
