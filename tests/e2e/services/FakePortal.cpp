/*
 * Serves the portal's FileChooser on the session bus and fakes the dialog. OpenFile parses the
 * caller's options into a PortalCall, exports a Request object at the handle path and replies with
 * that path at once. Unless answers are held, the path is queued, and a 20 ms timer later sends
 * each queued Response with the code and URI set at that moment. The poller drives both the bus
 * and the timer, so the owner's loop must call Dispatch for calls to be served and for answers to
 * go out.
 */
#include "tests/e2e/services/FakePortal.h"

#include <sys/epoll.h>
#include <systemd/sd-bus.h>

namespace vekora::testing {

// The bus callbacks reach the FakePortal through userdata and, as a friend, use its private state.
struct FakePortalHandlers {
    static FakePortal& P(void* userdata) { return *static_cast<FakePortal*>(userdata); }

    static int OpenFile(sd_bus_message* m, void* userdata, sd_bus_error*) {
        FakePortal& p = P(userdata);
        PortalCall call;
        const char* parent = nullptr;
        const char* title = nullptr;
        // The strings read point into the message, so each is copied into the call's std::string
        // fields.
        if (sd_bus_message_read(m, "ss", &parent, &title) < 0) {
            return -EINVAL;
        }
        call.parentWindow = parent;
        call.title = title;
        // The options form an a{sv} dict. Each entry is entered, decoded by its key and exited, so
        // that the next one can be read; unknown keys are skipped whole.
        sd_bus_message_enter_container(m, 'a', "{sv}");
        while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
            const char* key = nullptr;
            sd_bus_message_read(m, "s", &key);
            const std::string k = key;
            if (k == "handle_token") {
                const char* token = nullptr;
                sd_bus_message_read(m, "v", "s", &token);
                call.token = token;
            } else if (k == "directory" || k == "modal") {
                int value = 0;
                sd_bus_message_read(m, "v", "b", &value);
                (k == "directory" ? call.directory : call.modal) = value != 0;
            } else if (k == "filters") {
                // Each filter is (name, list of (kind, pattern)). The kind is dropped and each
                // pattern becomes its own pair, so a filter named Images with *.png and *.jpg
                // records two pairs.
                sd_bus_message_enter_container(m, 'v', "a(sa(us))");
                sd_bus_message_enter_container(m, 'a', "(sa(us))");
                while (sd_bus_message_enter_container(m, 'r', "sa(us)") > 0) {
                    const char* name = nullptr;
                    sd_bus_message_read(m, "s", &name);
                    sd_bus_message_enter_container(m, 'a', "(us)");
                    uint32_t kind = 0;
                    const char* pattern = nullptr;
                    while (sd_bus_message_read(m, "(us)", &kind, &pattern) > 0) {
                        call.filters.emplace_back(name, pattern);
                    }
                    // These two exits close the (us) array and the filter struct; the two after
                    // the loop close the outer array and the variant.
                    sd_bus_message_exit_container(m);
                    sd_bus_message_exit_container(m);
                }
                sd_bus_message_exit_container(m);
                sd_bus_message_exit_container(m);
            } else if (k == "current_filter") {
                // Only the current filter's name is kept; its patterns are skipped.
                sd_bus_message_enter_container(m, 'v', "(sa(us))");
                sd_bus_message_enter_container(m, 'r', "sa(us)");
                const char* name = nullptr;
                sd_bus_message_read(m, "s", &name);
                call.currentFilter = name;
                sd_bus_message_skip(m, "a(us)");
                sd_bus_message_exit_container(m);
                sd_bus_message_exit_container(m);
            } else {
                sd_bus_message_skip(m, "v");
            }
            sd_bus_message_exit_container(m);
        }
        // The handle path uses the caller's unique name without its leading ':' and with dots
        // turned into underscores. For example, ':1.42' becomes '1_42', giving
        // .../request/1_42/<token>.
        std::string sender = sd_bus_message_get_sender(m);
        sender.erase(0, 1);
        for (char& c : sender) {
            if (c == '.') {
                c = '_';
            }
        }
        // With IgnoreTokens set, the path is numbered by call instead: the first call gets
        // .../request/old/1, because calls_ is still empty at that point.
        const std::string path = p.ignoreTokens_ ? "/org/freedesktop/portal/desktop/request/old/" +
                                                       std::to_string(p.calls_.size() + 1)
                                                 : "/org/freedesktop/portal/desktop/request/" +
                                                       sender + "/" + call.token;
        p.calls_.push_back(call);
        sd_bus_slot* slot = nullptr;
        // The Request object is exported before the reply goes out, so the handle already answers
        // Close. Its slot is kept, which keeps the object alive until destruction.
        sd_bus_add_object_vtable(sd_bus_message_get_bus(m), &slot, path.c_str(),
                                 "org.freedesktop.portal.Request", RequestVtable(), &p);
        p.requests_.push_back(slot);
        // Held answers are never queued, so no Response is sent for them.
        if (!p.hold_) {
            p.pendingPaths_.push_back(path);
            p.poller_.Arm(p.respondTimer_, std::chrono::milliseconds(20));
        }
        return sd_bus_reply_method_return(m, "o", path.c_str());
    }

