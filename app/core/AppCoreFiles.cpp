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

TransferResult<fs::path> AppCore::ExportProfile(const fs::path& folder) {
    ChosenPath chooser(folder);
    ProfileTransfer transfer(state_.model, state_.profile, db_, chooser, options_.text);
    return transfer.Export();
}

ProfileImport AppCore::ImportProfile(const fs::path& file) {
    FlowLock lock(*this);
    ChosenPath chooser(file);
    ProfileTransfer transfer(state_.model, state_.profile, db_, chooser, options_.text);
    ProfileImportResult result = transfer.ImportFile(file);
    if (result.profile) {
        // The transfer wrote the settings file itself; the flows read the profile through
        // their own settings, which are told too.
        if (const StoreResult kept = parts_->settings().Store(state_.model, *result.profile);
            !kept.ok() && result.status == TransferStatus::Ok) {
            result.status = TransferStatus::NotStored;
            result.reason = "the key assignments were stored, but the current profile was not: " +
                            kept.reason();
        }
    }
    ProfileImport out{result.loaded,
                      result.profile,
                      result.itemsStored,
                      result.itemsSkipped,
                      result.status,
                      result.reason,
                      {}};
    if (result.status == TransferStatus::NotStored && result.itemsStored == 0) {
        // Nothing of the file was stored: the keyboard keeps what it has, as the store does.
        out.outcome = NotSaved(StoreResult::Failure(StoreError::Io, result.reason));
        return out;
    }
    if (result.loaded &&
        (result.status == TransferStatus::Ok || result.status == TransferStatus::NotStored)) {
        // The model is applied again: the (possibly new) current profile is loaded and sent,
        // so the keyboard gets the assignments the store now holds.
        parts_->sync.TakeStoreFailure();
        ApplyModelWithUploads();
        out.outcome = WithFlowWrites(Sent({}));
        if (result.status == TransferStatus::NotStored && out.outcome.done()) {
            // The assignments were stored, the current profile was not.
            out.outcome = NotSaved(StoreResult::Failure(StoreError::Io, result.reason));
        }
        return out;
    }
    out.outcome = Outcome::Invalid();
    return out;
}

TransferResult<fs::path> AppCore::ExportUserLight(int index, const fs::path& folder) {
    using Result = TransferResult<fs::path>;
    if (RefuseLightingEdit()) {
        return Result::Failed(TransferStatus::Refused,
                              "user lights cannot be changed in this profile");
    }
    if (index < 0 || index >= static_cast<int>(parts_->lights.Items().size())) {
        return Result::Failed(TransferStatus::Refused, "there is no such user light");
    }
    parts_->lights.Select(index);
    PublishUserLights();
    ChosenPath chooser(folder);
    LightTransfer transfer(db_, chooser, parts_->lights, options_.text);
    return transfer.Export();
}

TransferResult<int> AppCore::ImportUserLight(const fs::path& file) {
    if (RefuseLightingEdit()) {
        return TransferResult<int>::Failed(TransferStatus::Refused,
                                           "user lights cannot be changed in this profile");
    }
    ChosenPath chooser(file);
    LightTransfer transfer(db_, chooser, parts_->lights, options_.text);
    const TransferResult<int> id = transfer.ImportFile(file);
    if (id.ok()) {
        PublishUserLights();
    } else if (id.status() == TransferStatus::NotStored) {
        view_.ShowMessage(kNotSavedTextId);
    }
    return id;
}

}  // namespace vekora
