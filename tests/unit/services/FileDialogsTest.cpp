// File dialogs without a desktop: zenity and kdialog as fake programs that record their
// arguments, the scripted backend the end-to-end tests use, and the blocking adapter for the
// import and export actions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/platform/files/BlockingFileChooser.h"
#include "app/platform/files/FileUri.h"
#include "app/platform/files/ProcessFileDialogs.h"
#include "app/platform/files/ScriptedFileDialogs.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

// Reads the whole file into a string; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets a fresh temporary folder holding a profile whose name contains a space and a
// dash, plus an executable script named zenity that FAKE_DIALOG_ARGS and FAKE_DIALOG_ANSWER steer.
class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/vekora-files.XXXXXX";
        folder = ::mkdtemp(pattern);
        file = folder / "Profile A-12.xml";
        std::ofstream(file) << "<profile/>";
        // A stand-in for zenity: records its arguments, one per line, and answers as told.
        tool = folder / "zenity";
        // The answer cancel exits 1, broken writes a message to standard error and exits 255, and
        // any other answer is printed as the chosen path.
        std::ofstream(tool) << "#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" > \"$FAKE_DIALOG_ARGS\"\n"
                               "case \"$FAKE_DIALOG_ANSWER\" in\n"
                               "  cancel) exit 1 ;;\n"
                               "  broken) echo 'cannot open display' >&2; exit 255 ;;\n"
                               "  *) printf '%s\\n' \"$FAKE_DIALOG_ANSWER\" ;;\n"
                               "esac\n";
        ::chmod(tool.c_str(), 0755);
        ::setenv("FAKE_DIALOG_ARGS", (folder / "args").c_str(), 1);
    }
    // Both variables are removed so that a value set by one test cannot reach the next; remove_all
    // also deletes the script and the args file.
    void TearDown() override {
        ::unsetenv("FAKE_DIALOG_ANSWER");
        ::unsetenv("FAKE_DIALOG_ARGS");
        fs::remove_all(folder);
    }

    // Checks the asynchronous contract: Ask must accept the request and must not call back at
    // once, and the answer must arrive while pumping; if it never does, the default result is
    // returned.
    FileDialogResult AskAndWait(FileDialogs& dialogs, const FileDialogRequest& request) {
        FileDialogResult result;
        bool done = false;
        EXPECT_TRUE(dialogs.Ask(request, [&](const FileDialogResult& r) {
            result = r;
            done = true;
        }));
        EXPECT_FALSE(done) << "answers come from Dispatch(), never from Ask()";
        EXPECT_TRUE(PumpUntil(
            dialogs, [&] { return done; }, 5000));
        return result;
    }

    // Gives the arguments the script wrote on its last run, one per element, since each run
    // overwrites the file.
    std::vector<std::string> RecordedArguments() {
        std::vector<std::string> args;
        std::istringstream in(ReadAll(folder / "args"));
        std::string line;
        while (std::getline(in, line)) {
            args.push_back(line);
        }
        return args;
    }

    // The import request opens a single file, filtered to *.xml under the label User Light(*.xml).
    static FileDialogRequest Import() {
        FileDialogRequest request;
        request.kind = FileDialogKind::OpenFile;
        request.filterName = "User Light(*.xml)";
        request.pattern = "*.xml";
        return request;
    }

    fs::path folder;
    fs::path file;
    fs::path tool;
};

TEST_F(FileDialogsTest, ZenityReturnsTheChosenFileAndGetsTheFilterAsOneArgument) {
    ::setenv("FAKE_DIALOG_ANSWER", file.c_str(), 1);
    ProcessFileDialogs dialogs(ProcessFileDialogs::Tool::Zenity, tool);
    FileDialogRequest request = Import();
    request.title = "Import; $(rm -rf ~) \"light\"";  // plain text, never a command
    const FileDialogResult result = AskAndWait(dialogs, request);
    EXPECT_EQ(result.outcome, FileDialogOutcome::Chosen) << result.error;
    EXPECT_EQ(result.path, file);
    // The order matters: selection, modal, then the title with its shell syntax unexpanded, then
    // the filter as one argument joined as label, " | ", pattern.
    EXPECT_EQ(RecordedArguments(),
              (std::vector<std::string>{"--file-selection", "--modal",
                                        "--title=Import; $(rm -rf ~) \"light\"",
                                        "--file-filter=User Light(*.xml) | *.xml"}));
}

