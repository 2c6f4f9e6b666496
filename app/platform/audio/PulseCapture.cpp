/*
 * Records what the default PulseAudio output is playing by opening a float stereo record stream on
 * that output's monitor source, and hands each fragment to a PacketSink. Impl holds every
 * PulseAudio handle and the last-seen default output; its static callbacks run on the threaded
 * mainloop's thread with the mainloop lock held, and the public methods take that lock before
 * touching Impl's shared fields. Open starts the loop, connects with a bounded wait and asks for
 * the default output, and Restart marks a capture as wanted and starts the stream. Drain, called
 * repeatedly, retries a lost server at most every few seconds, drops a failed stream and feeds the
 * sink whatever is readable. Server events re-query the default output and move the capture to a
 * new monitor.
 */
#include "app/platform/audio/PulseCapture.h"

#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace vekora {
namespace {

// The analysis reads packets as interleaved float pairs; PulseAudio mixes any output layout
// down to stereo for us.
constexpr int kChannels = 2;
// Used when the sink reports a rate of zero, and as the rate before any default output has been
// seen.
constexpr std::uint32_t kFallbackRate = 48000;
// Small fragments keep the picture close to the sound; the backlog bound keeps a paused
// visualizer from resuming on seconds-old audio.
constexpr std::uint32_t kFragmentMs = 10;
// At the 48000 Hz fallback a stereo float frame is 8 bytes, so 384 bytes per millisecond:
// maxlength becomes 38400 bytes (100 ms) and fragsize 3840 bytes (10 ms).
constexpr std::uint32_t kBacklogMs = 100;
// In microseconds, as pa_context_rttime_new expects; Connect gives up waiting for the server after
// three seconds.
constexpr pa_usec_t kConnectTimeout = 3 * PA_USEC_PER_SEC;
// While a capture is wanted but no server answers (not started yet, restarted, crashed), the
// capture tries to connect again this often.
constexpr auto kReconnectInterval = std::chrono::seconds(3);

}  // namespace

struct PulseCapture::Impl {
    DiagnosticFn diagnostic;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;

    // The default output as last seen; guarded by the mainloop lock.
    bool haveDevice = false;
    std::string defaultSink;
    std::string defaultDescription;  // what the desktop calls the default output
    std::function<void()> onDefaultChanged;
    std::string monitorSource;
    std::uint32_t rate = kFallbackRate;
    std::string capturedSource;  // what the running stream records
    bool wantCapture = false;    // a capture was asked for: follow default-output changes
    int starts = 0;

    // Set by OnSinkInfo or DefaultGone when a default-output query finishes; Open clears it, asks,
    // then waits on it.
    bool refreshDone = false;
    bool connectTimedOut = false;
    // Whether the missing or lost server has been reported; cleared by a new connection, so
    // each outage is told once however often reconnecting fails.
    bool saidServerMissing = false;
    std::chrono::steady_clock::time_point nextReconnect{};
    bool saidStreamBroken = false;
    std::vector<float> scratch;  // for packets that arrive misaligned (never seen in practice)

    void Say(const std::string& line) const {
        if (diagnostic)
            diagnostic(line);
        else
            std::fprintf(stderr, "vekora: %s\n", line.c_str());
    }

    // ---- mainloop-thread callbacks (the lock is held while they run) ----

    static void OnContextState(pa_context* c, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        const pa_context_state_t state = pa_context_get_state(c);
        if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
            // A failure before any default output was seen is reported by Open instead, so it is
            // not told twice.
            if (self->haveDevice && !self->saidServerMissing) {
                self->saidServerMissing = true;
                self->Say(std::string("music capture: lost the sound server (") +
                          pa_strerror(pa_context_errno(c)) + ")");
            }
            self->haveDevice = false;
        }
        // Wakes Connect's wait loop, which then sees the failed or terminated state and returns
        // false.
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    static void OnConnectTimeout(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                                 void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        // Connect's wait loop checks this flag after every wake, so this signal ends a wait on a
        // server that never answers.
        self->connectTimedOut = true;
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    static void OnSubscription(pa_context*, pa_subscription_event_type_t type, uint32_t,
                               void* userdata) {
        // Only the server object carries the default output; a change of it may mean a new
        // default, which the capture must follow.
        if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SERVER)
            static_cast<Impl*>(userdata)->RefreshDefault();
    }

    // The default output is learnt in two steps: the server info names the default sink, then the
    // sink info gives its monitor source, rate and description.
    static void OnServerInfo(pa_context* c, const pa_server_info* info, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        const char* sink = info != nullptr ? info->default_sink_name : nullptr;
        if (sink == nullptr || *sink == '\0') {
            self->DefaultGone();
            return;
        }
        pa_operation* op = pa_context_get_sink_info_by_name(c, sink, &OnSinkInfo, self);
        if (op == nullptr)
            self->DefaultGone();
        else
            pa_operation_unref(op);
    }

