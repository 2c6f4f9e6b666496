// SimServer: serves the simulated keyboards on a Unix socket (protocol in
// app/device/hid/SimWire.h) and runs the control commands.
//
// Control commands (`ctl <command>` on the socket, or `vekora-kbd-sim --socket P --ctl ...`)
// are listed with their arguments and answers in SimControlCommands.cpp. Answers start with
// "ok" or "err"; DEV is the device index the log uses: plug order from 0, never reused.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SimDevice.h"
#include "SimLog.h"
#include "app/device/hid/SimWire.h"

namespace vekora::sim {

class SimServer {
public:
    explicit SimServer(SimLog& log) : log_(log) {}
    ~SimServer();

    // Binds and listens on `path` (a stale socket file is replaced). False with `error`.
    bool Listen(const std::string& path, std::string& error);

    // Plugs a keyboard of `model` before serving; false for unknown models.
    std::optional<int> PlugModel(int model, std::string& error);

    // Serves until `quit` or until *stop becomes true (checked at least every 200 ms).
    void Run(const volatile bool* stop);

    // Runs one control command; returns the answer lines (first one "ok ..." or "err ...").
    std::vector<std::string> Control(const std::vector<std::string>& words,
                                     const std::string& rawLine);

private:
    struct Client {
        LineSocket socket;
        bool watcher = false;
    };
    struct OpenHandle {
        int device = 0;
        int usbInterface = 0;
    };

    void Handle(Client& client, const std::string& line);
    std::vector<std::string> Answer(const std::vector<std::string>& w, const std::string& line);
    std::optional<int> Plug(SimIdentity identity);
    void Unplug(int device);
    void Notify(const char* event, const SimDevice& device);
    std::vector<std::string> KeyboardCommand(SimDevice& device, const std::vector<std::string>& w);
    std::vector<std::string> LibraryCommand(SimTarnexio& library,
                                            const std::vector<std::string>& w);
    SimDevice* Device(int index);
    std::string NodePath(int device, int usbInterface) const;

    SimLog& log_;
    std::string path_;
    int listenFd_ = -1;
    bool quit_ = false;
    std::vector<std::unique_ptr<Client>> clients_;
    std::vector<std::unique_ptr<SimDevice>> devices_;
    int nextDevice_ = 0;
    std::map<int, OpenHandle> handles_;
    int nextHandle_ = 1;
};

}  // namespace vekora::sim