TEST_F(FileDialogsTest, ZenityFolderChoiceCancellationAndFailure) {
    ProcessFileDialogs dialogs(ProcessFileDialogs::Tool::Zenity, tool);
    FileDialogRequest folderRequest;
    folderRequest.kind = FileDialogKind::ChooseFolder;
    folderRequest.title = "Please select a folder";

    ::setenv("FAKE_DIALOG_ANSWER", folder.c_str(), 1);
    FileDialogResult result = AskAndWait(dialogs, folderRequest);
    EXPECT_EQ(result.outcome, FileDialogOutcome::Chosen) << result.error;
    EXPECT_EQ(result.path, folder);
    // A folder request adds --directory and sends no filter, because folderRequest leaves
    // filterName and pattern empty.
    EXPECT_EQ(RecordedArguments(),
              (std::vector<std::string>{"--file-selection", "--modal", "--directory",
                                        "--title=Please select a folder"}));

    ::setenv("FAKE_DIALOG_ANSWER", "cancel", 1);
    EXPECT_EQ(AskAndWait(dialogs, folderRequest).outcome, FileDialogOutcome::Cancelled);

    ::setenv("FAKE_DIALOG_ANSWER", "broken", 1);
    // broken exits 255 with text on standard error; the result fails without unavailable, and its
    // error joins the tool name with that text minus its trailing newline.
    result = AskAndWait(dialogs, folderRequest);
    EXPECT_EQ(result.outcome, FileDialogOutcome::Failed);
    EXPECT_FALSE(result.unavailable);
    EXPECT_EQ(result.error, "zenity could not show the dialog: cannot open display");

    // A folder request answered with a file is not a folder choice.
    ::setenv("FAKE_DIALOG_ANSWER", file.c_str(), 1);
    EXPECT_EQ(AskAndWait(dialogs, folderRequest).outcome, FileDialogOutcome::Failed);
}

// A program path that does not exist ends as Failed with unavailable set, unlike the broken case
// above, where the program ran and then failed.
TEST_F(FileDialogsTest, AMissingProgramMakesTheRequestUnavailable) {
    ProcessFileDialogs dialogs(ProcessFileDialogs::Tool::Zenity, folder / "not-installed");
    const FileDialogResult result = AskAndWait(dialogs, Import());
    EXPECT_EQ(result.outcome, FileDialogOutcome::Failed);
    EXPECT_TRUE(result.unavailable);
}

// Arguments is checked without running anything: the program path comes first, x11:3a00007 becomes
// --attach 0x3a00007, the start folder /home/u follows the mode flag, and the filter is written as
// pattern|label, the reverse of the zenity order.
TEST_F(FileDialogsTest, KdialogArgumentsNameTheFilterAndTheParentWindow) {
    FileDialogRequest request = Import();
    request.title = "Import";
    request.parentWindow = "x11:3a00007";
    EXPECT_EQ(
        ProcessFileDialogs::Arguments(ProcessFileDialogs::Tool::Kdialog, "/usr/bin/kdialog",
                                      request, "/home/u"),
        (std::vector<std::string>{"/usr/bin/kdialog", "--title", "Import", "--attach", "0x3a00007",
                                  "--getopenfilename", "/home/u", "*.xml|User Light(*.xml)"}));
    // Choosing a folder drops the filter, and clearing parentWindow drops --attach.
    request.kind = FileDialogKind::ChooseFolder;
    request.parentWindow.clear();
    EXPECT_EQ(ProcessFileDialogs::Arguments(ProcessFileDialogs::Tool::Kdialog, "/usr/bin/kdialog",
                                            request, "/home/u"),
              (std::vector<std::string>{"/usr/bin/kdialog", "--title", "Import",
                                        "--getexistingdirectory", "/home/u"}));
}

// The script holds one answer per line: an existing path is chosen, cancel cancels, "fail "
// followed by text fails with that text, and a path that does not exist fails.
TEST_F(FileDialogsTest, TheScriptAnswersInOrderAndLogsEachRequest) {
    const fs::path script = folder / "answers";
    const fs::path log = folder / "log";
    std::ofstream(script) << file.string() << "\ncancel\nfail the disk is gone\n"
                          << (folder / "missing.xml").string() << "\n";
    ScriptedFileDialogs dialogs(script, log);
    FileDialogResult result = AskAndWait(dialogs, Import());
    EXPECT_EQ(result.outcome, FileDialogOutcome::Chosen);
    EXPECT_EQ(result.path, file);
    EXPECT_EQ(AskAndWait(dialogs, Import()).outcome, FileDialogOutcome::Cancelled);
    result = AskAndWait(dialogs, Import());
    EXPECT_EQ(result.outcome, FileDialogOutcome::Failed);
    EXPECT_EQ(result.error, "the disk is gone");
    EXPECT_EQ(AskAndWait(dialogs, Import()).outcome, FileDialogOutcome::Failed);  // missing file
    result = AskAndWait(dialogs, Import());                                       // nothing left
    EXPECT_EQ(result.outcome, FileDialogOutcome::Failed);
    EXPECT_NE(result.error.find("no scripted answer"), std::string::npos);

    // Answers appended later are taken too.
    std::ofstream(script, std::ios::app) << folder.string() << "\n";
    FileDialogRequest folderRequest;
    folderRequest.kind = FileDialogKind::ChooseFolder;
    folderRequest.title = "Please select a folder";
    EXPECT_EQ(AskAndWait(dialogs, folderRequest).path, folder);

    // Every request adds a log line, including the ones that failed or found no answer: kind,
    // title, filter label and pattern, separated by tabs, for files, but only kind and title for
    // folders; the empty import title leaves two tabs side by side.
    EXPECT_EQ(ReadAll(log),
              "open-file\t\tUser Light(*.xml)\t*.xml\n"
              "open-file\t\tUser Light(*.xml)\t*.xml\n"
              "open-file\t\tUser Light(*.xml)\t*.xml\n"
              "open-file\t\tUser Light(*.xml)\t*.xml\n"
              "open-file\t\tUser Light(*.xml)\t*.xml\n"
              "folder\tPlease select a folder\n");
}

