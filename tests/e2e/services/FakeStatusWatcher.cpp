/*
 * Plays both the StatusNotifierWatcher and the panel host on the session bus for tray tests.
 * Incoming registrations fill the list that RegisteredStatusNotifierItems reports, and the host
 * flag answers IsStatusNotifierHostRegistered. Host-side calls on an item are sent asynchronously.
 * Their reply handlers count each answer, note any error name in lastError and parse menu and
 * property replies into the fields the test reads. Replies arrive only while the caller dispatches
 * the bus returned by Source().
 */
#include "tests/e2e/services/FakeStatusWatcher.h"

#include <systemd/sd-bus.h>

namespace vekora::testing {

// The static callbacks reach the watcher through userdata; friendship gives them its private
// fields.
struct FakeWatcherHandlers {
    static FakeStatusWatcher& W(void* userdata) {
        return *static_cast<FakeStatusWatcher*>(userdata);
    }

    // Each registration is appended in call order, duplicates included. A call without a string
    // argument gets EINVAL.
    static int Register(sd_bus_message* m, void* userdata, sd_bus_error*) {
        const char* service = nullptr;
        if (sd_bus_message_read(m, "s", &service) < 0) {
            return -EINVAL;
        }
        W(userdata).registrations_.push_back(service);
        return sd_bus_reply_method_return(m, "");
    }

    // Host registrations are answered but not recorded.
    static int Ignore(sd_bus_message* m, void*, sd_bus_error*) {
        return sd_bus_reply_method_return(m, "");
    }

    static int HostFlag(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                        void* userdata, sd_bus_error*) {
        return sd_bus_message_append(reply, "b", W(userdata).host_ ? 1 : 0);
    }

    // An empty registration list still yields an empty array.
    static int Items(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                     void* userdata, sd_bus_error*) {
        int rc = sd_bus_message_open_container(reply, 'a', "s");
        for (const auto& r : W(userdata).registrations_) {
            rc = sd_bus_message_append(reply, "s", r.c_str());
        }
        return rc < 0 ? rc : sd_bus_message_close_container(reply);
    }

    static int Version(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                       sd_bus_error*) {
        return sd_bus_message_append(reply, "i", 0);
    }

    // Every reply passes through here, so answered_ counts errors and successes alike. An error
    // without a name is recorded as "error".
    static bool Failed(FakeStatusWatcher& w, sd_bus_message* m) {
        ++w.answered_;
        if (sd_bus_message_is_method_error(m, nullptr)) {
            const sd_bus_error* e = sd_bus_message_get_error(m);
            w.lastError = e && e->name ? e->name : "error";
            return true;
        }
        return false;
    }

    // Replies to Call and ClickMenu carry nothing to read, so only the count and any error are
    // kept.
    static int Done(sd_bus_message* m, void* userdata, sd_bus_error*) {
        Failed(W(userdata), m);
        return 0;
    }

    // (ia{sv}av), recursively; collects entries with a label.
    static int ReadItem(sd_bus_message* m, std::vector<MenuEntry>& out) {
        // Returns without reading when no item struct follows, which ends the caller's loops.
        // Otherwise the entry is added before its children, giving depth-first order: a root
        // without a label holding A, which holds B, yields A then B.
        int rc = sd_bus_message_enter_container(m, 'r', "ia{sv}av");
        if (rc <= 0) {
            return rc;
        }
        MenuEntry entry;
        sd_bus_message_read(m, "i", &entry.id);
        sd_bus_message_enter_container(m, 'a', "{sv}");
        while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
            const char* key = nullptr;
            sd_bus_message_read(m, "s", &key);
            // Only label is decoded; every other property's variant is skipped whole.
            if (std::string(key) == "label") {
                const char* text = nullptr;
                sd_bus_message_read(m, "v", "s", &text);
                entry.label = text;
            } else {
                sd_bus_message_skip(m, "v");
            }
            sd_bus_message_exit_container(m);
        }
        sd_bus_message_exit_container(m);
        // Entries with an empty or missing label are left out of the list, but their children are
        // still read.
        if (!entry.label.empty()) {
            out.push_back(entry);
        }
        // Each child is a variant wrapping another item struct, and it is read by recursion into
        // the same list.
        sd_bus_message_enter_container(m, 'a', "v");
        while (sd_bus_message_enter_container(m, 'v', "(ia{sv}av)") > 0) {
            ReadItem(m, out);
            sd_bus_message_exit_container(m);
        }
        sd_bus_message_exit_container(m);
        // This last exit closes the item struct itself.
        return sd_bus_message_exit_container(m);
    }

