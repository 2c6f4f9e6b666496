/*
 * Serves the simulated keyboards on a Unix stream socket. Run polls the listening socket and every
 * client, and Handle routes each line it reads to one of two places: Answer, for device requests
 * on nodes and handles, or Control, for "ctl" commands. Devices live in devices_ under indexes
 * taken from nextDevice_, and handles_ maps handle numbers to a device index and interface rather
 * than to a pointer. Because of that, a handle outlives an unplug, and its later transfers answer
 * "No such device". Clients that sent "watch" get one arrival or removal line per interface from
 * Notify, and each successful transfer is written to log_.
 */
#include "SimServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "SimControlCommands.h"
#include "SimModels.h"

namespace vekora::sim {
namespace {

// The poll timeout bounds how long Run can take to notice a stop flag set by a signal.
constexpr int kPollSliceMs = 200;

// Accepts only text that strtol consumes entirely and without range error; "12x", "" and
// out-of-range values give nullopt, while a leading sign or blanks are accepted as strtol allows.
std::optional<long> ParseLong(const std::string& text, int base) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, base);
    if (*end != '\0' || errno != 0) {
        return std::nullopt;
    }
    return value;
}

// Four lowercase hex digits of the low 16 bits, for example 0x1A2B3 gives "a2b3"; at most four
// digits plus the nul fit the buffer.
std::string Hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
    return text;
}

// "sim/<dev>/<usb interface>" → (dev, interface).
std::optional<std::pair<int, int>> ParseNodePath(const std::string& path) {
    if (path.rfind("sim/", 0) != 0) {
        return std::nullopt;
    }
    // The search starts after "sim/", so "sim/2/1" finds the slash at 5 and yields (2, 1).
    // "sim//1" leaves an empty device part, and "sim/2/1/3" leaves "1/3"; ParseLong rejects both.
    const std::size_t slash = path.find('/', 4);
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    const auto dev = ParseLong(path.substr(4, slash - 4), 10);
    const auto iface = ParseLong(path.substr(slash + 1), 10);
    if (!dev || !iface) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(*dev), static_cast<int>(*iface));
}

std::string Err(const std::string& text) {
    return "err " + text;
}

}  // namespace

// The socket file is unlinked so that a later Listen on the same path finds nothing to replace.
SimServer::~SimServer() {
    clients_.clear();
    if (listenFd_ >= 0) {
        close(listenFd_);
        unlink(path_.c_str());
    }
}

bool SimServer::Listen(const std::string& path, std::string& error) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating nul, hence the >= test and the copy of
    // size()+1 bytes.
    if (path.empty() || path.size() >= sizeof addr.sun_path) {
        error = "socket path is empty or too long: " + path;
        return false;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    struct stat st {};
    // If an existing socket file accepts a connection, a live simulator owns it. Otherwise the
    // file is stale and is removed, because bind fails on an existing path.
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            error = path + " exists and is not a socket";
            return false;
        }
        LineSocket probe;
        std::string ignored;
        if (probe.Connect(path, ignored)) {
            error = "another simulator already serves " + path;
            return false;
        }
        unlink(path.c_str());  // left behind by a simulator that did not stop cleanly
    }
    // Backlog of 16 pending connections; the descriptor is not inherited across exec.
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listenFd_, 16) != 0) {
        error = "cannot listen on " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    return true;
}

std::optional<int> SimServer::PlugModel(int model, std::string& error) {
    const auto identity = IdentityOfModel(model);
    if (!identity) {
        error = "no keyboard has model code " + std::to_string(model);
        return std::nullopt;
    }
    return Plug(*identity);
}

// Indexes come from a counter that only grows, so an unplugged keyboard's index is never handed
// out again. Watchers hear the arrival immediately; at startup there are none yet.
std::optional<int> SimServer::Plug(SimIdentity identity) {
    const int index = nextDevice_++;
    devices_.push_back(std::make_unique<SimDevice>(index, std::move(identity)));
    Notify("arrival", *devices_.back());
    return index;
}

