/*
 * Simulates one keyboard's USB side: the interfaces it offers, how feature reports are accepted
 * and answered, its input queue and its scripted faults. The constructor picks the interfaces and
 * exactly one back end from the family: a SimKeyboardState for short and long keyboards, or a
 * SimTarnexio for RGB ones. SetFeature records each accepted report in SimDeviceState and passes
 * it to that back end. A later GetFeature builds its answer from what the previous sets left
 * there, so answers depend on the order of sets and gets. The fault counters are used up inside
 * ShortAnswer, and CountTransferForUnplug counts toward the scripted unplug.
 */
#include "SimDevice.h"

#include <chrono>

#include <algorithm>

#include "SimDescriptors.h"

namespace vekora::sim {
namespace {

constexpr int kShortWire = 65;
constexpr int kLongWire = 520;
constexpr std::uint8_t kLongReportId = 6;
constexpr std::uint8_t kReadBit = 0x80;
constexpr int kStatusByte = 1 + 3;  // payload byte 3

// A counter of 0 gives false. A positive counter is used up one call at a time. A negative one
// (-1, "always") is never changed and gives true on every call. Example: 2 gives true, true, then
// false.
bool Consume(int& counter) {
    if (counter == 0) {
        return false;
    }
    if (counter > 0) {
        --counter;
    }
    return true;
}

}  // namespace

SimDevice::SimDevice(int index, SimIdentity identity)
    : index_(index), identity_(std::move(identity)) {
    // Interface 0 is the boot keyboard: feature length 0 makes every feature transfer on it fail.
    interfaces_.push_back({0, &BootKeyboardDescriptor(), 0, false});
    if (identity_.family == Family::Short) {
        interfaces_.push_back({1, &ShortConfigurationDescriptor(), kShortWire, false});
    } else {
        // Long and RGB keyboards share the 520-byte interface, which also carries the input
        // reports.
        interfaces_.push_back({1, &LongConfigurationDescriptor(), kLongWire, true});
    }
    // RGB keyboards get only the library, so keyboard_ and library_ are never both set.
    if (identity_.family != Family::Rgb) {
        keyboard_.emplace(identity_.model, identity_.family == Family::Long);
    } else {
        library_ = std::make_unique<SimTarnexio>(identity_.model);
    }
}

const SimInterface* SimDevice::FindInterface(int usbInterface) const {
    for (const SimInterface& i : interfaces_) {
        if (i.usbInterface == usbInterface) {
            return &i;
        }
    }
    return nullptr;
}

TransferResult SimDevice::SetFeature(int usbInterface, const std::vector<std::uint8_t>& report) {
    const SimInterface* iface = FindInterface(usbInterface);
    if (!iface || iface->featureLength == 0) {
        return {false, "Broken pipe", {}};  // the interface has no feature reports
    }
    // The length must match exactly, report id included: for example, a 64-byte report to the
    // 65-byte interface is refused.
    if (static_cast<int>(report.size()) != iface->featureLength) {
        return {false,
                "Invalid argument: a feature report of " + std::to_string(report.size()) + " bytes",
                {}};
    }
    if (iface->featureLength == kShortWire) {
        if (report[0] != 0) {
            return {false, "Invalid argument: report id " + std::to_string(report[0]), {}};
        }
        // Kept even without a keyboard model, because ShortAnswer echoes it.
        state_.lastShortRequest = report;
        if (keyboard_) {
            keyboard_->OnShortReport(report);
        }
        return {true, {}, {}};
    }
    if (report[0] != kLongReportId) {
        return {false, "Invalid argument: report id " + std::to_string(report[0]), {}};
    }
    // The library gets the first chance at a long report. Only reports it does not take are stored
    // as plain blocks below.
    if (library_ && library_->Receive(report)) {
        return {true, {}, {}};
    }
    LongBlock block;
    std::copy(report.begin(), report.end(), block.begin());
    // Bit 7 of the command byte marks a read, which is held until the next get. A write is stored
    // under its command code and cancels any pending read.
    if (report[1] & kReadBit) {
        state_.pendingLongRead = block;
    } else {
        state_.longBlocks[report[1]] = block;
        state_.pendingLongRead.reset();
        if (keyboard_) {
            keyboard_->OnLongWrite(report);
        }
    }
    return {true, {}, {}};
}

TransferResult SimDevice::GetFeature(int usbInterface, const std::vector<std::uint8_t>& request) {
    const SimInterface* iface = FindInterface(usbInterface);
    if (!iface || iface->featureLength == 0) {
        return {false, "Broken pipe", {}};
    }
    if (static_cast<int>(request.size()) != iface->featureLength) {
        return {
            false,
            "Invalid argument: a feature report of " + std::to_string(request.size()) + " bytes",
            {}};
    }
    // Short gets ignore the request's contents; the answer comes only from the last set.
    if (iface->featureLength == kShortWire) {
        return ShortAnswer();
    }
    if (library_ && request[0] == kLongReportId) {
        // The RGB keyboards answer every read with the answer to the library's last request.
        const tarnexio::wire::Frame answer = library_->TakeAnswer();
        return {true, {}, std::vector<std::uint8_t>(answer.begin(), answer.end())};
    }
    return LongAnswer(request);
}

TransferResult SimDevice::ShortAnswer() {
    // The answer starts as an echo of the last short set, with byte 0 forced to report id 0.
    std::vector<std::uint8_t> answer = state_.lastShortRequest;
    answer[0] = 0;
    const bool colourRead = answer[1] == 0x04 && answer[2] == 0xF5;
    // The error fault is consumed here only for colour reads. Payload byte 2 equal to 1 restarts
    // at block 0 and refills the colours from the seconds since construction.
    if (colourRead && !Consume(faults_.errorAnswers)) {
        if (answer[3] == 1) {
            state_.nextColourBlock = 0;
            if (keyboard_) {
                keyboard_->FillRunningColours(
                    state_.keyColours,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started_)
                        .count());
            }
        }
        const int block = state_.nextColourBlock;
        // The 576 colour bytes are nine 64-byte blocks, and after block 8 the next read wraps to
        // 0. Example: block 3 copies keyColours[192..255] into answer bytes 1..64.
        state_.nextColourBlock = (block + 1) % 9;
        std::copy_n(state_.keyColours.begin() + block * 64, 64, answer.begin() + 1);
        return {true, {}, std::move(answer)};
    }
    if (colourRead) {
        answer[kStatusByte] = 0;  // the error answer: 0x04, 0xF5 and nothing else
        return {true, {}, std::move(answer)};
    }
    // An error fault takes precedence over not-ready, and each counter is consumed only when its
    // branch is reached. A normal answer gets status 1, then the keyboard adds the profile (0x30)
    // or the battery level (0x61).
    if (Consume(faults_.errorAnswers)) {
        answer[1] = 0x04;
        answer[2] = 0xF5;
    } else if (Consume(faults_.notReadyAnswers)) {
        answer[kStatusByte] = 0xFF;
    } else {
        answer[kStatusByte] = 0x01;
        if (keyboard_) {
            keyboard_->ShapeShortAnswer(answer);
        }
    }
    return {true, {}, std::move(answer)};
}

