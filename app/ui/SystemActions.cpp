/*
 * Carries out the system menu entries, the user guide button and the maker links for the main
 * window. File choices go through WindowServices' file dialog, which answers with a callback. The
 * chosen path is then handed to the core's thread with PageHost::Post, and the result comes back
 * to the UI thread through ToUi, where it is shown as an error or info box. Both resets use
 * PostChange, Reset All only after the question dialog is answered.
 */
#include "app/ui/SystemActions.h"

#include <cstdio>

#include "app/core/AppCore.h"
#include "app/features/text/LocalText.h"
#include "app/features/text/TextIds.h"
#include "app/store/Utf8.h"
#include "app/ui/WindowServices.h"
#include "app/ui/dialogs/ResetMsgBoxDlg.h"
#include "vkui/core/MDialog.h"
#include "vkui/platform/Platform.h"

namespace vekora {

namespace {
// Text ids: the Reset All question, then the import and export titles, which also prefix their
// result messages.
constexpr int kResetAllQuestionTextId = 621;
constexpr int kImportProfileTextId = 26;
constexpr int kExportProfileTextId = 27;
}  // namespace

void SystemActions::OnSystemMenu(unsigned entry) {
    switch (entry) {
        case kImportProfile:
            ImportProfile();
            break;
        case kExportProfile:
            ExportProfile();
            break;
        case kResetCurrent:
            // At once, without asking: the profile's own settings only.
            host_.PostChange([](AppCore& core) { return core.ResetCurrentProfile(); });
            break;
        case kResetAll:
            ResetAll();
            break;
        // Ids other than the four entry constants are ignored.
        default:
            break;
    }
}

void SystemActions::ResetAll() {
    ResetMsgBoxDlg ask(GetLocalText(kResetAllQuestionTextId), host_.State().language);
    // When Ask returns false, nothing is posted to the core.
    if (!ask.Ask(host_.Dialog().GetSafeHwnd()))
        return;
    host_.PostChange([](AppCore& core) { return core.ResetAllProfiles(); });
}

std::string SystemActions::ParentWindow() const {
    // 32 bytes hold "x11:", up to 16 hex digits and the terminator (21 in all), so any 64-bit
    // handle fits.
    char id[32];
    std::snprintf(id, sizeof id, "x11:%llx",
                  static_cast<unsigned long long>(
                      VKUI::Platform::Get().NativeHandle(host_.Dialog().GetSafeHwnd())));
    return id;
}

void SystemActions::ImportProfile() {
    FileDialogRequest request;
    request.kind = FileDialogKind::OpenFile;
    request.title = WideToUtf8(GetLocalText(kImportProfileTextId));
    request.filterName = "Custom Key (*.xml)";
    request.pattern = "*.xml";
    request.parentWindow = ParentWindow();
    // The callbacks run after ImportProfile has returned, and they reach the window only through
    // this PageHost reference.
    PageHost& host = host_;
    services_.Files().Ask(request, [&host](const FileDialogResult& result) {
        if (result.outcome == FileDialogOutcome::Failed) {
            host.ShowError(Utf8ToWide(result.error));
            return;
        }
        // Any outcome other than Failed or Chosen ends without a message.
        if (result.outcome != FileDialogOutcome::Chosen)
            return;
        // The path is captured by value into the core's task, so nothing refers to result once
        // this callback returns.
        const std::filesystem::path file = result.path;
        host.Post([&host, file](AppCore& core) {
            const ProfileImport imported = core.ImportProfile(file);
            // The import result and the path are copied again into the UI task. Only a failed load
            // is reported, as the import title, the file's name and a cross mark.
            host.ToUi([&host, imported, file] {
                if (!imported.loaded)
                    host.ShowError(GetLocalText(kImportProfileTextId) + L": " +
                                   Utf8ToWide(file.filename().string()) + L" ✗");
            });
        });
    });
}

void SystemActions::ExportProfile() {
    FileDialogRequest request;
    request.kind = FileDialogKind::ChooseFolder;
    request.title = WideToUtf8(GetLocalText(kChooseProfileFolderTextId));
    request.parentWindow = ParentWindow();
    PageHost& host = host_;
    services_.Files().Ask(request, [&host](const FileDialogResult& result) {
        if (result.outcome == FileDialogOutcome::Failed) {
            host.ShowError(Utf8ToWide(result.error));
            return;
        }
        if (result.outcome != FileDialogOutcome::Chosen)
            return;
        const std::filesystem::path folder = result.path;
        host.Post([&host, folder](AppCore& core) {
            // An empty optional means nothing was written. Both cases end in an info box, and on
            // success the box names the written file.
            const std::optional<std::filesystem::path> written = core.ExportProfile(folder);
            host.ToUi([&host, written] {
                if (written)
                    host.ShowInfo(GetLocalText(kExportProfileTextId) + L": " +
                                  Utf8ToWide(written->filename().string()));
                else
                    host.ShowInfo(GetLocalText(kNotSavedTextId));
            });
        });
    });
}

void SystemActions::OpenUserGuide() {
    // Models with no user guide file give no action and no message.
    if (const auto guide = UserGuideFile(host_.State().model))
        Open(guide->string());
}

void SystemActions::OpenMakerLink(MakerLink link) {
    Open(MakerAddress(link));
}

// The user guide path and the maker addresses both end here. The opener answers through its
// callback, and only failures are shown.
void SystemActions::Open(const std::string& target) {
    PageHost& host = host_;
    services_.Opener().Open(target, [&host](const OpenResult& result) {
        if (!result.ok)
            host.ShowError(Utf8ToWide(result.error));
    });
}

}  // namespace vekora