    static void OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        if (eol < 0) {  // the default output vanished between the two questions
            self->DefaultGone();
            return;
        }
        // The positive eol call only ends the list; the data arrived in the earlier call with eol
        // zero.
        if (eol > 0 || info == nullptr)
            return;
        // A sink without a monitor source cannot be captured, so it counts as no device, although
        // its name and description are still stored.
        self->haveDevice = info->monitor_source_name != nullptr;
        const std::string description = info->description != nullptr ? info->description : "";
        // Compared before the assignments below, so the callback fires only when the name or
        // description really differs.
        const bool changed = self->defaultDescription != description ||
                             self->defaultSink != (info->name != nullptr ? info->name : "");
        self->defaultSink = info->name != nullptr ? info->name : "";
        self->defaultDescription = description;
        self->monitorSource = self->haveDevice ? info->monitor_source_name : "";
        self->rate = info->sample_spec.rate != 0 ? info->sample_spec.rate : kFallbackRate;
        // Only a wanted capture whose monitor differs from the recorded one is restarted; repeated
        // server events for the same default leave the running stream alone.
        if (self->wantCapture && self->haveDevice && self->monitorSource != self->capturedSource)
            self->StartStream();
        self->refreshDone = true;
        pa_threaded_mainloop_signal(self->loop, 0);
        // Called after the signal, still on the mainloop thread with the lock held, and only when
        // something visible changed.
        if (changed && self->onDefaultChanged)
            self->onDefaultChanged();
    }

    // ---- helpers; the caller holds the mainloop lock ----

    void DefaultGone() {
        // True only if there was something to lose, so a second DefaultGone in a row does not
        // notify again.
        const bool changed = haveDevice || !defaultDescription.empty();
        haveDevice = false;
        defaultSink.clear();
        defaultDescription.clear();
        if (changed && onDefaultChanged)
            onDefaultChanged();
        monitorSource.clear();
        // Also clears capturedSource, so when an output returns, even with the same monitor,
        // OnSinkInfo sees a difference and starts a new stream.
        ReleaseStream();
        refreshDone = true;
        pa_threaded_mainloop_signal(loop, 0);
    }

    // Asks the server for the default output; the answer arrives in OnSinkInfo/DefaultGone.
    void RefreshDefault() {
        pa_operation* op = pa_context_get_server_info(context, &OnServerInfo, this);
        if (op == nullptr)
            DefaultGone();
        else
            pa_operation_unref(op);
    }

    void ReleaseStream() {
        if (stream == nullptr)
            return;
        // Disconnecting is done only for a stream still creating or ready; a failed or terminated
        // one is only unreferenced.
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY || state == PA_STREAM_CREATING)
            pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
        capturedSource.clear();
    }

    bool StartStream() {
        // Any previous stream is released first, so at most one stream exists; on every failure
        // below, stream is left null.
        ReleaseStream();
        if (!haveDevice || context == nullptr)
            return false;
        // Float pairs at the output's own rate, matching what Drain hands to the sink as
        // interleaved floats.
        const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, rate, kChannels};
        stream = pa_stream_new(context, "Music visualizer", &format, nullptr);
        if (stream == nullptr)
            return false;
        const std::uint32_t bytesPerMs = rate * kChannels * sizeof(float) / 1000;
        pa_buffer_attr attr{};
        attr.maxlength = bytesPerMs * kBacklogMs;
        attr.fragsize = bytesPerMs * kFragmentMs;
        attr.tlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
        // The capture stays on this output's monitor; a new default output gets a new stream
        // (through the subscription) rather than being moved to whatever the server picks.
        const auto flags =
            static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
        if (pa_stream_connect_record(stream, monitorSource.c_str(), &attr, flags) < 0) {
            pa_stream_unref(stream);
            stream = nullptr;
            return false;
        }
        // Recorded as soon as the connect call succeeds, before the stream is ready; the
        // broken-stream message is rearmed for this stream.
        capturedSource = monitorSource;
        saidStreamBroken = false;
        ++starts;
        return true;
    }

    void Disconnect() {
        ReleaseStream();
        if (context != nullptr) {
            // The callbacks are removed first, so tearing down the context does not run
            // OnContextState and report this deliberate disconnect as a lost server.
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_set_subscribe_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }
        haveDevice = false;
    }

    // Connects and waits (bounded) for the context to be ready; false without a server.
    bool Connect() {
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Vekora Control Hub");
        if (context == nullptr)
            return false;
        pa_context_set_state_callback(context, &OnContextState, this);
        // No autospawn: the desktop session owns the sound server; we never start one.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        connectTimedOut = false;
        pa_time_event* timeout = pa_context_rttime_new(context, pa_rtclock_now() + kConnectTimeout,
                                                       &OnConnectTimeout, this);
        pa_context_state_t state;
        // Each pass waits for a signal from OnContextState or OnConnectTimeout, and the loop ends
        // on ready, on a failed or terminated state, or on the timeout.
        while ((state = pa_context_get_state(context)) != PA_CONTEXT_READY &&
               PA_CONTEXT_IS_GOOD(state) && !connectTimedOut)
            pa_threaded_mainloop_wait(loop);
        // Freed on every outcome, success included, since the wait it guarded is over.
        if (timeout != nullptr)
            pa_threaded_mainloop_get_api(loop)->time_free(timeout);
        if (state != PA_CONTEXT_READY)
            return false;
        pa_context_set_subscribe_callback(context, &OnSubscription, this);
        pa_operation* op =
            pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr);
        if (op != nullptr)
            pa_operation_unref(op);
        return true;
    }
};