void SimServer::Unplug(int device) {
    auto it = std::find_if(devices_.begin(), devices_.end(),
                           [device](const auto& d) { return d->Index() == device; });
    if (it == devices_.end()) {
        return;
    }
    // Moved out before erasing so that Notify can still read the identity and interfaces; the
    // device is destroyed when gone leaves scope.
    const std::unique_ptr<SimDevice> gone = std::move(*it);
    devices_.erase(it);
    // Open handles stay valid numbers but every transfer on them fails from now on.
    Notify("removal", *gone);
}

// Sends one line per interface, for example "removal sim/0/1 1a2b 3c4d 1": event, node path,
// vendor and product id, and interface number.
void SimServer::Notify(const char* event, const SimDevice& device) {
    for (const SimInterface& iface : device.Interfaces()) {
        const std::string line =
            std::string(event) + " " + NodePath(device.Index(), iface.usbInterface) + " " +
            Hex4(device.Identity().vendorId) + " " + Hex4(device.Identity().productId) + " " +
            std::to_string(iface.usbInterface);
        for (auto& client : clients_) {
            if (client->watcher) {
                client->socket.WriteLine(line);
            }
        }
    }
}

// Linear search by index; nullptr for an index that is unplugged or was never plugged.
SimDevice* SimServer::Device(int index) {
    for (auto& d : devices_) {
        if (d->Index() == index) {
            return d.get();
        }
    }
    return nullptr;
}

std::string SimServer::NodePath(int device, int usbInterface) const {
    return "sim/" + std::to_string(device) + "/" + std::to_string(usbInterface);
}

// fds is rebuilt on every pass so that fds[i] matches clients_[i-1]. A client accepted during a
// pass is appended after the existing ones and is first polled on the next pass.
void SimServer::Run(const volatile bool* stop) {
    while (!quit_ && !(stop && *stop)) {
        std::vector<pollfd> fds;
        fds.push_back({listenFd_, POLLIN, 0});
        for (auto& c : clients_) {
            fds.push_back({c->socket.Fd(), POLLIN, 0});
        }
        const int ready = poll(fds.data(), fds.size(), kPollSliceMs);
        // EINTR comes from a signal interrupting poll; the loop goes round and re-checks the stop
        // flag.
        if (ready < 0 && errno != EINTR) {
            std::perror("vekora-kbd-sim: poll");
            return;
        }
        if (ready <= 0) {
            continue;
        }
        if (fds[0].revents & POLLIN) {
            const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                auto client = std::make_unique<Client>();
                client->socket = LineSocket(fd);
                clients_.push_back(std::move(client));
            }
        }
        // Closed clients are only collected here and erased after the loop, so the indexes into
        // clients_ stay aligned with fds while reading.
        std::vector<Client*> closed;
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            Client& client = *clients_[i - 1];
            // One read, then every complete line it brought.
            auto line = client.socket.ReadLine(0);
            // No line from the read marks the client as gone; it is dropped after this pass.
            if (!line) {
                closed.push_back(&client);
                continue;
            }
            Handle(client, *line);
            while (client.socket.HasBufferedLine()) {
                Handle(client, *client.socket.ReadLine(0));
            }
        }
        std::erase_if(clients_, [&](const auto& c) {
            return std::find(closed.begin(), closed.end(), c.get()) != closed.end();
        });
    }
}

void SimServer::Handle(Client& client, const std::string& line) {
    const auto words = SplitWords(line);
    // "watch" never reaches Answer: the client only changes mode and gets "ok".
    if (!words.empty() && words[0] == "watch") {
        client.watcher = true;
        client.socket.WriteLine("ok");
        // A watcher that stops reading loses events instead of stalling every keyboard.
        fcntl(client.socket.Fd(), F_SETFL, fcntl(client.socket.Fd(), F_GETFL) | O_NONBLOCK);
        return;
    }
    for (const std::string& answer : Answer(words, line)) {
        client.socket.WriteLine(answer);
    }
}

