// The file chooser through the desktop portal, against a fake portal on a private bus, and the
// fallback to the next backend when the portal cannot help.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/platform/files/FallbackFileDialogs.h"
#include "app/platform/files/PortalFileDialogs.h"
#include "app/platform/files/ScriptedFileDialogs.h"
#include "tests/e2e/services/FakePortal.h"
#include "tests/e2e/services/PrivateBus.h"
#include "tests/e2e/services/Pump.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;
using testing::FakePortal;
using testing::PrivateBus;
using testing::PumpAll;
using testing::PumpFor;

// Each test gets its own private dbus-daemon and temporary folder. `portal` stays empty unless a
// test creates a FakePortal on that bus, and AskAndWait pumps the portal only when it exists.
class PortalFileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips the test, or fails it under CI=true, before any bus is started.
        VEKORA_REQUIRE_PROGRAM("dbus-daemon");
        // While bus_ lives, DBUS_SESSION_BUS_ADDRESS names the private daemon instead of the
        // developer's session bus.
        bus_ = std::make_unique<PrivateBus>();
        char pattern[] = "/tmp/vekora-portal.XXXXXX";
        folder = ::mkdtemp(pattern);
        // The name holds a space, so portal answers carry it as %20 in the file URI, and the tests
        // expect it back decoded as this path.
        file = folder / "My profile-1.xml";
        // The file must really exist, because a chosen path that is missing is reported as Failed
        // (see AChoiceThatDoesNotExistIsAFailureNotAChoice).
        std::ofstream(file) << "<profile/>";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Asks once and then pumps the extra sources, the dialogs and the portal (if any) on this
    // thread until the callback has run. After a 5 s timeout it returns a default-constructed
    // result, so the caller's checks report what went wrong.
    FileDialogResult AskAndWait(FileDialogs& dialogs, const FileDialogRequest& request,
                                std::vector<EventSource*> also = {}) {
        FileDialogResult result;
        bool done = false;
        // Ask must accept the request; a refused request would leave `done` false until the
        // timeout.
        EXPECT_TRUE(dialogs.Ask(request, [&](const FileDialogResult& r) {
            result = r;
            done = true;
        }));
        also.push_back(&dialogs);
        // The fake portal only answers when it is dispatched, so without it in the list the wait
        // would always time out.
        if (portal) {
            also.push_back(portal.get());
        }
        EXPECT_TRUE(PumpAll(
            also, [&] { return done; }, 5000));
        return result;
    }

    // The request the profile import makes: one filter, plus a parent window string that the
    // portal receives unchanged (checked in the first test).
    static FileDialogRequest Import() {
        FileDialogRequest request;
        request.kind = FileDialogKind::OpenFile;
        request.title = "Import Profile";
        request.filterName = "Custom Key (*.xml)";
        request.pattern = "*.xml";
        request.parentWindow = "x11:3a00007";
        return request;
    }

    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<FakePortal> portal;
    fs::path folder;
    fs::path file;
};

TEST_F(PortalFileDialogsTest, OpenFileReturnsTheChosenFileWithTheFilterOffered) {
    portal = std::make_unique<FakePortal>();
    // Status 0 with a URI, and the %20 must be decoded to the space in `file`.
    portal->AnswerWith(0, "file://" + folder.string() + "/My%20profile-1.xml");
    PortalFileDialogs dialogs;
    const FileDialogResult result = AskAndWait(dialogs, Import());
    EXPECT_EQ(result.outcome, FileDialogOutcome::Chosen) << result.error;
    EXPECT_EQ(result.path, file);
    // Exactly one portal call, whose options are checked below.
    ASSERT_EQ(portal->Calls().size(), 1u);
    const auto& call = portal->Calls()[0];
    EXPECT_EQ(call.title, "Import Profile");
    EXPECT_EQ(call.parentWindow, "x11:3a00007");
    EXPECT_FALSE(call.directory);
    EXPECT_TRUE(call.modal);
    // An open request sends its single filter and also names it as the current filter.
    EXPECT_EQ(call.filters,
              (std::vector<std::pair<std::string, std::string>>{{"Custom Key (*.xml)", "*.xml"}}));
    EXPECT_EQ(call.currentFilter, "Custom Key (*.xml)");
    // Not busy after the answer, so another Ask would be accepted.
    EXPECT_FALSE(dialogs.Busy());
}

