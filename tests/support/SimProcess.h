// SimProcess: runs vekora-kbd-sim for a test on a temporary socket and reads its report log.
// The including target defines VEKORA_SIM_PROGRAM as the path of the simulator program.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/device/hid/SimWire.h"

namespace vekora::testing {

// One line of the simulator's report log.
struct LogEntry {
    // Filled by Log() from the keys of the same names in one log line; t is parsed with stod and
    // dev with stoi.
    double t = 0;
    int dev = 0;
    std::string iface;
    std::string op;
    std::string data;
};

// Plain text search for "key": followed by exactly one space; nothing is parsed as JSON. A quoted
// value comes back without its quotes, and a bare value runs to the next comma or closing brace.
// For example, in {"t": 1.5, "op": "write"} the key op gives write and the key t gives 1.5. An
// absent key gives an empty string.
inline std::string JsonField(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\": ";
    const std::size_t at = line.find(tag);
    if (at == std::string::npos) {
        return {};
    }
    std::size_t from = at + tag.size();
    if (line[from] == '"') {
        const std::size_t end = line.find('"', from + 1);
        return line.substr(from + 1, end - from - 1);
    }
    const std::size_t end = line.find_first_of(",}", from);
    return line.substr(from, end - from);
}

class SimProcess {
public:
    // The socket every test of the program uses (the HID backend binds to one path).
    static std::filesystem::path SocketPath() {
        // Depends only on the process id, so every SimProcess in one test program uses the same
        // socket path.
        return std::filesystem::temp_directory_path() /
               ("vekora-it-" + std::to_string(getpid()) + ".sock");
    }

    explicit SimProcess(const std::vector<int>& models) {
        // counter_ gives each instance of the process its own log; for example, the second one in
        // pid 4242 writes vekora-it-4242-2.log. Removing the file first keeps Log() from reading
        // entries of an earlier run.
        log_ = std::filesystem::temp_directory_path() / ("vekora-it-" + std::to_string(getpid()) +
                                                         "-" + std::to_string(++counter_) + ".log");
        std::filesystem::remove(log_);
        std::vector<std::string> args = {VEKORA_SIM_PROGRAM, "--socket", SocketPath().string(),
                                         "--log", log_.string()};
        for (int m : models) {
            args.push_back("--model");
            args.push_back(std::to_string(m));
        }
        // The child replaces itself with the simulator; if execv fails it exits with 127 instead
        // of running the rest of the test's code.
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (auto& a : args) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // Ready once the socket answers.
        for (int i = 0; i < 500; ++i) {
            // Up to 500 tries 10 ms apart, about five seconds in all. Each try uses a fresh socket
            // that is closed again at the end of the loop pass.
            LineSocket probe;
            std::string error;
            if (probe.Connect(SocketPath().string(), error)) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        throw std::runtime_error("vekora-kbd-sim did not start");
    }

    // SIGTERM followed by a blocking waitpid, so the child is gone before its log file is removed.
    ~SimProcess() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        std::filesystem::remove(log_);
    }

    // Runs a control command; returns the first answer line.
    std::string Ctl(const std::string& command) {
        LineSocket socket;
        std::string error;
        // A failed connect or write returns "err " followed by Connect's error text; no answer
        // line gives "err no answer".
        if (!socket.Connect(SocketPath().string(), error) || !socket.WriteLine("ctl " + command)) {
            return "err " + error;
        }
        return socket.ReadLine(5000).value_or("err no answer");
    }

    std::vector<LogEntry> Log() const {
        std::vector<LogEntry> entries;
        std::ifstream in(log_);
        std::string line;
        while (std::getline(in, line)) {
            // stod and stoi throw on an empty field, so a single line without numeric t or dev
            // makes the whole call throw.
            entries.push_back({std::stod(JsonField(line, "t")), std::stoi(JsonField(line, "dev")),
                               JsonField(line, "iface"), JsonField(line, "op"),
                               JsonField(line, "data")});
        }
        return entries;
    }

    // The log lines unparsed, for checks the fields of LogEntry cannot express.
    std::vector<std::string> RawLog() const {
        std::vector<std::string> lines;
        std::ifstream in(log_);
        std::string line;
        while (std::getline(in, line)) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    // Shared by every instance in the process and only ever incremented.
    static inline int counter_ = 0;
    pid_t pid_ = -1;
    std::filesystem::path log_;
};

}  // namespace vekora::testing