    // Counts Close calls on any request object; the object itself stays exported.
    static int Close(sd_bus_message* m, void* userdata, sd_bus_error*) {
        ++P(userdata).closed_;
        return sd_bus_reply_method_return(m, "");
    }

    static int Version(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                       void* userdata, sd_bus_error*) {
        return sd_bus_message_append(reply, "u", P(userdata).version_);
    }

    // The vtable is static so that it outlives every slot registered with it.
    static const sd_bus_vtable* RequestVtable() {
        static const sd_bus_vtable vtable[] = {
            SD_BUS_VTABLE_START(0),
            SD_BUS_METHOD("Close", "", "", FakePortalHandlers::Close, 0),
            SD_BUS_SIGNAL("Response", "ua{sv}", 0),
            SD_BUS_VTABLE_END,
        };
        return vtable;
    }
};

namespace {

const sd_bus_vtable kChooserVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("OpenFile", "ssa{sv}", "o", FakePortalHandlers::OpenFile, 0),
    SD_BUS_PROPERTY("version", "u", FakePortalHandlers::Version, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_VTABLE_END,
};

}  // namespace

// If the session bus can't be opened, the constructor returns with nothing registered.
FakePortal::FakePortal(uint32_t version) : version_(version) {
    std::string error;
    bus_ = BusConnection::OpenSession(error);
    if (!bus_) {
        return;
    }
    sd_bus_add_object_vtable(bus_->Bus(), &object_, "/org/freedesktop/portal/desktop",
                             "org.freedesktop.portal.FileChooser", kChooserVtable, this);
    sd_bus_request_name(bus_->Bus(), "org.freedesktop.portal.Desktop", 0);
    // The bus is dispatched whenever its fd becomes readable.
    poller_.Add(bus_->Fd(), EPOLLIN, [this](uint32_t) { bus_->Dispatch(); });
    // Sends one Response for each queued path. The results dict holds a one-element uris array
    // only when the code is 0. The queue is then cleared and the bus flushed.
    respondTimer_ = poller_.AddTimer([this] {
        for (const std::string& path : pendingPaths_) {
            sd_bus_message* signal = nullptr;
            sd_bus_message_new_signal(bus_->Bus(), &signal, path.c_str(),
                                      "org.freedesktop.portal.Request", "Response");
            sd_bus_message_append(signal, "u", response_);
            sd_bus_message_open_container(signal, 'a', "{sv}");
            if (response_ == 0) {
                sd_bus_message_open_container(signal, 'e', "sv");
                sd_bus_message_append(signal, "s", "uris");
                sd_bus_message_open_container(signal, 'v', "as");
                sd_bus_message_append(signal, "as", 1, uri_.c_str());
                sd_bus_message_close_container(signal);
                sd_bus_message_close_container(signal);
            }
            sd_bus_message_close_container(signal);
            sd_bus_send(bus_->Bus(), signal, nullptr);
            sd_bus_message_unref(signal);
        }
        pendingPaths_.clear();
        bus_->Flush();
    });
    // Flushing pushes the exported object and the name request onto the bus before the test starts
    // calling.
    bus_->Flush();
}

// Unreffing the slots unexports the Request objects and the FileChooser object. This runs before
// bus_ and the other members are destroyed.
FakePortal::~FakePortal() {
    for (sd_bus_slot* slot : requests_) {
        sd_bus_slot_unref(slot);
    }
    sd_bus_slot_unref(object_);
}

void FakePortal::Dispatch() {
    poller_.Dispatch();
}

}  // namespace vekora::testing
