/*
 * Decides at start-up whether this process is the one running instance, and serves later starts
 * that ask it to show itself. Claim tries an exclusive flock on a lock file. The holder becomes
 * Primary and listens on a Unix socket whose connections and sweep timer live in poller_. A
 * process that finds the lock held instead connects as a client and sends a one-line show request.
 * On the Primary side Accept registers each peer, and Read buffers one line, answers it, closes
 * the connection and queues the request in pending_. Dispatch hands queued requests to onShow
 * after the poller's callbacks return.
 */
#include "app/platform/instance/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "app/platform/instance/RuntimeFolder.h"

namespace vekora {
namespace {

constexpr size_t kFieldLimit = 256;
// Most bytes a client may send, newline included, before its connection is dropped.
constexpr size_t kLineLimit = 1024;
constexpr size_t kClientLimit = 8;
// Age at which Sweep closes a connection that has not yet sent a complete line.
constexpr auto kClientTimeout = std::chrono::seconds(2);
// How long a later start keeps trying to reach a running instance that holds the lock but has
// not opened its socket yet (it is starting up).
constexpr auto kConnectWindow = std::chrono::seconds(2);

// True when the value fits kFieldLimit and every byte is printable ASCII other than space, so it
// cannot split the space-separated request line or carry a newline. An empty value passes, so
// callers test emptiness themselves.
bool PlainField(const std::string& value) {
    if (value.size() > kFieldLimit) {
        return false;
    }
    for (unsigned char c : value) {
        if (c <= 0x20 || c >= 0x7F) {
            return false;
        }
    }
    return true;
}

// False when the path plus its terminating zero does not fit sun_path, so the copy never runs past
// it.
bool SocketAddress(const std::filesystem::path& file, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    const std::string path = file.string();
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Unreachable means no connection could be made, which lets Claim try the lock again; NoAnswer
// means a connection was made but no "shown" line came back.
enum class AskResult { Shown, NoAnswer, Unreachable };

// Connects, retrying every 50 ms for up to kConnectWindow, about 40 tries, then sends the request
// and reads until a newline or until `wait` has passed. Only an answer of exactly "shown" and a
// newline counts as Shown.
AskResult AskToShow(const std::filesystem::path& socketFile, const ShowRequest& request,
                    std::chrono::milliseconds wait) {
    sockaddr_un address;
    if (!SocketAddress(socketFile, address)) {
        return AskResult::Unreachable;
    }
    const auto until = std::chrono::steady_clock::now() + kConnectWindow;
    int fd = -1;
    for (;;) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return AskResult::Unreachable;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            break;
        }
        ::close(fd);
        fd = -1;
        if (std::chrono::steady_clock::now() >= until) {
            return AskResult::Unreachable;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string line = FormatShowRequest(request);
    // MSG_NOSIGNAL keeps a peer that closed early from raising SIGPIPE here; a short or failed
    // send counts as NoAnswer.
    if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
        ::close(fd);
        return AskResult::NoAnswer;
    }
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (answer.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[64];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return answer == "shown\n" ? AskResult::Shown : AskResult::NoAnswer;
}

}  // namespace

// Reads the decimal digits after the last "_TIME". A non-digit, no digits at all, or a value above
// UINT32_MAX gives 0. For example, "id_TIME12345" yields 12345, and "id_TIME12x" yields 0.
uint32_t StartupIdTime(const std::string& startupId) {
    const size_t at = startupId.rfind("_TIME");
    if (at == std::string::npos) {
        return 0;
    }
    uint64_t value = 0;
    size_t i = at + 5;
    if (i >= startupId.size()) {
        return 0;
    }
    for (; i < startupId.size(); ++i) {
        const char c = startupId[i];
        if (c < '0' || c > '9') {
            return 0;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
        // Checked after every digit, so value stays below UINT32_MAX * 10 + 10 and the 64-bit
        // arithmetic cannot wrap.
        if (value > UINT32_MAX) {
            return 0;
        }
    }
    return static_cast<uint32_t>(value);
}

ShowRequest ShowRequestFromEnvironment() {
    ShowRequest request;
    if (const char* id = std::getenv("DESKTOP_STARTUP_ID"); id != nullptr && PlainField(id)) {
        request.startupId = id;
    }
    if (const char* token = std::getenv("XDG_ACTIVATION_TOKEN");
        token != nullptr && PlainField(token)) {
        request.activationToken = token;
    }
    request.time = StartupIdTime(request.startupId);
    return request;
}

// A startup id "x_TIME7" with no token gives "show startup_id=x_TIME7" plus a newline; empty or
// non-plain fields are left out.
std::string FormatShowRequest(const ShowRequest& request) {
    std::string line = "show";
    if (!request.startupId.empty() && PlainField(request.startupId)) {
        line += " startup_id=" + request.startupId;
    }
    if (!request.activationToken.empty() && PlainField(request.activationToken)) {
        line += " token=" + request.activationToken;
    }
    return line + "\n";
}

// Needs "show" as the first word. Words without '=', unknown keys and non-plain values are
// skipped, and a repeated key keeps its last value. The value is everything after the first '=',
// so "token=a=b" gives "a=b".
bool ParseShowRequest(const std::string& line, ShowRequest& request) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word != "show") {
        return false;
    }
    // Reset only once the line is known to be a request, so a rejected line leaves the caller's
    // request as it was.
    request = ShowRequest{};
    while (in >> word) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string key = word.substr(0, eq);
        const std::string value = word.substr(eq + 1);
        if (!PlainField(value)) {
            continue;
        }
        if (key == "startup_id") {
            request.startupId = value;
        } else if (key == "token") {
            request.activationToken = value;
        }
    }
    request.time = StartupIdTime(request.startupId);
    return true;
}