    // On an error reply the previous menu and revision stay. Otherwise the menu is rebuilt from
    // scratch: the revision is read first, then the root item.
    static int Layout(sd_bus_message* m, void* userdata, sd_bus_error*) {
        FakeStatusWatcher& w = W(userdata);
        if (Failed(w, m)) {
            return 0;
        }
        w.menu_.clear();
        sd_bus_message_read(m, "u", &w.revision_);
        ReadItem(m, w.menu_);
        return 0;
    }

    static int Property(sd_bus_message* m, void* userdata, sd_bus_error*) {
        FakeStatusWatcher& w = W(userdata);
        if (Failed(w, m)) {
            return 0;
        }
        // Get returns a variant, so the signature of its contents is peeked to choose the
        // decoding. Any other signature leaves the fields from earlier reads unchanged.
        const char* type = nullptr;
        sd_bus_message_peek_type(m, nullptr, &type);
        const std::string signature = type != nullptr ? type : "";
        sd_bus_message_enter_container(m, 'v', signature.c_str());
        if (signature == "s" || signature == "o") {
            const char* text = nullptr;
            // s and o are both read as a string, using the signature's first character as the
            // type.
            sd_bus_message_read_basic(m, signature[0], &text);
            w.propertyText_ = text;
        } else if (signature == "a(iiay)") {
            sd_bus_message_enter_container(m, 'a', "(iiay)");
            // Only the first pixmap is read: its width and bytes are kept and its height dropped.
            // An empty array leaves the old pixmap in place.
            if (sd_bus_message_enter_container(m, 'r', "iiay") > 0) {
                int height = 0;
                sd_bus_message_read(m, "ii", &w.pixmapWidth_, &height);
                const void* data = nullptr;
                size_t size = 0;
                sd_bus_message_read_array(m, 'y', &data, &size);
                const auto* bytes = static_cast<const uint8_t*>(data);
                w.pixmapBytes_.assign(bytes, bytes + size);
            }
        } else if (signature == "(sa(iiay)ss)") {
            // In this struct the title is the second string, after the icon name and the skipped
            // pixmaps. Neither the icon name nor the trailing string is kept.
            sd_bus_message_enter_container(m, 'r', "sa(iiay)ss");
            const char* icon = nullptr;
            sd_bus_message_read(m, "s", &icon);
            sd_bus_message_skip(m, "a(iiay)");
            const char* title = nullptr;
            sd_bus_message_read(m, "s", &title);
            w.propertyText_ = title;
        }
        return 0;
    }
};

namespace {

// The vtable is exported at /StatusNotifierWatcher. The two list-like properties are marked as
// emitting changes, and ProtocolVersion as constant.
const sd_bus_vtable kWatcherVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", FakeWatcherHandlers::Register, 0),
    SD_BUS_METHOD("RegisterStatusNotifierHost", "s", "", FakeWatcherHandlers::Ignore, 0),
    SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", FakeWatcherHandlers::HostFlag, 0,
                    SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE),
    SD_BUS_PROPERTY("RegisteredStatusNotifierItems", "as", FakeWatcherHandlers::Items, 0,
                    SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE),
    SD_BUS_PROPERTY("ProtocolVersion", "i", FakeWatcherHandlers::Version, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_SIGNAL("StatusNotifierItemRegistered", "s", 0),
    SD_BUS_SIGNAL("StatusNotifierItemUnregistered", "s", 0),
    SD_BUS_SIGNAL("StatusNotifierHostRegistered", "", 0),
    SD_BUS_SIGNAL("StatusNotifierHostUnregistered", "", 0),
    SD_BUS_VTABLE_END,
};

}  // namespace

