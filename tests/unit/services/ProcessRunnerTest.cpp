#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/platform/loop/ProcessRunner.h"

namespace vekora {
namespace {

ProcessExit RunToEnd(ProcessRunner& runner, const std::vector<std::string>& argv) {
    ProcessExit result;
    bool done = false;
    std::string error;
    EXPECT_GT(runner.Start(
                  argv,
                  [&](const ProcessExit& e) {
                      result = e;
                      done = true;
                  },
                  error),
              0)
        << error;
    EXPECT_TRUE(PumpUntil(
        runner, [&] { return done; }, 5000));
    return result;
}

TEST(ProcessRunner, PassesArgumentsLiterallyAndCollectsTheOutput) {
    ProcessRunner runner;
    // Shell metacharacters are plain text in an argument vector.
    const ProcessExit e = RunToEnd(runner, {"/usr/bin/printf", "%s|%s", "a b; $(false) *", "'\""});
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.out, "a b; $(false) *|'\"");
    EXPECT_EQ(runner.Running(), 0u);
}

TEST(ProcessRunner, ReportsTheExitCodeAndStandardError) {
    ProcessRunner runner;
    const ProcessExit e = RunToEnd(runner, {"/bin/ls", "/no/such/folder"});
    EXPECT_TRUE(e.exited);
    EXPECT_NE(e.code, 0);
    EXPECT_NE(e.err.find("/no/such/folder"), std::string::npos) << e.err;
}

TEST(ProcessRunner, AProgramThatCannotStartIsAnErrorAtOnce) {
    ProcessRunner runner;
    std::string error;
    EXPECT_EQ(runner.Start({"/no/such/program"}, nullptr, error), 0);
    EXPECT_NE(error.find("/no/such/program"), std::string::npos);
}

// A helper started by us must not keep our descriptors (the single-instance lock, the X
// connection) alive after we end.
TEST(ProcessRunner, ChildrenInheritNoDescriptorOfOurs) {
    const int leaky = ::open("/dev/null", O_RDONLY);  // no O_CLOEXEC on purpose
    ASSERT_GE(leaky, 3);
    ProcessRunner runner;
    const ProcessExit e = RunToEnd(runner, {"/bin/ls", "/proc/self/fd"});
    ::close(leaky);
    std::vector<std::string> fds;
    std::string line;
    std::istringstream in(e.out);
    while (std::getline(in, line)) {
        fds.push_back(line);
    }
    // 0, 1, 2 and the one ls opens to read the folder; an inherited one would make five.
    EXPECT_EQ(fds.size(), 4u) << e.out;
}

TEST(FindProgram, SearchesAbsolutePathEntriesOnly) {
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", ".:relative:/bin", 1);
    EXPECT_EQ(FindProgram("ls"), std::filesystem::path("/bin/ls"));
    EXPECT_TRUE(FindProgram("no-such-program-anywhere").empty());
    EXPECT_EQ(FindProgram("/bin/ls"), std::filesystem::path("/bin/ls"));
    EXPECT_TRUE(FindProgram("").empty());
    ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
}  // namespace vekora