std::vector<std::string> SimServer::Answer(const std::vector<std::string>& w,
                                           const std::string& line) {
    if (w.empty()) {
        return {Err("empty request")};
    }
    const std::string& verb = w[0];
    if (verb == "enum") {
        // The first line is a placeholder replaced by the count: one keyboard with two interfaces
        // gives "ok 2" followed by two node lines.
        std::vector<std::string> out{"ok"};
        for (const auto& d : devices_) {
            for (const SimInterface& iface : d->Interfaces()) {
                out.push_back(
                    NodePath(d->Index(), iface.usbInterface) + " " + Hex4(d->Identity().vendorId) +
                    " " + Hex4(d->Identity().productId) + " " + Hex4(d->Identity().release) + " " +
                    std::to_string(iface.usbInterface) + " " + HexEncode(*iface.descriptor));
            }
        }
        out[0] = "ok " + std::to_string(out.size() - 1);
        return out;
    }
    if (verb == "open" && w.size() >= 2) {
        const auto node = ParseNodePath(w[1]);
        SimDevice* d = node ? Device(node->first) : nullptr;
        const SimInterface* iface = d ? d->FindInterface(node->second) : nullptr;
        if (!iface) {
            return {Err("No such device")};
        }
        // Handle numbers start at 1 and are never reused, and the entry records indexes, not the
        // device, so an unplug leaves no dangling pointer.
        const int handle = nextHandle_++;
        handles_[handle] = {node->first, node->second};
        return {"ok " + std::to_string(handle) + " " + HexEncode(*iface->descriptor)};
    }
    if (verb == "ctl") {
        // The raw line after "ctl " is passed on for commands that keep spaces. For "ctl" alone,
        // find+4 exceeds the length, and min turns it into an empty substring instead of an
        // out-of-range throw.
        return Control(std::vector<std::string>(w.begin() + 1, w.end()),
                       line.substr(std::min(line.size(), line.find("ctl") + 4)));
    }
    // The rest work on an open handle.
    if (w.size() < 2) {
        return {Err("unknown request: " + line)};
    }
    // A non-numeric or unknown handle both answer "Bad file descriptor".
    const auto handleId = ParseLong(w[1], 10);
    const auto open = handleId ? handles_.find(static_cast<int>(*handleId)) : handles_.end();
    if (open == handles_.end()) {
        return {Err("Bad file descriptor")};
    }
    // close is handled before the device lookup, so a handle to an unplugged keyboard can still be
    // closed.
    if (verb == "close") {
        handles_.erase(open);
        return {"ok"};
    }
    SimDevice* d = Device(open->second.device);
    if (!d) {
        return {Err("No such device")};  // unplugged: what a removed hidraw node answers
    }
    const int usbInterface = open->second.usbInterface;
    if (verb == "string" && w.size() == 3) {
        // Any word other than "manufacturer" selects the product string.
        const std::string& text =
            w[2] == "manufacturer" ? d->Identity().manufacturer : d->Identity().product;
        return {"ok " + HexEncode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())};
    }
    if ((verb == "setf" || verb == "getf") && w.size() == 3) {
        const auto bytes = HexDecode(w[2]);
        if (!bytes || bytes->empty()) {
            return {Err("Invalid argument")};
        }
        if (verb == "setf") {
            // Only successful sets are logged and counted toward an unplug-after countdown. The
            // set that reaches the count still answers ok, and later requests on the handle find
            // no device.
            const TransferResult r = d->SetFeature(usbInterface, *bytes);
            if (!r.ok) {
                return {Err(r.error)};
            }
            log_.Write(d->Index(), "feature", "set_feature", *bytes);
            if (d->CountTransferForUnplug()) {
                Unplug(d->Index());
            }
            return {"ok " + std::to_string(bytes->size())};
        }
        const TransferResult r = d->GetFeature(usbInterface, *bytes);
        if (!r.ok) {
            return {Err(r.error)};
        }
        log_.Write(d->Index(), "feature", "get_feature", r.data);
        return {"ok " + HexEncode(r.data)};
    }
    if (verb == "read") {
        // read never waits: a bare "ok" means no report is queued, or the interface never has
        // input.
        const SimInterface* iface = d->FindInterface(usbInterface);
        if (!iface || !iface->hasInput) {
            return {"ok"};  // nothing ever arrives on this interface
        }
        const auto report = d->TakeInput();
        if (!report) {
            return {"ok"};
        }
        log_.Write(d->Index(), "input", "read_input", *report);
        return {"ok " + HexEncode(*report)};
    }
    return {Err("unknown request: " + line)};
}