// The chooser waits for the answer and turns it into an optional path: a cancellation gives
// nullopt and reports nothing, while a failure gives nullopt and passes its error text to the
// callback.
TEST_F(FileDialogsTest, TheBlockingChooserGivesTheExportAndImportActionsTheirAnswer) {
    const fs::path script = folder / "answers";
    std::ofstream(script) << folder.string() << "\ncancel\nfail no display\n"
                          << file.string() << "\n";
    ScriptedFileDialogs dialogs(script, folder / "log");
    std::vector<std::string> failures;
    BlockingFileChooser chooser(dialogs, [&](const std::string& m) { failures.push_back(m); });

    // The wide title and filter strings reach the dialogs as narrow text, as the log check at the
    // end shows.
    EXPECT_EQ(chooser.ChooseFolder(L"Please select a folder"), folder);
    EXPECT_EQ(chooser.ChooseFile(L"Custom Key (*.xml)", L"*.xml"), std::nullopt);  // cancelled
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(chooser.ChooseFile(L"Custom Key (*.xml)", L"*.xml"), std::nullopt);  // failed
    EXPECT_EQ(failures, std::vector<std::string>{"no display"});
    EXPECT_EQ(chooser.ChooseFile(L"Custom Key (*.xml)", L"*.xml"), file);
    EXPECT_NE(ReadAll(folder / "log").find("open-file\t\tCustom Key (*.xml)\t*.xml\n"),
              std::string::npos);
}

// PATH is narrowed to the temporary folder so that only the script named zenity there can be
// found; VEKORA_FILE_CHOOSER picks the tool, and a set VEKORA_FILE_CHOOSER_SCRIPT wins even over
// none.
TEST_F(FileDialogsTest, TheEnvironmentChoosesTheBackend) {
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", folder.c_str(), 1);  // our fake zenity only
    ::setenv("VEKORA_FILE_CHOOSER", "zenity", 1);
    auto dialogs = CreateFileDialogs();
    EXPECT_EQ(dialogs->Name(), "zenity");
    ::setenv("FAKE_DIALOG_ANSWER", file.c_str(), 1);
    EXPECT_EQ(AskAndWait(*dialogs, Import()).path, file);

    ::setenv("VEKORA_FILE_CHOOSER", "none", 1);
    dialogs = CreateFileDialogs();
    // With none the backend shows nothing and answers with NoFileChooserMessage().
    const FileDialogResult result = AskAndWait(*dialogs, Import());
    EXPECT_EQ(result.error, NoFileChooserMessage());

    ::setenv("VEKORA_FILE_CHOOSER_SCRIPT", (folder / "answers").c_str(), 1);
    EXPECT_EQ(CreateFileDialogs()->Name(), "script");
    ::unsetenv("VEKORA_FILE_CHOOSER_SCRIPT");
    ::unsetenv("VEKORA_FILE_CHOOSER");
    ::setenv("PATH", savedPath.c_str(), 1);
}

// Only file URIs with an empty or localhost host are accepted; escapes are decoded as UTF-8, %2F
// becomes a separator and a fragment is cut off, while a truncated or non-hex escape, an encoded
// NUL or an empty path is refused.
TEST(FileUri, LocalPathsAreDecoded) {
    EXPECT_EQ(PathOfFileUri("file:///home/a/My%20profile.xml"), fs::path("/home/a/My profile.xml"));
    EXPECT_EQ(PathOfFileUri("file://localhost/tmp/%E6%A8%A1%E5%BC%8F.xml"),
              fs::path("/tmp/模式.xml"));
    EXPECT_EQ(PathOfFileUri("file:///tmp/a%2Fb"), fs::path("/tmp/a/b"));
    EXPECT_EQ(PathOfFileUri("file:///tmp/x.xml#frag"), fs::path("/tmp/x.xml"));
    EXPECT_FALSE(PathOfFileUri("file://otherhost/tmp/x.xml"));
    EXPECT_FALSE(PathOfFileUri("https://example.org/x.xml"));
    EXPECT_FALSE(PathOfFileUri("file:///tmp/bad%2"));
    EXPECT_FALSE(PathOfFileUri("file:///tmp/bad%zz"));
    EXPECT_FALSE(PathOfFileUri("file:///tmp/nul%00"));
    EXPECT_FALSE(PathOfFileUri("file:"));
}

}  // namespace
}  // namespace vekora
