/*
 * Appends one JSON object per line to a log file for each report exchanged, stamped with
 * milliseconds since start_ and carrying the bytes hex-encoded. Write does nothing until Open
 * succeeds, and the destructor closes the file.
 */
#include "SimLog.h"

#include "app/device/hid/SimWire.h"

namespace vekora::sim {

SimLog::~SimLog() {
    if (file_) {
        std::fclose(file_);
    }
}

bool SimLog::Open(const std::string& path) {
    // Opens in append mode so earlier runs are kept; the glibc "e" flag sets close-on-exec.
    file_ = std::fopen(path.c_str(), "ae");
    return file_ != nullptr;
}

double SimLog::Elapsed() const {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now() - start_).count();
}

void SimLog::Write(int device, const char* iface, const char* op,
                   const std::vector<std::uint8_t>& data) {
    if (!file_) {
        return;
    }
    std::fprintf(
        file_, "{\"t\": %.3f, \"dev\": %d, \"iface\": \"%s\", \"op\": \"%s\", \"data\": \"%s\"}\n",
        Elapsed(), device, iface, op, HexEncode(data).c_str());
    // Readers follow the log while the simulator runs.
    std::fflush(file_);
}

}  // namespace vekora::sim
