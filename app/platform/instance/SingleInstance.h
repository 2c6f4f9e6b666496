// SingleInstance: only one window program runs per user; starting it again shows the running
// one instead.
//
// The first instance holds an flock on "vekora-control-hub.lock" in the user's runtime folder
// for as long as it runs (the kernel drops it when the process ends, however it ends) and
// listens on the Unix socket "vekora-control-hub.sock" beside it. A later start finds the lock
// taken, connects to the socket, asks the first instance to show itself, passing on its startup
// id (DESKTOP_STARTUP_ID, whose "_TIME<n>" is the launch time the window manager wants with
// the raise) and XDG activation token, waits for the answer, and ends with exit code 0.
//
// A crashed instance leaves its socket file behind but not its lock: whoever gets the lock
// removes the old socket and binds a new one. Only connections from processes of the same user
// are served. The first instance's requests arrive through Fd()/Dispatch() as onShow calls.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/platform/loop/Poller.h"

namespace vekora {

struct ShowRequest {
    std::string startupId;        // DESKTOP_STARTUP_ID of the later start ("" when none)
    std::string activationToken;  // XDG_ACTIVATION_TOKEN of the later start ("" when none)
    uint32_t time = 0;            // X server time of the launch, from "_TIME<n>"; 0 when unknown
};

// The launch time carried in a startup id ("..._TIME12345"); 0 when there is none.
uint32_t StartupIdTime(const std::string& startupId);

// The request this process would send: its own startup id and activation token.
ShowRequest ShowRequestFromEnvironment();

class SingleInstance : public EventSource {
public:
    enum class Role {
        Primary,    // this process is the one instance; requests arrive through onShow
        Secondary,  // another instance runs and was asked to show itself: exit with code 0
        Unguarded,  // no lock could be taken (no safe runtime folder): run, but say why
    };

    struct Options {
        std::filesystem::path folder;  // default: UserRuntimeFolder()
        std::string name = "vekora-control-hub";
        // How long a later start waits for the running instance's answer.
        std::chrono::milliseconds answerWait{5000};
    };

    // Claims the instance. As Secondary, `forward` has already been delivered (or the running
    // instance did not answer in time: Answered() is false, Error() says so).
    static std::unique_ptr<SingleInstance> Claim(const ShowRequest& forward,
                                                 std::function<void(const ShowRequest&)> onShow,
                                                 const Options& options);
    static std::unique_ptr<SingleInstance> Claim(const ShowRequest& forward,
                                                 std::function<void(const ShowRequest&)> onShow) {
        return Claim(forward, std::move(onShow), Options{});
    }
    ~SingleInstance() override;

    Role GetRole() const { return role_; }
    bool Answered() const { return answered_; }
    const std::string& Error() const { return error_; }

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override;

private:
    struct Client;
    SingleInstance() = default;
    bool TryLock(const std::filesystem::path& lockFile);
    bool Listen(const std::filesystem::path& socketFile);
    void Accept();
    void Read(int clientFd);
    void Close(int clientFd);
    void Sweep();

    Role role_ = Role::Unguarded;
    bool answered_ = false;
    std::string error_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    int sweepTimer_ = 0;
    std::function<void(const ShowRequest&)> onShow_;
    std::map<int, std::unique_ptr<Client>> clients_;
    std::vector<ShowRequest> pending_;
    Poller poller_;
};

// The one-line request a later start sends, and its parsing (exposed for tests): fields that
// are not plain printable ASCII without spaces, or longer than 256 bytes, are dropped.
std::string FormatShowRequest(const ShowRequest& request);
bool ParseShowRequest(const std::string& line, ShowRequest& request);

}  // namespace vekora