std::vector<std::string> SimServer::Control(const std::vector<std::string>& w,
                                            const std::string& rawLine) {
    // Unknown commands and wrong argument counts are answered here, once for all commands.
    if (const std::string problem = CheckSimControlCommand(w); !problem.empty()) {
        return {Err(problem)};
    }
    const std::string& cmd = w[0];
    if (cmd == "plug" && w.size() == 2) {
        const auto model = ParseLong(w[1], 10);
        std::string error;
        const auto dev = model ? PlugModel(static_cast<int>(*model), error) : std::nullopt;
        // An unparsable model has no error text from PlugModel, so "bad model" is used.
        return {dev ? "ok " + std::to_string(*dev) : Err(error.empty() ? "bad model" : error)};
    }
    if (cmd == "plug-product" && w.size() >= 5) {
        const auto model = ParseLong(w[1], 10);
        const auto vid = ParseLong(w[2], 16);
        const auto pid = ParseLong(w[3], 16);
        auto identity = model ? IdentityOfModel(static_cast<int>(*model)) : std::nullopt;
        // Vendor and product ids are hex and must fit 16 bits before the narrowing casts below.
        if (!identity || !vid || !pid || *vid < 0 || *vid > 0xFFFF || *pid < 0 || *pid > 0xFFFF) {
            return {Err("usage: plug-product CODE VID PID NAME...")};
        }
        // The product string is the rest of the line, spaces and case kept.
        std::size_t at = 0;
        // Skips the four words "plug-product CODE VID PID" in the raw line. "plug-product 5 1a2b
        // 3c4d My  Board" leaves at after "3c4d", so the product becomes "My  Board" with the
        // double space kept.
        for (int i = 0; i < 4; ++i) {
            at = rawLine.find_first_not_of(' ', at);
            at = rawLine.find(' ', at);
        }
        identity->vendorId = static_cast<std::uint16_t>(*vid);
        identity->productId = static_cast<std::uint16_t>(*pid);
        identity->product = rawLine.substr(rawLine.find_first_not_of(' ', at));
        return {"ok " + std::to_string(*Plug(*identity))};
    }
    // list and quit need no device, so they are answered before the missing-device check.
    const auto dev = w.size() >= 2 ? ParseLong(w[1], 10) : std::nullopt;
    SimDevice* d = dev ? Device(static_cast<int>(*dev)) : nullptr;
    if (cmd == "list") {
        std::vector<std::string> out{"ok " + std::to_string(devices_.size())};
        for (const auto& x : devices_) {
            out.push_back(std::to_string(x->Index()) + " " + std::to_string(x->Identity().model) +
                          " " + Hex4(x->Identity().vendorId) + " " + Hex4(x->Identity().productId) +
                          " " + x->Identity().product);
        }
        return out;
    }
    if (cmd == "quit") {
        quit_ = true;
        return {"ok"};
    }
    if (!d) {
        return {Err("no keyboard with that index")};
    }
    if (cmd == "unplug") {
        Unplug(d->Index());
        return {"ok"};
    }
    // A count of 1 means once, -1 always and 0 none; reportsUntilUnplug -1 disables the countdown.
    // The refuse kinds apply only to library keyboards; on others they fall through to "unknown
    // fault".
    if (cmd == "fault" && w.size() == 3) {
        SimFaults& f = d->Faults();
        const std::string& kind = w[2];
        if (kind == "none") {
            f.notReadyAnswers = 0;
            f.errorAnswers = 0;
            f.reportsUntilUnplug = -1;
            if (d->Library()) {
                d->Library()->RefuseRequests(0);
            }
        } else if ((kind == "refuse-once" || kind == "refuse-always") && d->Library()) {
            d->Library()->RefuseRequests(kind == "refuse-once" ? 1 : -1);
        } else if (kind == "ff-once") {
            f.notReadyAnswers = 1;
        } else if (kind == "ff-always") {
            f.notReadyAnswers = -1;
        } else if (kind == "error-once") {
            f.errorAnswers = 1;
        } else if (kind == "error-always") {
            f.errorAnswers = -1;
        } else {
            return {Err("unknown fault " + kind)};
        }
        return {"ok"};
    }
    // 0 unplugs at once; a positive N is counted down by each successful setf.
    if (cmd == "unplug-after" && w.size() == 3) {
        const auto n = ParseLong(w[2], 10);
        if (!n || *n < 0) {
            return {Err("usage: unplug-after DEV N")};
        }
        if (*n == 0) {
            Unplug(d->Index());
        } else {
            d->Faults().reportsUntilUnplug = static_cast<int>(*n);
        }
        return {"ok"};
    }
    if (cmd == "state" || cmd == "keyboard-profile" || cmd == "keyboard-light" ||
        cmd == "battery") {
        return KeyboardCommand(*d, w);
    }
    if (cmd == "input" && w.size() == 3) {
        const auto bytes = HexDecode(w[2]);
        if (!bytes || bytes->empty()) {
            return {Err("usage: input DEV HEX")};
        }
        // The report is handed out by the next "read" on an input interface.
        d->QueueInput(*bytes);
        return {"ok"};
    }
    // Reached when a known command fails its branch's argument test; the command already passed
    // CheckSimControlCommand, so its usage is answered.
    return {Err(SimControlUsage(*FindSimControlCommand(cmd)))};
}