TEST_F(PortalFileDialogsTest, CancellingIsReportedAsCancelled) {
    portal = std::make_unique<FakePortal>();
    // Status 1 comes back as Cancelled.
    portal->AnswerWith(1);
    PortalFileDialogs dialogs;
    EXPECT_EQ(AskAndWait(dialogs, Import()).outcome, FileDialogOutcome::Cancelled);
    // The next request works as well.
    portal->AnswerWith(0, "file://" + folder.string() + "/My%20profile-1.xml");
    // After a cancel, a new request must get its own answer and not be stuck behind the old one.
    EXPECT_EQ(AskAndWait(dialogs, Import()).outcome, FileDialogOutcome::Chosen);
}

TEST_F(PortalFileDialogsTest, AFolderIsAskedForWithTheDirectoryOption) {
    portal = std::make_unique<FakePortal>();
    // A folder URI without a trailing slash must come back equal to `folder` itself.
    portal->AnswerWith(0, "file://" + folder.string());
    PortalFileDialogs dialogs;
    FileDialogRequest request;
    request.kind = FileDialogKind::ChooseFolder;
    request.title = "Please select a folder";
    const FileDialogResult result = AskAndWait(dialogs, request);
    EXPECT_EQ(result.outcome, FileDialogOutcome::Chosen) << result.error;
    EXPECT_EQ(result.path, folder);
    ASSERT_EQ(portal->Calls().size(), 1u);
    EXPECT_TRUE(portal->Calls()[0].directory);
    // A folder request has no filters to offer.
    EXPECT_TRUE(portal->Calls()[0].filters.empty());
}

TEST_F(PortalFileDialogsTest, AnOldPortalCannotChooseFoldersSoTheRequestMovesOn) {
    // The version 2 fake makes this a request the backend must refuse, leaving the portal
    // uncalled.
    portal = std::make_unique<FakePortal>(/*version=*/2);
    PortalFileDialogs dialogs;
    FileDialogRequest request;
    request.kind = FileDialogKind::ChooseFolder;
    const FileDialogResult result = AskAndWait(dialogs, request);
    EXPECT_EQ(result.outcome, FileDialogOutcome::Failed);
    // `unavailable` is what lets FallbackFileDialogs try its next backend.
    EXPECT_TRUE(result.unavailable);
    EXPECT_TRUE(portal->Calls().empty());  // no file dialog shown in place of a folder dialog
}

TEST_F(PortalFileDialogsTest, AnswersOnAnotherRequestPathAreStillHeard) {
    portal = std::make_unique<FakePortal>();
    // With IgnoreTokens the fake answers on a request path other than the one the client expects;
    // the result must still arrive.
    portal->IgnoreTokens();
    portal->AnswerWith(0, "file://" + folder.string() + "/My%20profile-1.xml");
    PortalFileDialogs dialogs;
    EXPECT_EQ(AskAndWait(dialogs, Import()).path, file);
}

TEST_F(PortalFileDialogsTest, AChoiceThatDoesNotExistIsAFailureNotAChoice) {
    portal = std::make_unique<FakePortal>();
    // gone.xml was never written, so the answer must turn into Failed with the name in the error.
    portal->AnswerWith(0, "file://" + folder.string() + "/gone.xml");
    PortalFileDialogs dialogs;
    const FileDialogResult result = AskAndWait(dialogs, Import());
    EXPECT_EQ(result.outcome, FileDialogOutcome::Failed);
    EXPECT_NE(result.error.find("gone.xml"), std::string::npos) << result.error;
    // Not unavailable: the portal did answer, so a fallback must not ask another backend.
    EXPECT_FALSE(result.unavailable);
}

