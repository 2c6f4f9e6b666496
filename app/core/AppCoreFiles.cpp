// The application core's profile and light files. The window asks for the folder or file
// with its dialogs (on its own thread) and hands the answer over; vekora-ctl takes it from the
// command line.
#include "app/core/AppCore.h"
#include "app/core/AppCoreParts.h"
#include "app/features/files/FileChooser.h"
#include "app/features/files/LightTransfer.h"
#include "app/features/files/ProfileTransfer.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

// The answer the user already gave to a file dialog.
class ChosenPath : public FileChooser {
public:
    explicit ChosenPath(fs::path path) : path_(std::move(path)) {}
    std::optional<fs::path> ChooseFolder(const std::wstring&) override { return path_; }
    std::optional<fs::path> ChooseFile(const std::wstring&, const std::wstring&) override {
        return path_;
    }

private:
    fs::path path_;
};

}  // namespace

std::optional<fs::path> AppCore::ExportProfile(const fs::path& folder) {
    ChosenPath chooser(folder);
    ProfileTransfer transfer(state_.model, state_.profile, db_, chooser, options_.text);
    return transfer.Export();
}

ProfileImport AppCore::ImportProfile(const fs::path& file) {
    FlowLock lock(*this);
    ChosenPath chooser(file);
    ProfileTransfer transfer(state_.model, state_.profile, db_, chooser, options_.text);
    const ProfileImportResult result = transfer.ImportFile(file);
    if (result.profile) {
        parts_->settings().Store(state_.model, *result.profile);
    }
    if (result.loaded) {
        // The model is applied again: the (possibly new) current profile is loaded and sent.
        ApplyModelWithUploads();
    }
    return ProfileImport{result.loaded, result.profile, result.itemsStored};
}

std::optional<fs::path> AppCore::ExportUserLight(int index, const fs::path& folder) {
    if (RefuseLightingEdit()) {
        return std::nullopt;
    }
    if (index < 0 || index >= static_cast<int>(parts_->lights.Items().size())) {
        return std::nullopt;
    }
    parts_->lights.Select(index);
    PublishUserLights();
    ChosenPath chooser(folder);
    LightTransfer transfer(db_, chooser, parts_->lights, options_.text);
    return transfer.Export();
}

std::optional<int> AppCore::ImportUserLight(const fs::path& file) {
    if (RefuseLightingEdit()) {
        return std::nullopt;
    }
    ChosenPath chooser(file);
    LightTransfer transfer(db_, chooser, parts_->lights, options_.text);
    const auto id = transfer.ImportFile(file);
    if (id) {
        PublishUserLights();
    }
    return id;
}

}  // namespace vekora