PulseCapture::PulseCapture(DiagnosticFn diagnostic) : impl_(std::make_unique<Impl>()) {
    impl_->diagnostic = std::move(diagnostic);
}

PulseCapture::~PulseCapture() {
    if (impl_->loop == nullptr)
        return;
    // The stream and context are torn down under the lock; the loop thread is stopped and freed
    // only after that.
    pa_threaded_mainloop_lock(impl_->loop);
    impl_->Disconnect();
    pa_threaded_mainloop_unlock(impl_->loop);
    pa_threaded_mainloop_stop(impl_->loop);
    pa_threaded_mainloop_free(impl_->loop);
}

void PulseCapture::Open() {
    Impl& d = *impl_;
    // The mainloop is created once and kept across calls; later calls only reconnect when the
    // context is not ready.
    if (d.loop == nullptr) {
        d.loop = pa_threaded_mainloop_new();
        if (d.loop == nullptr || pa_threaded_mainloop_start(d.loop) < 0) {
            if (d.loop != nullptr)
                pa_threaded_mainloop_free(d.loop);
            d.loop = nullptr;
            d.Say("music capture: cannot start the sound client");
            return;
        }
    }
    pa_threaded_mainloop_lock(d.loop);
    const bool ready = d.context != nullptr && pa_context_get_state(d.context) == PA_CONTEXT_READY;
    if (!ready) {
        d.Disconnect();
        if (!d.Connect()) {
            // Reported once per outage; a later successful connect clears the flag.
            if (!d.saidServerMissing) {
                d.saidServerMissing = true;
                // A timeout or a missing context has no PulseAudio error to show.
                const char* why = d.connectTimedOut || d.context == nullptr
                                      ? "no answer"
                                      : pa_strerror(pa_context_errno(d.context));
                d.Say(std::string("music capture: no sound server (") + why +
                      "); the music lights show the background only");
            }
            d.Disconnect();
            pa_threaded_mainloop_unlock(d.loop);
            return;
        }
        d.saidServerMissing = false;
    }
    // The wait also ends if the context stops being ready, since no answer would then arrive.
    d.refreshDone = false;
    d.RefreshDefault();
    while (!d.refreshDone && d.context != nullptr &&
           pa_context_get_state(d.context) == PA_CONTEXT_READY)
        pa_threaded_mainloop_wait(d.loop);
    pa_threaded_mainloop_unlock(d.loop);
}

std::vector<std::string> PulseCapture::DeviceNames() const {
    if (impl_->loop == nullptr)
        return {};
    pa_threaded_mainloop_lock(impl_->loop);
    const bool have = impl_->haveDevice;
    pa_threaded_mainloop_unlock(impl_->loop);
    // At most one name: the fixed kDeviceName while a default output with a monitor is known.
    return have ? std::vector<std::string>{kDeviceName} : std::vector<std::string>{};
}

bool PulseCapture::Restart(int /*index*/) {
    // There is only ever one device, so every index means it.
    Impl& d = *impl_;
    if (d.loop == nullptr)
        return false;
    pa_threaded_mainloop_lock(d.loop);
    // Set before starting, so a stream that cannot start now is started later by OnSinkInfo or
    // Reconnect once an output appears.
    d.wantCapture = true;
    const bool started = d.StartStream();
    pa_threaded_mainloop_unlock(d.loop);
    return started;
}