struct SingleInstance::Client {
    int watch = 0;
    std::string buffer;
    std::chrono::steady_clock::time_point since;
};

// Tries up to three times, because a running instance that cannot be reached at all may have just
// ended and freed the lock. Having no runtime folder, or a lock file that fails for any reason
// other than being held, leaves the role Unguarded.
std::unique_ptr<SingleInstance> SingleInstance::Claim(
    const ShowRequest& forward, std::function<void(const ShowRequest&)> onShow,
    const Options& options) {
    std::unique_ptr<SingleInstance> self(new SingleInstance);
    self->onShow_ = std::move(onShow);
    std::filesystem::path folder = options.folder;
    if (folder.empty()) {
        folder = UserRuntimeFolder(self->error_);
        if (folder.empty()) {
            return self;  // Unguarded
        }
    }
    const std::filesystem::path lockFile = folder / (options.name + ".lock");
    const std::filesystem::path socketFile = folder / (options.name + ".sock");
    // A running instance that cannot be reached may have just ended: its lock is then free.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (self->TryLock(lockFile)) {
            self->role_ = Role::Primary;
            self->Listen(socketFile);
            return self;
        }
        // TryLock uses -2 to tell this case from a lock held elsewhere; it is reset to -1 so the
        // destructor does not close it.
        if (self->lockFd_ == -2) {
            self->lockFd_ = -1;
            return self;  // Unguarded: the lock file cannot be used
        }
        switch (AskToShow(socketFile, forward, options.answerWait)) {
            case AskResult::Shown:
                self->role_ = Role::Secondary;
                self->answered_ = true;
                return self;
            case AskResult::NoAnswer:
                self->role_ = Role::Secondary;
                self->error_ = "the running instance did not answer";
                return self;
            case AskResult::Unreachable:
                break;
        }
    }
    self->role_ = Role::Secondary;
    self->error_ = "the running instance cannot be reached at " + socketFile.string();
    return self;
}

SingleInstance::~SingleInstance() {
    for (auto& [fd, client] : clients_) {
        ::close(fd);
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);  // releases the lock
    }
}

// Creates the file with mode 0600, refuses a symbolic link in its place, and takes a non-blocking
// exclusive flock kept in lockFd_. EWOULDBLOCK means another process holds it: no error is
// recorded and lockFd_ is unchanged. Any other failure sets error_ and lockFd_ to -2.
bool SingleInstance::TryLock(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = "cannot open " + lockFile.string() + ": " + std::strerror(errno);
        lockFd_ = -2;
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lockFd_ = fd;
        return true;
    }
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) {
        error_ = "cannot lock " + lockFile.string() + ": " + std::strerror(error);
        lockFd_ = -2;
    }
    return false;
}

