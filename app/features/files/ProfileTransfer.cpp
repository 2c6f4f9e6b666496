#include "app/features/files/ProfileTransfer.h"

#include <vector>

#include "app/features/files/ProfileFile.h"
#include "app/store/Settings.h"
#include "app/xml/XmlReader.h"

namespace vekora {

ProfileTransfer::ProfileTransfer(DeviceModel model, int profile, ConfigDatabase& db,
                                 FileChooser& chooser, TextLookup text, TickSource ticks)
    : model_(model),
      profile_(profile),
      db_(db),
      chooser_(chooser),
      text_(std::move(text)),
      ticks_(std::move(ticks)) {}

std::optional<std::filesystem::path> ProfileTransfer::Export() {
    if (!IsValidProfile(profile_)) {
        return std::nullopt;
    }
    const auto folder = chooser_.ChooseFolder(text_(kChooseProfileFolderTextId));
    if (!folder || folder->empty()) {
        return std::nullopt;
    }
    const int profile = profile_;
    const std::wstring name = text_(kProfileTitleFirstTextId + profile - 1);
    std::vector<KeyAssignment> assignments;
    db_.LoadKeyAssignments(profile, assignments);
    const xml::XmlWriter document = BuildProfileDocument(name, profile, assignments);
    if (document.HasError()) {
        return std::nullopt;
    }
    const std::filesystem::path path = ExportFilePath(*folder, name, ticks_());
    if (!document.Save(path)) {
        return std::nullopt;
    }
    return path;
}

ProfileImportResult ProfileTransfer::Import() {
    const auto path = chooser_.ChooseFile(L"Custom Key (*.xml)", L"*.xml");
    if (!path) {
        return {};
    }
    return ImportFile(*path);
}

ProfileImportResult ProfileTransfer::ImportFile(const std::filesystem::path& path) {
    ProfileImportResult result;
    std::string bytes;
    if (xml::ReadXmlFileBytes(path, bytes) != xml::XmlLoadStatus::Ok) {
        return result;
    }
    const std::optional<ProfileFileContents> contents = ParseProfileFile(bytes);
    if (!contents) {
        return result;
    }
    result.loaded = true;
    if (contents->profile && ModelOffersProfile(model_, *contents->profile)) {
        result.profile = contents->profile;
        WriteProfileSetting(model_, *contents->profile);
    }
    for (const KeyAssignment& item : contents->items) {
        db_.SaveKeyAssignment(item);
        ++result.itemsStored;
    }
    return result;
}

}  // namespace vekora