std::vector<std::string> SimServer::KeyboardCommand(SimDevice& d,
                                                    const std::vector<std::string>& w) {
    // Keyboards driven through the device library take precedence over own-report state.
    if (SimTarnexio* library = d.Library()) {
        return LibraryCommand(*library, w);
    }
    SimKeyboardState* keyboard = d.Keyboard();
    if (!keyboard) {
        return {Err("the keyboard has no own-report settings")};
    }
    if (w[0] == "state") {
        return {"ok " + keyboard->ToJson()};
    }
    const auto value = w.size() == 3 ? ParseLong(w[2], 10) : std::nullopt;
    if (!value) {
        return {Err("usage: " + w[0] + " DEV N")};
    }
    std::optional<std::vector<std::uint8_t>> report;
    if (w[0] == "keyboard-profile") {
        if (*value < 1 || *value > 5) {
            return {Err("a profile is 1..5")};
        }
        report = keyboard->ChangeProfileByKeyboard(static_cast<int>(*value));
    } else if (w[0] == "keyboard-light") {
        if (*value < 0 || *value > 255) {
            return {Err("a light mode is 0..255")};
        }
        report = keyboard->ChangeLightModeByKeyboard(static_cast<int>(*value));
    } else {
        // The battery is clamped, so 150 becomes 100 and -5 becomes 0; it queues no report.
        keyboard->SetBattery(static_cast<int>(std::clamp<long>(*value, 0, 100)));
    }
    // A profile or light change made on the keyboard produces an input report, which is queued so
    // the host learns of it on its next read.
    if (report) {
        d.QueueInput(*report);
    }
    return {"ok"};
}

// The RGB keyboards keep what the device library writes (tools/sim/SimTarnexio.h).
std::vector<std::string> SimServer::LibraryCommand(SimTarnexio& library,
                                                   const std::vector<std::string>& w) {
    // Only state and keyboard-profile exist here; the library itself decides whether a profile
    // number is valid.
    if (w[0] == "state") {
        return {"ok " + library.StateJson()};
    }
    if (w[0] == "keyboard-profile") {
        const auto value = w.size() == 3 ? ParseLong(w[2], 10) : std::nullopt;
        if (!value || !library.ChangeProfileOnKeyboard(static_cast<int>(*value))) {
            return {Err("usage: keyboard-profile DEV 1..5")};
        }
        return {"ok"};
    }
    return {Err(w[0] + " is not available on a keyboard driven through the device library")};
}

}  // namespace vekora::sim
