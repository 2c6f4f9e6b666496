// Two (and more) processes claiming the single instance: the later start asks the running one
// to show itself and ends with code 0; a killed instance's socket does not block a new start.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/platform/instance/SingleInstance.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

// instance_probe as a child process whose output lines the test reads as they come.
class Probe {
public:
    // Runs INSTANCE_PROBE with `folder` and the wait time. Its stdout goes into a pipe whose read
    // end stays with the test.
    Probe(const fs::path& folder, const std::string& startupId = "", int answerWaitMs = 5000) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            // An empty startupId unsets DESKTOP_STARTUP_ID, so the test's own environment cannot
            // leak into the probe's show request.
            if (startupId.empty()) {
                ::unsetenv("DESKTOP_STARTUP_ID");
            } else {
                ::setenv("DESKTOP_STARTUP_ID", startupId.c_str(), 1);
            }
            const std::string wait = std::to_string(answerWaitMs);
            ::execl(INSTANCE_PROBE, INSTANCE_PROBE, folder.c_str(), wait.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Probe() {
        // Kills the probe if it was neither waited for nor killed before (pid_ is -1 after
        // either).
        Kill(SIGKILL);
        ::close(out_);
    }

    // The next line of output ("" after `ms` milliseconds without one).
    std::string Line(int ms = 5000) {
        // Whole lines come out of `buffer_` first. A partial line stays there until its newline
        // arrives.
        for (;;) {
            const size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd p{out_, POLLIN, 0};
            // `ms` limits each wait for more output, not the whole call. A timeout returns "" and
            // keeps buffered bytes.
            if (::poll(&p, 1, ms) <= 0) {
                return "";
            }
            char chunk[256];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            // End of output (the probe ended) or a read error also gives "".
            if (n <= 0) {
                return "";
            }
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    // The exit code, once the probe ended by itself (-1 when it was killed or still runs).
    int Wait() {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) {
            return -1;
        }
        pid_ = -1;
        // Death by a signal counts as -1, so only a normal exit gives a code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void Signal(int signal) { ::kill(pid_, signal); }
    // SIGCONT first, so a probe stopped with Signal(SIGSTOP) runs again and acts on `signal`.
    // waitpid then reaps it so no zombie stays behind.
    void Kill(int signal) {
        if (pid_ > 0) {
            ::kill(pid_, SIGCONT);
            ::kill(pid_, signal);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh folder per test keeps each test's socket apart from the others.
        char pattern[] = "/tmp/vekora-instance.XXXXXX";
        folder = ::mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(SingleInstanceTest, ALaterStartShowsTheRunningInstanceAndEndsWithCodeZero) {
    Probe first(folder);
    // The first probe must claim the instance before the second starts, or the roles could swap.
    ASSERT_EQ(first.Line(), "primary");

    Probe second(folder, "launcher-42-host-VekoraDriver-0_TIME4242");
    EXPECT_EQ(second.Line(), "secondary answered=1");
    EXPECT_EQ(second.Wait(), 0);
    // The startup id reaches the primary unchanged, and the number after _TIME becomes the time:
    // 4242.
    EXPECT_EQ(first.Line(), "show startup_id=launcher-42-host-VekoraDriver-0_TIME4242 time=4242");

    // Any number of later starts, each one answered.
    Probe third(folder);
    EXPECT_EQ(third.Line(), "secondary answered=1");
    EXPECT_EQ(third.Wait(), 0);
    // With no DESKTOP_STARTUP_ID the request carries an empty id and time 0.
    EXPECT_EQ(first.Line(), "show startup_id= time=0");
}

TEST_F(SingleInstanceTest, ASocketLeftByAKilledInstanceDoesNotPreventANewStart) {
    {
        Probe crashed(folder);
        ASSERT_EQ(crashed.Line(), "primary");
        // SIGKILL gives the probe no chance to remove its socket.
        crashed.Kill(SIGKILL);
    }
    ASSERT_TRUE(fs::exists(folder / "vekora-control-hub.sock"));  // left behind

    Probe next(folder);
    // The new probe must still become primary even though the old socket file exists.
    ASSERT_EQ(next.Line(), "primary");
    Probe later(folder, "x_TIME7");
    EXPECT_EQ(later.Line(), "secondary answered=1");
    EXPECT_EQ(later.Wait(), 0);
    EXPECT_EQ(next.Line(), "show startup_id=x_TIME7 time=7");
}

TEST_F(SingleInstanceTest, AnInstanceThatDoesNotAnswerStillLetsTheLaterStartEnd) {
    Probe first(folder);
    ASSERT_EQ(first.Line(), "primary");
    // The stopped process keeps its socket but never answers.
    first.Signal(SIGSTOP);  // hung
    // A 300 ms answer wait lets the later start give up on the answer (answered=0) and still end
    // with code 0.
    Probe second(folder, "", /*answerWaitMs=*/300);
    EXPECT_EQ(second.Line(), "secondary answered=0");
    EXPECT_EQ(second.Wait(), 0);
}

TEST_F(SingleInstanceTest, RequestsFromTheSocketAreDeliveredThroughDispatch) {
    std::vector<ShowRequest> shown;
    // Here the test itself is the primary, with a 500 ms option, so requests only reach the
    // callback when it calls Dispatch.
    auto instance = SingleInstance::Claim(
        ShowRequest{}, [&](const ShowRequest& r) { shown.push_back(r); },
        SingleInstance::Options{folder, "vekora-control-hub", std::chrono::milliseconds(500)});
    ASSERT_EQ(instance->GetRole(), SingleInstance::Role::Primary) << instance->Error();
    ASSERT_GE(instance->Fd(), 0);

    Probe later(folder, "id_TIME9");
    // The probe waits for our answer: serve it.
    for (int i = 0; i < 100 && shown.empty(); ++i) {
        pollfd p{instance->Fd(), POLLIN, 0};
        if (::poll(&p, 1, 50) > 0) {
            instance->Dispatch();
        }
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].startupId, "id_TIME9");
    // "id_TIME9" gives time 9.
    EXPECT_EQ(shown[0].time, 9u);
    // The probe only reports answered=1 after Dispatch has replied.
    EXPECT_EQ(later.Line(), "secondary answered=1");
}

TEST_F(SingleInstanceTest, WithoutAUsableFolderTheProgramRunsUnguardedAndSaysWhy) {
    // The folder does not exist, so no socket can be made and the program runs without a guard.
    auto instance =
        SingleInstance::Claim(ShowRequest{}, nullptr, SingleInstance::Options{folder / "missing"});
    EXPECT_EQ(instance->GetRole(), SingleInstance::Role::Unguarded);
    EXPECT_NE(instance->Error().find("missing"), std::string::npos) << instance->Error();
}

TEST_F(SingleInstanceTest, ReleasingTheInstanceLetsTheNextClaimBePrimary) {
    {
        // Leaving the scope destroys `first` and releases the claim before the next one.
        auto first = SingleInstance::Claim(ShowRequest{}, nullptr, SingleInstance::Options{folder});
        ASSERT_EQ(first->GetRole(), SingleInstance::Role::Primary);
    }
    auto second = SingleInstance::Claim(ShowRequest{}, nullptr, SingleInstance::Options{folder});
    EXPECT_EQ(second->GetRole(), SingleInstance::Role::Primary);
}

}  // namespace
}  // namespace vekora
