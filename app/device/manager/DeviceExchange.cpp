// The report exchange operations of DeviceManager. The pauses are part of the keyboards'
// protocol: 8 ms before a write sequence and between the chunks of a multi-report write, 2 ms
// between a request and the fetch of its answer (10 ms for ExchangeReport), 6 ms before the
// first chunk of a frame.
#include <algorithm>
#include <cstring>

#include "app/device/manager/DeviceManager.h"

namespace vekora {
namespace {

// Every pause in this file goes through clock_, so the timings below are the only waits an
// exchange makes.
constexpr int kWritePauseMs = 8;
constexpr int kAnswerPauseMs = 2;
constexpr int kExchangeAnswerPauseMs = 10;
constexpr int kFrameLeadPauseMs = 6;
constexpr int kFrameChunkPauseMs = 2;
constexpr int kFrameDeadlineMs = 100;
// The number of 64-byte short reports that one frame takes: the frame payload size divided by the
// short payload size.
constexpr int kFrameChunks = kFramePayloadSize / kShortPayloadSize;

// A wire is the report id byte followed by the 64-byte payload. This is why status and flag
// offsets below are read at 1 + offset.
int SendShort(HidHandle& h, const ShortWire& wire) {
    return HidSendFeature(h, wire.data(), kShortWireSize);
}

// The answer replaces `wire`; returns the driver's byte count (64 for a full answer) or -1.
int FetchShort(HidHandle& h, ShortWire& wire) {
    return HidGetFeature(h, wire.data(), kShortWireSize);
}

}  // namespace

bool DeviceManager::SendReport(std::span<const std::uint8_t> data, int length, int deviceIndex,
                               bool confirm) {
    if (!ready_ || length <= 0) {
        return false;
    }
    HidHandle* h = Transport(deviceIndex);
    if (!h) {
        return false;
    }
    // Trace: length 200 gives 200 / 64 - 1 = 2 reports carrying 128 bytes. Length 100 gives 0
    // reports, so nothing is sent and the call returns true after the 8 ms pause.
    const bool single = length <= kShortWireSize;
    const int reports = single ? 1 : length / kShortPayloadSize - 1;
    // Never read past the caller's bytes: a multi-report write needs all of them.
    if (!single && data.size() < static_cast<std::size_t>(reports) * kShortPayloadSize) {
        return false;
    }
    // busy_ is set only after every refusal above, so a rejected call leaves it untouched. The
    // scope clears it on each return below.
    BusyScope busy(*this);
    PrecisePauseScope precise(clock_);
    clock_.SleepFor(kWritePauseMs);

    if (single) {
        const ShortWire request = MakeShortWire(data.data(), data.size());
        if (SendShort(*h, request) < 0 || !confirm) {
            return false;
        }
        clock_.SleepFor(kAnswerPauseMs);
        ShortWire answer = request;  // the request buffer, fetched over
        int got = FetchShort(*h, answer);
        // A not-ready status triggers exactly one resend. A second not-ready answer ends the call
        // with false.
        if (got >= 0 && answer[1 + kStatusOffset] == kStatusNotReady) {
            if (SendShort(*h, request) >= 0) {
                clock_.SleepFor(kAnswerPauseMs);
                answer = request;
                got = FetchShort(*h, answer);
            }
        }
        // A failed fetch leaves the request in the buffer: it is never taken for an answer.
        return got >= 0 && answer[1 + kStatusOffset] == kStatusAccepted;
    }

    for (int i = 0; i < reports; ++i) {
        const ShortWire chunk = MakeShortWire(data.data() + i * kShortPayloadSize,
                                              static_cast<std::size_t>(kShortPayloadSize));
        if (SendShort(*h, chunk) < 0) {
            return false;
        }
        clock_.SleepFor(kWritePauseMs);
    }
    return true;
}

bool DeviceManager::SendFrame(const FramePayload& frame, int deviceIndex) {
    if (!ready_) {
        return false;
    }
    // SendFrame neither checks nor waits for busy_. It sets busy_ regardless.
    HidHandle* h = Transport(deviceIndex);
    if (!h) {
        return false;
    }
    BusyScope busy(*this);
    PrecisePauseScope precise(clock_);
    const std::int64_t start = clock_.Now();
    clock_.SleepFor(kFrameLeadPauseMs);
    for (int i = 0; i < kFrameChunks; ++i) {
        // The deadline counts the 6 ms lead pause. With exact pauses the last chunk starts at
        // about 20 ms, so only slow sends or sleeps can pass 100 ms.
        if (clock_.Now() - start > kFrameDeadlineMs) {
            return false;  // a late frame is worse than none: the next one is due
        }
        const ShortWire chunk = MakeShortWire(frame.data() + i * kShortPayloadSize,
                                              static_cast<std::size_t>(kShortPayloadSize));
        if (SendShort(*h, chunk) < 0) {
            return false;
        }
        clock_.SleepFor(kFrameChunkPauseMs);
    }
    return true;
}

bool DeviceManager::QueryReport(ShortPayload& payload, int deviceIndex) {
    if (!ready_ || busy_) {
        return false;
    }
    HidHandle* h = Transport(deviceIndex);
    if (!h) {
        return false;
    }
    BusyScope busy(*this);
    PrecisePauseScope precise(clock_);
    clock_.SleepFor(kAnswerPauseMs);
    clock_.SleepFor(kAnswerPauseMs);
    if (SendShort(*h, MakeShortWire(payload.data(), payload.size())) < 0) {
        return false;
    }
    clock_.SleepFor(kAnswerPauseMs);
    ShortWire answer{};
    const int got = FetchShort(*h, answer);
    // The answer's payload is copied even when the fetch came up short. On false, `payload` no
    // longer holds the request.
    std::memcpy(payload.data(), answer.data() + 1, kShortPayloadSize);
    return got == kShortPayloadSize && !IsErrorAnswer(answer);
}

bool DeviceManager::QueryReportSeries(SeriesBuffer& buffer, int deviceIndex) {
    if (!ready_ || busy_) {
        return false;
    }
    HidHandle* h = Transport(deviceIndex);
    if (!h) {
        return false;
    }
    BusyScope busy(*this);
    PrecisePauseScope precise(clock_);
    clock_.SleepFor(kAnswerPauseMs);
    // The request is copied out once before the loop. Round 0's answer overwrites the first 64
    // bytes of `buffer`, but that does not change later requests.
    ShortWire request = MakeShortWire(buffer.data(), kShortPayloadSize);
    for (int round = 0; round < kSeriesRounds; ++round) {
        clock_.SleepFor(kAnswerPauseMs);
        // Only the flag byte differs between rounds: 1 marks the start of the series.
        request[1 + kSeriesFirstFlagOffset] = round == 0 ? 1 : 0;
        if (SendShort(*h, request) < 0) {
            return false;
        }
        clock_.SleepFor(kAnswerPauseMs);
        ShortWire answer{};
        const int got = FetchShort(*h, answer);
        // A failing round's bytes still land in `buffer` before the check below returns false.
        std::memcpy(buffer.data() + round * kShortPayloadSize, answer.data() + 1,
                    kShortPayloadSize);
        if (got != kShortPayloadSize || IsErrorAnswer(answer)) {
            return false;
        }
    }
    return true;
}

bool DeviceManager::ExchangeReport(ShortPayload& payload, int deviceIndex) {
    if (!ready_ || busy_) {
        return false;
    }
    HidHandle* h = Transport(deviceIndex);
    if (!h) {
        return false;
    }
    // No precise scope here, so these pauses run at the clock's default precision.
    BusyScope busy(*this);
    clock_.SleepFor(kAnswerPauseMs);
    if (SendShort(*h, MakeShortWire(payload.data(), payload.size())) < 0) {
        return false;
    }
    clock_.SleepFor(kExchangeAnswerPauseMs);
    ShortWire answer{};
    if (FetchShort(*h, answer) < 0) {
        return false;
    }
    // The copy comes after both checks, so `payload` keeps the request whenever this returns
    // false.
    std::memcpy(payload.data(), answer.data() + 1, kShortPayloadSize);
    return true;
}

bool DeviceManager::WriteLongReport(const LongReport& report, int deviceIndex) {
    if (!ready_) {
        return false;
    }
    HidHandle* h = Transport(deviceIndex);
    if (!h) {
        return false;
    }
    BusyScope busy(*this);
    PrecisePauseScope precise(clock_);
    clock_.SleepFor(kWritePauseMs);
    return HidSendFeature(*h, report.data(), kLongReportSize) >= 0;
}

bool DeviceManager::ExchangeLongReport(LongReport& report, int deviceIndex) {
    if (!ready_) {
        return false;
    }
    HidHandle* h = Transport(deviceIndex);
    if (!h) {
        return false;
    }
    BusyScope busy(*this);
    PrecisePauseScope precise(clock_);
    clock_.SleepFor(kWritePauseMs);
    clock_.SleepFor(kAnswerPauseMs);
    if (HidSendFeature(*h, report.data(), kLongReportSize) < 0) {
        return false;
    }
    clock_.SleepFor(kAnswerPauseMs);
    // The answer starts as a copy of the request, so bytes past the fetched count keep the
    // request's values.
    LongReport answer = report;
    const int got = HidGetFeature(*h, answer.data(), kLongReportSize);
    if (got >= 0) {
        // The count leaves out the report id, which comes first in the answer.
        const int bytes = std::min(got + 1, kLongReportSize);
        std::memcpy(report.data(), answer.data(), static_cast<std::size_t>(bytes));
    }
    // The result reflects only the send. A failed fetch still returns true.
    return true;
}

bool DeviceManager::ReadInputReport(InputReport& report) {
    if (!ready_) {
        return false;
    }
    // busy_ is set before the secondary check and cleared by the scope on that early return too.
    BusyScope busy(*this);
    if (!secondary_) {
        return false;
    }
    std::array<std::uint8_t, 68> buffer{};
    // The report is copied in and back out, so bytes the read does not fill keep the caller's
    // values.
    std::memcpy(buffer.data(), report.data(), report.size());
    const int got = HidReadInput(*secondary_, buffer.data());
    std::memcpy(report.data(), buffer.data(), report.size());
    return got > 0;
}

}  // namespace vekora