TEST_F(PortalFileDialogsTest, ClosingTheDialogFromTheProgramCancelsIt) {
    portal = std::make_unique<FakePortal>();
    // Holds the answer so the request stays open until the program closes it.
    portal->HoldAnswers();
    PortalFileDialogs dialogs;
    FileDialogResult result;
    bool done = false;
    ASSERT_TRUE(dialogs.Ask(Import(), [&](const FileDialogResult& r) {
        result = r;
        done = true;
    }));
    // Waits until the portal has seen the call, so CancelOpen acts on an open request.
    ASSERT_TRUE(PumpAll({&dialogs, portal.get()}, [&] { return portal->Calls().size() == 1; }));
    EXPECT_FALSE(dialogs.Ask(Import(), [](const FileDialogResult&) {}));  // one at a time
    // The callback must still run, as Cancelled, and the portal must get exactly one close.
    dialogs.CancelOpen();
    ASSERT_TRUE(PumpAll({&dialogs, portal.get()}, [&] { return done && portal->Closed() == 1; }));
    EXPECT_EQ(result.outcome, FileDialogOutcome::Cancelled);
}

TEST_F(PortalFileDialogsTest, WithoutAPortalTheNextBackendAnswers) {
    // No portal on the bus. The next backend is a scripted one standing in for zenity.
    const fs::path script = folder / "answers";
    // One answer line for the scripted backend: the path of the existing file.
    std::ofstream(script) << file.string() << "\n";
    std::vector<std::unique_ptr<FileDialogs>> backends;
    // No FakePortal exists in this test, so the portal backend must hand the request on to the
    // scripted one.
    backends.push_back(std::make_unique<PortalFileDialogs>());
    backends.push_back(std::make_unique<ScriptedFileDialogs>(script));
    FallbackFileDialogs dialogs(std::move(backends));
    // The name lists the backends in order, joined with ", ".
    EXPECT_EQ(dialogs.Name(), "portal, script");
    const FileDialogResult result = AskAndWait(dialogs, Import());
    EXPECT_EQ(result.outcome, FileDialogOutcome::Chosen) << result.error;
    EXPECT_EQ(result.path, file);
    EXPECT_FALSE(result.unavailable);
}

TEST_F(PortalFileDialogsTest, APortalThatCannotShowTheDialogHandsItOn) {
    portal = std::make_unique<FakePortal>();
    // The test expects status 2 to be handed on: the portal is called once, and the scripted
    // backend then answers "cancel".
    portal->AnswerWith(2);
    const fs::path script = folder / "answers";
    std::ofstream(script) << "cancel\n";
    std::vector<std::unique_ptr<FileDialogs>> backends;
    backends.push_back(std::make_unique<PortalFileDialogs>());
    backends.push_back(std::make_unique<ScriptedFileDialogs>(script));
    FallbackFileDialogs dialogs(std::move(backends));
    EXPECT_EQ(AskAndWait(dialogs, Import()).outcome, FileDialogOutcome::Cancelled);
    EXPECT_EQ(portal->Calls().size(), 1u);
    // An empty script shows the scripted backend consumed its line, so the Cancelled came from it.
    EXPECT_TRUE(fs::is_empty(script));  // the scripted backend took its answer
}

TEST_F(PortalFileDialogsTest, WhenNoBackendCanHelpTheMessageNamesThePackage) {
    std::vector<std::unique_ptr<FileDialogs>> backends;
    // Only the portal backend, and no portal on the bus: nothing can answer, so the error must be
    // NoFileChooserMessage, which quotes "zenity".
    backends.push_back(std::make_unique<PortalFileDialogs>());
    FallbackFileDialogs dialogs(std::move(backends));
    const FileDialogResult result = AskAndWait(dialogs, Import());
    EXPECT_EQ(result.outcome, FileDialogOutcome::Failed);
    EXPECT_EQ(result.error, NoFileChooserMessage());
    EXPECT_NE(result.error.find("\"zenity\""), std::string::npos);
}

}  // namespace
}  // namespace vekora