TransferResult SimDevice::LongAnswer(const std::vector<std::uint8_t>& request) {
    if (request[0] != kLongReportId) {
        return {false, "Invalid argument: report id " + std::to_string(request[0]), {}};
    }
    // With no read pending, the request is echoed back unchanged.
    std::vector<std::uint8_t> answer(request.begin(), request.end());
    if (state_.pendingLongRead) {
        const LongBlock& read = *state_.pendingLongRead;
        const std::uint8_t command = read[1];
        if (keyboard_) {
            state_.pendingLongRead.reset();
            // A keyboard model builds the read answer itself from its current profile.
            return {true, {}, keyboard_->AnswerLongRead(command)};
        }
        // Without a model, the block stored by the matching write is used. Example: read 0x84
        // finds the block written with 0x04, and byte 1 then carries 0x84 again.
        const auto stored = state_.longBlocks.find(static_cast<std::uint8_t>(command & ~kReadBit));
        if (stored != state_.longBlocks.end()) {
            answer.assign(stored->second.begin(), stored->second.end());
        } else {
            answer.assign(read.begin(), read.end());
        }
        answer[1] = command;
        // A pending read is answered once; the next get echoes its request.
        state_.pendingLongRead.reset();
    }
    return {true, {}, std::move(answer)};
}

std::optional<std::vector<std::uint8_t>> SimDevice::TakeInput() {
    if (inputs_.empty()) {
        return std::nullopt;
    }
    auto report = std::move(inputs_.front());
    inputs_.pop_front();
    return report;
}

// A negative count never unplugs. Example: 2 gives false, then true, and once the count reaches 0
// every later call gives true, so "unplug-after DEV 0" unplugs at the first report.
bool SimDevice::CountTransferForUnplug() {
    if (faults_.reportsUntilUnplug < 0) {
        return false;
    }
    if (faults_.reportsUntilUnplug > 0) {
        --faults_.reportsUntilUnplug;
    }
    return faults_.reportsUntilUnplug == 0;
}

}  // namespace vekora::sim
