// The simulator's command line, which other tools and scripts depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "SimEnvironment.h"
#include "SimProcess.h"

namespace vekora {
namespace {

using testing::SimProcess;

// The call runs during static initialisation, so the environment is registered before any test in
// this binary starts.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::SimEnvironment);

// status stays -1 when the pipe could not be opened or the process did not exit normally.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the simulator through the shell with args pasted in unquoted, so callers quote arguments
// themselves; stderr is merged into the output, which is read in chunks of up to 511 characters.
Outcome Sim(const std::string& args) {
    const std::string command = std::string(VEKORA_SIM_PROGRAM) + " " + args + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) {
        run.output += buffer;
    }
    const int status = pipe ? pclose(pipe) : -1;
    // pclose returns a wait status; only a normal exit gives its exit code.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SimCommandLine, CtlSendsOneCommandAndPrintsTheAnswer) {
    // Starts a simulator with devices 0 and 1 of models 9 and 1; list answers "ok" with the count,
    // then index, model, vendor, product and product string for each device.
    SimProcess sim({9, 1});
    const std::string socket = SimProcess::SocketPath().string();
    const Outcome list = Sim("--socket " + socket + " --ctl list");
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.output, "ok 2\n0 9 258a 010c VEKORA K87-1980\n1 1 0c45 8075 VEKORA K61\n");

    // The single quotes keep both spaces in the product string through the shell; the vendor given
    // as 258A is listed in lower case, as device 2.
    const Outcome plug =
        Sim("--socket " + socket + " --ctl plug-product 10 258A 010C 'VEKORA  K98-1980'");
    EXPECT_EQ(plug.status, 0);
    EXPECT_EQ(plug.output, "ok 2\n");
    EXPECT_NE(
        Sim("--socket " + socket + " --ctl list").output.find("2 10 258a 010c VEKORA  K98-1980"),
        std::string::npos);

    // A second simulator never takes the socket of a running one.
    const Outcome second = Sim("--socket " + socket + " --model 9");
    // The second start fails with 1, and the first one still answers.
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.output.find("already serves"), std::string::npos);
    EXPECT_EQ(Sim("--socket " + socket + " --ctl list").status, 0);

    // A fault command with arguments the simulator does not accept fails, and its answer starts
    // with "err ".
    const Outcome bad = Sim("--socket " + socket + " --ctl fault 7 ff-once");
    EXPECT_NE(bad.status, 0);
    EXPECT_EQ(bad.output.rfind("err ", 0), 0u);
}

// The command names of the "control commands" part of --help: its lines that start with two
// spaces and a name.
std::vector<std::string> HelpedControlCommands(const std::string& help) {
    // Reads from "control commands" onward (nothing if that text is absent) and skips that heading
    // line; a command line is indented by exactly two spaces, and its name runs up to the next
    // space or the end of the line.
    std::vector<std::string> names;
    std::istringstream lines(help.substr(std::min(help.size(), help.find("control commands"))));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ') {
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return names;
}

TEST(SimCommandLine, HelpListsEveryControlCommandAndTheSimulatorKnowsThem) {
    const Outcome help = Sim("--help");
    ASSERT_EQ(help.status, 0);
    const std::vector<std::string> helped = HelpedControlCommands(help.output);
    // What the tests, the demo and the documentation drive the simulator with.
    for (const char* needed :
         {"plug", "plug-product", "unplug", "unplug-after", "fault", "input", "state",
          "keyboard-profile", "keyboard-light", "battery", "list", "quit"}) {
        EXPECT_NE(std::find(helped.begin(), helped.end(), needed), helped.end())
            << needed << " is missing from:\n"
            << help.output;
    }
    // Each helped command is one the simulator runs: sent bare it is never "unknown" (quit
    // last, as it stops the simulator).
    SimProcess sim({1});
    for (const std::string& name : helped) {
        if (name != "quit") {
            EXPECT_EQ(sim.Ctl(name).find("unknown"), std::string::npos) << name;
        }
    }
    // Too few arguments give the exact usage line; an unknown name is refused before its arguments
    // are checked.
    EXPECT_EQ(sim.Ctl("keyboard-profile 0"), "err usage: keyboard-profile DEV P");
    EXPECT_EQ(sim.Ctl("frobnicate 0").rfind("err unknown control command 'frobnicate'", 0), 0u);
    EXPECT_EQ(sim.Ctl("quit"), "ok");
}

// says defaults to empty, which std::string::find locates at 0, so cases without it check only the
// exit status.
struct UsageCase {
    const char* name;
    const char* args;
    int status;
    const char* says = "";  // part of what it prints
};

class SimUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(SimUsage, RefusesBadCommandLines) {
    const Outcome run = Sim(GetParam().args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
}

// Usage errors end with 2 and no reachable simulator with 1; the last three cases show that
// commands are checked before any connection is tried.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SimUsage,
    ::testing::Values(UsageCase{"Help", "--help", 0}, UsageCase{"NoSocket", "--model 9", 2},
                      UsageCase{"UnknownArgument", "--socket /tmp/x --frobnicate", 2},
                      UsageCase{"ModelWithoutKeyboard", "--socket /tmp/x --model 3", 2},
                      UsageCase{"MalformedModel", "--socket /tmp/x --model nine", 2},
                      UsageCase{"CtlWithoutCommand", "--socket /tmp/x --ctl", 2},
                      UsageCase{"CtlWithoutSimulator", "--socket /nonexistent/sock --ctl list", 1},
                      // Checked before anything is sent, so no simulator is needed.
                      UsageCase{"UnknownControlCommand", "--socket /nonexistent/sock --ctl frob 0",
                                2, "unknown control command 'frob'"},
                      UsageCase{"ControlCommandWithTooFewArguments",
                                "--socket /nonexistent/sock --ctl keyboard-light 0", 2,
                                "usage: keyboard-light DEV M"},
                      UsageCase{"ControlCommandWithTooManyArguments",
                                "--socket /nonexistent/sock --ctl list 0", 2, "usage: list"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vekora