// If the bus can't be opened, the reason goes to lastError and nothing is exported.
FakeStatusWatcher::FakeStatusWatcher(bool hostPresent) : host_(hostPresent) {
    std::string error;
    bus_ = BusConnection::OpenSession(error);
    if (!bus_) {
        lastError = error;
        return;
    }
    sd_bus_add_object_vtable(bus_->Bus(), &object_, "/StatusNotifierWatcher",
                             "org.kde.StatusNotifierWatcher", kWatcherVtable, this);
    // owned_ records whether the request for the well-known name succeeded.
    owned_ = sd_bus_request_name(bus_->Bus(), "org.kde.StatusNotifierWatcher", 0) >= 0;
    bus_->Flush();
}

// Unreffing the call slots drops any replies still pending, so no handler runs on a destroyed
// watcher. Unreffing object_ unexports the watcher.
FakeStatusWatcher::~FakeStatusWatcher() {
    for (sd_bus_slot* slot : calls_) {
        sd_bus_slot_unref(slot);
    }
    sd_bus_slot_unref(object_);
}

// The flag changes before the signal, so a client that reacts by reading the property sees the new
// value; the flush sends the signal right away.
void FakeStatusWatcher::SetHost(bool present) {
    host_ = present;
    sd_bus_emit_signal(bus_->Bus(), "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                       present ? "StatusNotifierHostRegistered" : "StatusNotifierHostUnregistered",
                       "");
    bus_->Flush();
}

// Calls member with x and y on the item's /StatusNotifierItem object; the answer is counted by
// Done.
void FakeStatusWatcher::Call(const std::string& service, const std::string& member, int x, int y) {
    sd_bus_slot* slot = nullptr;
    sd_bus_call_method_async(bus_->Bus(), &slot, service.c_str(), "/StatusNotifierItem",
                             "org.kde.StatusNotifierItem", member.c_str(),
                             FakeWatcherHandlers::Done, this, "ii", x, y);
    calls_.push_back(slot);
    bus_->Flush();
}

void FakeStatusWatcher::ReadMenu(const std::string& service) {
    sd_bus_slot* slot = nullptr;
    // Asks for the layout from parent 0 with depth -1 and no property names; Layout parses the
    // reply.
    sd_bus_call_method_async(bus_->Bus(), &slot, service.c_str(), "/MenuBar",
                             "com.canonical.dbusmenu", "GetLayout", FakeWatcherHandlers::Layout,
                             this, "iias", 0, -1, 0);
    calls_.push_back(slot);
    bus_->Flush();
}

void FakeStatusWatcher::ClickMenu(const std::string& service, int id) {
    sd_bus_slot* slot = nullptr;
    // Sends a clicked event for id, with an empty string as its data and a timestamp of 0.
    sd_bus_call_method_async(bus_->Bus(), &slot, service.c_str(), "/MenuBar",
                             "com.canonical.dbusmenu", "Event", FakeWatcherHandlers::Done, this,
                             "isvu", id, "clicked", "s", "", 0u);
    calls_.push_back(slot);
    bus_->Flush();
}

void FakeStatusWatcher::ReadProperty(const std::string& service, const std::string& property) {
    sd_bus_slot* slot = nullptr;
    // Properties.Get on the item interface; Property decodes the returned value.
    sd_bus_call_method_async(bus_->Bus(), &slot, service.c_str(), "/StatusNotifierItem",
                             "org.freedesktop.DBus.Properties", "Get",
                             FakeWatcherHandlers::Property, this, "ss",
                             "org.kde.StatusNotifierItem", property.c_str());
    calls_.push_back(slot);
    bus_->Flush();
}

}  // namespace vekora::testing