bool SingleInstance::Listen(const std::filesystem::path& socketFile) {
    sockaddr_un address;
    if (!SocketAddress(socketFile, address)) {
        error_ = "the socket path is too long: " + socketFile.string();
        return false;
    }
    // We hold the lock, so a socket file left here belongs to an instance that is gone.
    ::unlink(socketFile.c_str());
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0 ||
        ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(socketFile.c_str(), 0600) != 0 || ::listen(listenFd_, 8) != 0) {
        error_ = "cannot listen on " + socketFile.string() + ": " + std::strerror(errno);
        if (listenFd_ >= 0) {
            ::close(listenFd_);
            listenFd_ = -1;
        }
        return false;
    }
    poller_.Add(listenFd_, EPOLLIN, [this](uint32_t) { Accept(); });
    // Created unarmed; Accept arms it when a client arrives.
    sweepTimer_ = poller_.AddTimer([this] { Sweep(); });
    return true;
}

// Drains pending connections until accept4 fails on the non-blocking socket. It closes, without an
// answer, peers of another user, peers whose credentials cannot be read, and connections beyond
// kClientLimit.
void SingleInstance::Accept() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            return;
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::getuid() || clients_.size() >= kClientLimit) {
            ::close(fd);
            continue;
        }
        auto client = std::make_unique<Client>();
        client->since = std::chrono::steady_clock::now();
        client->watch = poller_.Add(fd, EPOLLIN, [this, fd](uint32_t) { Read(fd); });
        clients_[fd] = std::move(client);
        // Arm restarts the one-shot timer, so Sweep runs kClientTimeout after the latest accept
        // and then every 500 ms while connections remain.
        poller_.Arm(sweepTimer_,
                    std::chrono::duration_cast<std::chrono::milliseconds>(kClientTimeout));
    }
}

// Reads everything available, closing the connection when it passes kLineLimit or hangs up before
// a newline. Once a line is present it answers, closes and queues the request; only the first line
// is used.
void SingleInstance::Read(int fd) {
    const auto it = clients_.find(fd);
    if (it == clients_.end()) {
        return;
    }
    Client& client = *it->second;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            client.buffer.append(buffer, static_cast<size_t>(n));
            if (client.buffer.size() > kLineLimit) {
                Close(fd);
                return;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0 && client.buffer.find('\n') == std::string::npos) {
            Close(fd);  // hung up without a request
            return;
        }
        break;
    }
    const size_t end = client.buffer.find('\n');
    if (end == std::string::npos) {
        return;  // more to come
    }
    ShowRequest request;
    const bool ok = ParseShowRequest(client.buffer.substr(0, end), request);
    // The request is parsed from client.buffer before Close, which destroys the Client.
    const std::string answer = ok ? "shown\n" : "error\n";
    ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    Close(fd);
    if (ok) {
        // Queued rather than passed to onShow here, so the callback runs from Dispatch after the
        // poller's callbacks finish.
        pending_.push_back(request);
    }
}

// Poller runs a copy of each callback, so Read may close its own connection here; an unknown
// descriptor is ignored.
void SingleInstance::Close(int fd) {
    const auto it = clients_.find(fd);
    if (it == clients_.end()) {
        return;
    }
    poller_.Remove(it->second->watch);
    ::close(fd);
    clients_.erase(it);
}

// Stale descriptors are gathered first because Close erases from clients_ and would invalidate the
// loop's iterator.
void SingleInstance::Sweep() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<int> stale;
    for (const auto& [fd, client] : clients_) {
        if (now - client->since >= kClientTimeout) {
            stale.push_back(fd);
        }
    }
    for (int fd : stale) {
        Close(fd);
    }
    if (!clients_.empty()) {
        poller_.Arm(sweepTimer_, std::chrono::milliseconds(500));
    }
}

// Swapping pending_ out first means requests queued while onShow runs wait for the next call
// instead of changing the vector being walked.
void SingleInstance::Dispatch() {
    poller_.Dispatch();
    std::vector<ShowRequest> ready;
    ready.swap(pending_);
    for (const ShowRequest& request : ready) {
        if (onShow_) {
            onShow_(request);
        }
    }
}

}  // namespace vekora
