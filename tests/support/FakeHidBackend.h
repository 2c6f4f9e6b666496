// FakeHidBackend: an in-process HID backend for unit tests. Nodes are declared as data; every
// transfer is logged with the (fake) clock's time so tests can check bytes and pauses; answers
// come from a per-node function. Install it with ScopedHidBackend.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/device/Clock.h"
#include "app/device/hid/HidBackend.h"
#include "app/device/hid/HidReportDescriptor.h"

namespace vekora::testing {

// One logged transfer. t is the clock's Now() at the moment the transfer is logged, or 0 when the
// backend was built without a clock.
struct FakeTransfer {
    std::string node;
    std::string op;  // "set_feature", "get_feature", "read_input"
    std::int64_t t = 0;
    std::vector<std::uint8_t> data;  // sent bytes, or the answer for get_feature
};

// Behaviour of one fake device. AddNode fills info and product, and tests set the other fields
// through the reference it returns.
struct FakeNode {
    HidNodeInfo info;
    std::wstring manufacturer = L"Vekora";
    std::wstring product;
    // Answer to a feature request (request bytes in, full answer out, report id first). The
    // default echoes the request with status 1 in payload byte 3.
    std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>&)> answer;
    std::deque<std::vector<std::uint8_t>> inputs;  // queued input reports, report id first
    bool openFails = false;
    // With 2, two set_feature calls pass and are logged. The third send fails and is not logged,
    // and from then on get_feature fails as well, because both paths check for 0.
    int sendsBeforeFailure = -1;  // >= 0: that many sends work, then every transfer fails
    bool getFails = false;
    // Runs on every send, including the send that then fails on sendsBeforeFailure.
    std::function<void()> onSend;  // runs before each send (e.g. to let fake time pass)
};

// Connections keep only the node's path and look it up again on every call. So after RemoveNode,
// transfers on connections that are already open fail with "Device disconnected", as they would
// for an unplugged device.
class FakeHidBackend : public HidBackend {
public:
    explicit FakeHidBackend(const Clock* clock = nullptr) : clock_(clock) {}

    // The node lives behind a unique_ptr, so the returned reference stays valid while other nodes
    // are added. It stops being valid once this path is removed or added again.
    FakeNode& AddNode(const std::string& path, std::uint16_t vid, std::uint16_t pid,
                      int usbInterface, const std::vector<std::uint8_t>& descriptor,
                      std::wstring product = L"") {
        auto node = std::make_unique<FakeNode>();
        node->info.path = path;
        node->info.vendorId = vid;
        node->info.productId = pid;
        node->info.releaseNumber = 0x0105;
        node->info.usbInterface = usbInterface;
        // The descriptor bytes are parsed once here. Open copies the parsed result out to the
        // caller.
        node->info.descriptor = ParseReportDescriptor(descriptor);
        node->product = std::move(product);
        // order_ keeps insertion order, so Enumerate lists nodes in the order tests added them
        // rather than in the map's sorted path order.
        order_.push_back(path);
        auto& ref = *node;
        nodes_[path] = std::move(node);
        return ref;
    }
    void RemoveNode(const std::string& path) {
        nodes_.erase(path);
        std::erase(order_, path);
    }
    FakeNode* Node(const std::string& path) {
        auto it = nodes_.find(path);
        return it == nodes_.end() ? nullptr : it->second.get();
    }

    // Holds every successful transfer in call order. Transfers that fail are not logged.
    std::vector<FakeTransfer> log;
    // Counts only the opens that succeed.
    int openCount = 0;

    std::vector<HidNodeInfo> Enumerate() override {
        std::vector<HidNodeInfo> list;
        for (const auto& path : order_) {
            list.push_back(nodes_[path]->info);
        }
        return list;
    }