void PulseCapture::Reconnect() {
    Impl& d = *impl_;
    pa_threaded_mainloop_lock(d.loop);
    const bool alive = d.context != nullptr && PA_CONTEXT_IS_GOOD(pa_context_get_state(d.context));
    const bool wanted = d.wantCapture;
    pa_threaded_mainloop_unlock(d.loop);
    const auto now = std::chrono::steady_clock::now();
    // Only a dead connection with a wanted capture is retried, and at most once per interval: a
    // failed attempt at second 0 allows the next at second 3.
    if (alive || !wanted || now < d.nextReconnect)
        return;
    d.nextReconnect = now + kReconnectInterval;
    Open();
    pa_threaded_mainloop_lock(d.loop);
    // Open may already have started the stream through OnSinkInfo, since wantCapture is set; this
    // covers the case where it did not.
    if (d.haveDevice && d.stream == nullptr)
        d.StartStream();
    pa_threaded_mainloop_unlock(d.loop);
}

void PulseCapture::Drain(PacketSink& sink) {
    Impl& d = *impl_;
    if (d.loop == nullptr)
        return;
    Reconnect();
    pa_threaded_mainloop_lock(d.loop);
    if (d.stream != nullptr) {
        const pa_stream_state_t state = pa_stream_get_state(d.stream);
        // The failed stream is released, which clears capturedSource so the next default-output
        // answer starts a fresh one.
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
            // Losing the whole server has been reported already; say nothing more then.
            const bool serverGone =
                d.context == nullptr || !PA_CONTEXT_IS_GOOD(pa_context_get_state(d.context));
            if (!d.saidStreamBroken && !serverGone) {
                d.saidStreamBroken = true;
                d.Say("music capture: the capture of " + d.capturedSource +
                      " stopped; waiting for a new default output");
            }
            d.ReleaseStream();
        } else if (state == PA_STREAM_READY) {
            const std::size_t frameBytes = kChannels * sizeof(float);
            for (;;) {
                const std::size_t readable = pa_stream_readable_size(d.stream);
                if (readable == 0 || readable == static_cast<std::size_t>(-1))
                    break;
                const void* data = nullptr;
                std::size_t bytes = 0;
                if (pa_stream_peek(d.stream, &data, &bytes) < 0 || bytes == 0)
                    break;
                // A hole (data lost in the server) carries no samples; skip it.
                if (data != nullptr) {
                    const std::size_t floats = bytes / sizeof(float);
                    const float* samples = static_cast<const float*>(data);
                    // The sink reads floats directly; an unaligned fragment is copied into scratch
                    // first.
                    if (reinterpret_cast<std::uintptr_t>(data) % alignof(float) != 0) {
                        d.scratch.resize(floats);
                        std::memcpy(d.scratch.data(), data, floats * sizeof(float));
                        samples = d.scratch.data();
                    }
                    // A 3840-byte fragment reaches the sink as 480 frames and 960 floats,
                    // interleaved left and right.
                    sink.OnPacket(samples, bytes / frameBytes, floats, kChannels);
                }
                // Every successful peek, a hole included, is followed by a drop, which releases
                // that fragment and moves on to the next one.
                pa_stream_drop(d.stream);
            }
        }
    }
    pa_threaded_mainloop_unlock(d.loop);
}

std::string PulseCapture::DefaultOutputDescription() const {
    if (impl_->loop == nullptr)
        return {};
    pa_threaded_mainloop_lock(impl_->loop);
    // Empty while no capturable default output is known, even if an old description is still
    // stored.
    std::string description = impl_->haveDevice ? impl_->defaultDescription : std::string();
    pa_threaded_mainloop_unlock(impl_->loop);
    return description;
}

void PulseCapture::SetDefaultChangedCallback(std::function<void()> callback) {
    // Without a mainloop no callback can run, so the field is set without locking.
    if (impl_->loop == nullptr) {
        impl_->onDefaultChanged = std::move(callback);
        return;
    }
    pa_threaded_mainloop_lock(impl_->loop);
    impl_->onDefaultChanged = std::move(callback);
    pa_threaded_mainloop_unlock(impl_->loop);
}

std::string PulseCapture::CaptureSourceName() const {
    if (impl_->loop == nullptr)
        return {};
    pa_threaded_mainloop_lock(impl_->loop);
    std::string name = impl_->capturedSource;
    pa_threaded_mainloop_unlock(impl_->loop);
    return name;
}

int PulseCapture::CaptureStarts() const {
    if (impl_->loop == nullptr)
        return 0;
    pa_threaded_mainloop_lock(impl_->loop);
    const int starts = impl_->starts;
    pa_threaded_mainloop_unlock(impl_->loop);
    return starts;
}

}  // namespace vekora