    // The boolean argument is ignored, and openFails makes the node look absent. Opening does not
    // use up sendsBeforeFailure.
    std::unique_ptr<HidConnection> Open(const std::string& path, bool, HidDescriptorInfo& d,
                                        std::string& error) override {
        FakeNode* node = Node(path);
        if (!node || node->openFails) {
            error = "No such device";
            return nullptr;
        }
        ++openCount;
        d = node->info.descriptor;
        return std::make_unique<Connection>(*this, path);
    }

private:
    class Connection : public HidConnection {
    public:
        Connection(FakeHidBackend& b, std::string path) : b_(b), path_(std::move(path)) {}

        int SendFeature(const std::uint8_t* data, std::size_t length, std::string& error) override {
            FakeNode* node = Live(error);
            if (!node) {
                return -1;
            }
            // The hook runs before the failure check, so a test can advance fake time even on the
            // send that is made to fail.
            if (node->onSend) {
                node->onSend();
            }
            if (node->sendsBeforeFailure == 0) {
                error = "Device disconnected";
                return -1;
            }
            if (node->sendsBeforeFailure > 0) {
                --node->sendsBeforeFailure;
            }
            b_.Log(path_, "set_feature", std::vector<std::uint8_t>(data, data + length));
            return static_cast<int>(length);
        }
        int GetFeature(std::uint8_t* data, std::size_t length, std::string& error) override {
            FakeNode* node = Live(error);
            // getFails affects only get requests. Sends on the same node keep working.
            if (!node || node->getFails || node->sendsBeforeFailure == 0) {
                error = "Device disconnected";
                return -1;
            }
            std::vector<std::uint8_t> request(data, data + length);
            std::vector<std::uint8_t> answer;
            if (node->answer) {
                answer = node->answer(request);
            } else {
                // With no answer function, the request is echoed back. Index 4 is payload byte 3
                // when the report id sits at index 0.
                answer = request;
                if (answer.size() > 4) {
                    answer[4] = 1;
                }
            }
            // The answer is cut to the caller's buffer, and the log records the cut answer. The
            // return value leaves out the report id byte, so a 65-byte answer returns 64.
            answer.resize(std::min(answer.size(), length));
            std::copy(answer.begin(), answer.end(), data);
            b_.Log(path_, "get_feature", answer);
            return static_cast<int>(answer.size()) - 1;
        }
        // The timeout argument is ignored. An empty queue returns 0 at once, the way a read that
        // timed out with no data does.
        int ReadInput(std::uint8_t* data, std::size_t length, int, std::string& error) override {
            FakeNode* node = Live(error);
            if (!node) {
                return -1;
            }
            if (node->inputs.empty()) {
                return 0;
            }
            auto report = node->inputs.front();
            node->inputs.pop_front();
            // A report longer than the buffer is cut to fit. Each queued report is delivered and
            // logged exactly once.
            report.resize(std::min(report.size(), length));
            std::copy(report.begin(), report.end(), data);
            b_.Log(path_, "read_input", report);
            return static_cast<int>(report.size());
        }
        bool GetManufacturer(std::wstring& out, std::string& error) override {
            FakeNode* node = Live(error);
            if (node) {
                out = node->manufacturer;
            }
            return node != nullptr;
        }
        bool GetProduct(std::wstring& out, std::string& error) override {
            FakeNode* node = Live(error);
            if (node) {
                out = node->product;
            }
            return node != nullptr;
        }

    private:
        // Returns null and sets the error when the node's path has been removed since the
        // connection was opened.
        FakeNode* Live(std::string& error) {
            FakeNode* node = b_.Node(path_);
            if (!node) {
                error = "Device disconnected";
            }
            return node;
        }
        FakeHidBackend& b_;
        std::string path_;
    };

    // Only connections call this, and only for transfers that succeed.
    void Log(const std::string& node, const char* op, std::vector<std::uint8_t> data) {
        log.push_back({node, op, clock_ ? clock_->Now() : 0, std::move(data)});
    }

    const Clock* clock_;
    std::map<std::string, std::unique_ptr<FakeNode>> nodes_;
    std::vector<std::string> order_;
};

}  // namespace vekora::testing
