/*
 * Publishes the program's tray icon as a StatusNotifierItem on the session bus and follows the
 * watcher service to learn whether a host shows it. The constructor claims a bus name, exports the
 * item and a DbusMenu, subscribes to watcher ownership changes and watcher signals, then starts a
 * chain of asynchronous calls: LookForWatcher, then OwnerAnswered, then Register, then Registered,
 * then AskForHost, then HostAnswered. Each pending call has its own slot, and Release drops a
 * stale one before a new call replaces it. Settle reports the first outcome once, and afterwards
 * SetState reports only changes. Callbacks into the program go through Queue and are run by
 * RunPending from Dispatch.
 */
#include "app/platform/tray/StatusNotifierItem.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdio>

namespace vekora {
namespace {

constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";
// The upper bound for each side of an icon image.
constexpr int kLargestIcon = 1024;

// Rejects empty, oversized, or inconsistent images: a 16x16 image needs exactly 256 argb values.
// The product is taken in size_t, so it cannot overflow int.
bool UsableImage(const TrayImage& image) {
    return image.width > 0 && image.height > 0 && image.width <= kLargestIcon &&
           image.height <= kLargestIcon &&
           image.argb.size() == static_cast<size_t>(image.width) * image.height;
}

// a(iiay): each size of the icon, its pixels as A, R, G, B bytes (network byte order).
int AppendPixmaps(sd_bus_message* reply, const std::vector<TrayImage>& images) {
    // Unusable images are left out instead of failing the property. After the first failed append,
    // the loop stops and the error is returned without closing the array.
    int rc = sd_bus_message_open_container(reply, 'a', "(iiay)");
    for (const TrayImage& image : images) {
        if (rc < 0) {
            break;
        }
        if (!UsableImage(image)) {
            continue;
        }
        std::vector<uint8_t> bytes;
        bytes.reserve(image.argb.size() * 4);
        // Each pixel is split from its high byte down, so 0x80FF0000 becomes the bytes 80 FF 00
        // 00, giving the A, R, G, B network order the property expects.
        for (uint32_t pixel : image.argb) {
            bytes.push_back(static_cast<uint8_t>(pixel >> 24));
            bytes.push_back(static_cast<uint8_t>(pixel >> 16));
            bytes.push_back(static_cast<uint8_t>(pixel >> 8));
            bytes.push_back(static_cast<uint8_t>(pixel));
        }
        rc = sd_bus_message_open_container(reply, 'r', "iiay");
        if (rc >= 0) {
            rc = sd_bus_message_append(reply, "ii", image.width, image.height);
        }
        if (rc >= 0) {
            rc = sd_bus_message_append_array(reply, 'y', bytes.data(), bytes.size());
        }
        if (rc >= 0) {
            rc = sd_bus_message_close_container(reply);
        }
    }
    if (rc >= 0) {
        rc = sd_bus_message_close_container(reply);
    }
    return rc;
}

}  // namespace

// Any value other than the two named hosts, NoTray included, reads "none".
const char* TrayHostName(TrayHost host) {
    switch (host) {
        case TrayHost::StatusNotifier:
            return "StatusNotifierItem";
        case TrayHost::XEmbed:
            return "XEmbed";
        case TrayHost::NoTray:
            break;
    }
    return "none";
}

// Property getters and method handlers for kItemVtable. Each takes the StatusNotifierItem from
// userdata and reads its private state directly.
struct StatusNotifierHandlers {
    static StatusNotifierItem& Item(void* userdata) {
        return *static_cast<StatusNotifierItem*>(userdata);
    }

    // Property names not matched here fall through with an empty string.
    static int Text(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply,
                    void* userdata, sd_bus_error*) {
        const StatusNotifierItem& item = Item(userdata);
        const std::string_view name = property;
        std::string value;
        if (name == "Category") {
            value = "ApplicationStatus";
        } else if (name == "Id") {
            value = "vekora-control-hub";
        } else if (name == "Title") {
            value = item.options_.title;
        } else if (name == "Status") {
            value = "Active";
        } else if (name == "IconName") {
            value = item.options_.iconName;
        }
        // IconThemePath, OverlayIconName, AttentionIconName, AttentionMovieName: empty.
        return sd_bus_message_append(reply, "s", value.c_str());
    }

    // Always 0: no window is tied to the icon.
    static int WindowId(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                        void*, sd_bus_error*) {
        return sd_bus_message_append(reply, "i", 0);
    }

    static int ItemIsMenu(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                          void*, sd_bus_error*) {
        // False: a left click activates the window; the menu belongs to the right button.
        return sd_bus_message_append(reply, "b", 0);
    }

    static int Menu(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                    sd_bus_error*) {
        return sd_bus_message_append(reply, "o", DbusMenu::kObjectPath);
    }

    static int IconPixmap(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                          void* userdata, sd_bus_error*) {
        return AppendPixmaps(reply, Item(userdata).options_.images);
    }

    // Serves the overlay and attention pixmaps as an empty image list.
    static int NoPixmap(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                        void*, sd_bus_error*) {
        return AppendPixmaps(reply, {});
    }

    // The tooltip struct holds the icon name, the same pixmaps as the icon, the title as heading
    // and an empty body.
    static int ToolTip(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                       void* userdata, sd_bus_error*) {
        const StatusNotifierItem& item = Item(userdata);
        int rc = sd_bus_message_open_container(reply, 'r', "sa(iiay)ss");
        if (rc >= 0) {
            rc = sd_bus_message_append(reply, "s", item.options_.iconName.c_str());
        }
        if (rc >= 0) {
            rc = AppendPixmaps(reply, item.options_.images);
        }
        if (rc >= 0) {
            rc = sd_bus_message_append(reply, "ss", item.options_.title.c_str(), "");
        }
        if (rc >= 0) {
            rc = sd_bus_message_close_container(reply);
        }
        return rc;
    }

    // A stored activation token is copied into the activation and then cleared, so each token is
    // used at most once. The callback runs later through Queue with a copy of the activation, and
    // the item is captured by reference.
    static int Activate(sd_bus_message* m, void* userdata, sd_bus_error*) {
        StatusNotifierItem& item = Item(userdata);
        int32_t x = 0;
        int32_t y = 0;
        const int rc = sd_bus_message_read(m, "ii", &x, &y);
        if (rc < 0) {
            return rc;
        }
        TrayActivation activation{x, y, 0, item.activationToken_};
        item.activationToken_.clear();
        item.Queue([&item, activation] {
            if (item.callbacks_.activate) {
                item.callbacks_.activate(activation);
            }
        });
        return sd_bus_reply_method_return(m, "");
    }

    // Follows the same token and queue handling as Activate, but runs the contextMenu callback.
    static int ContextMenu(sd_bus_message* m, void* userdata, sd_bus_error*) {
        StatusNotifierItem& item = Item(userdata);
        int32_t x = 0;
        int32_t y = 0;
        const int rc = sd_bus_message_read(m, "ii", &x, &y);
        if (rc < 0) {
            return rc;
        }
        TrayActivation activation{x, y, 0, item.activationToken_};
        item.activationToken_.clear();
        item.Queue([&item, activation] {
            if (item.callbacks_.contextMenu) {
                item.callbacks_.contextMenu(activation);
            }
        });
        return sd_bus_reply_method_return(m, "");
    }

    // The middle button and the wheel have no meaning for this icon.
    static int Ignore(sd_bus_message* m, void*, sd_bus_error*) {
        return sd_bus_reply_method_return(m, "");
    }

    // Hosts on desktops with XDG activation hand over a token just before Activate; the window
    // needs it to be allowed to take the focus.
    static int ProvideXdgActivationToken(sd_bus_message* m, void* userdata, sd_bus_error*) {
        const char* token = nullptr;
        const int rc = sd_bus_message_read(m, "s", &token);
        if (rc < 0) {
            return rc;
        }
        Item(userdata).activationToken_ = token;
        return sd_bus_reply_method_return(m, "");
    }

    // The finished call's slot is released first. An error reply means no watcher is present, so
    // the item settles as not shown. Otherwise it registers with the watcher.
    static int OwnerAnswered(sd_bus_message* m, void* userdata, sd_bus_error*) {
        StatusNotifierItem& item = Item(userdata);
        StatusNotifierItem::Release(item.ownerCall_);
        if (sd_bus_message_is_method_error(m, nullptr)) {
            // Nobody owns the watcher's name: no notification area of this kind (yet).
            item.SetState(false, false);
            item.Settle();
        } else {
            item.Register();
        }
        return 0;
    }

    // Success sets registered_ but reports nothing yet. The state is reported once HostAnswered
    // learns whether a host exists. A refusal is logged, and the item settles as not shown.
    static int Registered(sd_bus_message* m, void* userdata, sd_bus_error*) {
        StatusNotifierItem& item = Item(userdata);
        StatusNotifierItem::Release(item.registerCall_);
        if (sd_bus_message_is_method_error(m, nullptr)) {
            const sd_bus_error* error = sd_bus_message_get_error(m);
            std::fprintf(stderr, "tray: the StatusNotifierWatcher refused the icon: %s\n",
                         error != nullptr && error->message ? error->message : "unknown error");
            item.SetState(false, false);
            item.Settle();
            return 0;
        }
        item.registered_ = true;
        item.AskForHost();
        return 0;
    }

    // Reads the watcher's IsStatusNotifierHostRegistered property from a variant. An error reply
    // or an unreadable value counts as a host being present. For example, a reply of false with
    // registered_ true gives Host() NoTray.
    static int HostAnswered(sd_bus_message* m, void* userdata, sd_bus_error*) {
        StatusNotifierItem& item = Item(userdata);
        StatusNotifierItem::Release(item.hostCall_);
        int present = 1;  // a watcher that cannot say is taken to have a host
        if (!sd_bus_message_is_method_error(m, nullptr)) {
            if (sd_bus_message_read(m, "v", "b", &present) < 0) {
                present = 1;
            }
        }
        item.SetState(item.registered_, present != 0);
        item.Settle();
        return 0;
    }

    // The match limits this to the watcher's name. Outstanding registration and host calls are
    // dropped, and the item is marked unregistered. An empty new owner means the watcher left, and
    // the item stays unregistered until a later owner appears and Register runs again.
    static int OwnerChanged(sd_bus_message* m, void* userdata, sd_bus_error*) {
        StatusNotifierItem& item = Item(userdata);
        const char* name = nullptr;
        const char* oldOwner = nullptr;
        const char* newOwner = nullptr;
        if (sd_bus_message_read(m, "sss", &name, &oldOwner, &newOwner) < 0) {
            return 0;
        }
        // Whatever the old watcher knew is gone with it.
        StatusNotifierItem::Release(item.registerCall_);
        StatusNotifierItem::Release(item.hostCall_);
        item.SetState(false, false);
        if (newOwner != nullptr && newOwner[0] != '\0') {
            item.Register();
        }
        return 0;
    }

    // A host appearing is trusted at once. A host leaving prompts a fresh query instead of
    // assuming that none remains.
    static int WatcherSignal(sd_bus_message* m, void* userdata, sd_bus_error*) {
        StatusNotifierItem& item = Item(userdata);
        const std::string_view member = sd_bus_message_get_member(m);
        if (member == "StatusNotifierHostRegistered") {
            item.SetState(item.registered_, true);
        } else if (member == "StatusNotifierHostUnregistered" && item.registered_) {
            item.AskForHost();  // another host may still be there
        }
        return 0;
    }
};

namespace {

// EMITS_CHANGE allows a PropertiesChanged signal to be emitted for these text properties when they
// change.
#define VEKORA_TEXT_PROPERTY(name) \
    SD_BUS_PROPERTY(name, "s", StatusNotifierHandlers::Text, 0, SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE)

const sd_bus_vtable kItemVtable[] = {
    SD_BUS_VTABLE_START(0),
    VEKORA_TEXT_PROPERTY("Category"),
    VEKORA_TEXT_PROPERTY("Id"),
    VEKORA_TEXT_PROPERTY("Title"),
    VEKORA_TEXT_PROPERTY("Status"),
    VEKORA_TEXT_PROPERTY("IconName"),
    VEKORA_TEXT_PROPERTY("IconThemePath"),
    VEKORA_TEXT_PROPERTY("OverlayIconName"),
    VEKORA_TEXT_PROPERTY("AttentionIconName"),
    VEKORA_TEXT_PROPERTY("AttentionMovieName"),
    SD_BUS_PROPERTY("WindowId", "i", StatusNotifierHandlers::WindowId, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconPixmap", "a(iiay)", StatusNotifierHandlers::IconPixmap, 0,
                    SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE),
    SD_BUS_PROPERTY("OverlayIconPixmap", "a(iiay)", StatusNotifierHandlers::NoPixmap, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AttentionIconPixmap", "a(iiay)", StatusNotifierHandlers::NoPixmap, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", StatusNotifierHandlers::ToolTip, 0,
                    SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE),
    SD_BUS_PROPERTY("ItemIsMenu", "b", StatusNotifierHandlers::ItemIsMenu, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Menu", "o", StatusNotifierHandlers::Menu, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("Activate", "ii", "", StatusNotifierHandlers::Activate,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SecondaryActivate", "ii", "", StatusNotifierHandlers::Ignore,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("ContextMenu", "ii", "", StatusNotifierHandlers::ContextMenu,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Scroll", "is", "", StatusNotifierHandlers::Ignore, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("ProvideXdgActivationToken", "s", "",
                  StatusNotifierHandlers::ProvideXdgActivationToken, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("NewTitle", "", 0),
    SD_BUS_SIGNAL("NewIcon", "", 0),
    SD_BUS_SIGNAL("NewAttentionIcon", "", 0),
    SD_BUS_SIGNAL("NewOverlayIcon", "", 0),
    SD_BUS_SIGNAL("NewToolTip", "", 0),
    SD_BUS_SIGNAL("NewStatus", "s", 0),
    SD_BUS_VTABLE_END,
};

#undef VEKORA_TEXT_PROPERTY

}  // namespace

// Without a bus, settled_ is set directly, so no initial hostChanged is queued and Host() stays
// NoTray. Request flags of 0 mean a taken name fails instead of queueing. With pid 4242, the loop
// tries "org.kde.StatusNotifierItem-4242-1", then "-2", up to "-16".
StatusNotifierItem::StatusNotifierItem(TrayOptions options, TrayCallbacks callbacks)
    : options_(std::move(options)), callbacks_(std::move(callbacks)) {
    bus_ = BusConnection::OpenSession(error_);
    if (!bus_) {
        settled_ = true;
        return;
    }
    sd_bus* bus = bus_->Bus();
    // The name is per process; a second item of the same process (tests) takes the next one.
    for (int n = 1; n <= 16 && busName_.empty(); ++n) {
        const std::string name =
            "org.kde.StatusNotifierItem-" + std::to_string(::getpid()) + "-" + std::to_string(n);
        if (sd_bus_request_name(bus, name.c_str(), 0) >= 0) {
            busName_ = name;
        }
    }
    // Resetting bus_ leaves Host() at NoTray and makes Dispatch skip the bus.
    if (busName_.empty() || sd_bus_add_object_vtable(bus, &objectSlot_, kObjectPath, kItemInterface,
                                                     kItemVtable, this) < 0) {
        error_ = "cannot publish the tray icon on the session bus";
        bus_.reset();
        settled_ = true;
        return;
    }
    // The menu's click handler defers the exit callback through Queue instead of running it inside
    // the bus handler.
    menu_ = std::make_unique<DbusMenu>(bus, options_.exitLabel, [this](int) {
        Queue([this] {
            if (callbacks_.exit) {
                callbacks_.exit();
            }
        });
    });
    sd_bus_add_match(bus, &ownerMatch_,
                     "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
                     "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
                     "arg0='org.kde.StatusNotifierWatcher'",
                     StatusNotifierHandlers::OwnerChanged, this);
    sd_bus_add_match(bus, &hostMatch_,
                     "type='signal',path='/StatusNotifierWatcher',"
                     "interface='org.kde.StatusNotifierWatcher'",
                     StatusNotifierHandlers::WatcherSignal, this);
    // A lost connection is reported as no tray, settling first if no answer had arrived yet.
    bus_->OnDisconnected([this] {
        SetState(false, false);
        Settle();
    });
    LookForWatcher();
    // Flushed so the name request and the first GetNameOwner call are sent without waiting for
    // Dispatch.
    bus_->Flush();
}

// Outstanding calls and matches are released before the object slot. Releasing a call slot cancels
// its reply callback, so no handler receives this item after destruction.
StatusNotifierItem::~StatusNotifierItem() {
    for (sd_bus_slot** slot :
         {&hostCall_, &registerCall_, &ownerCall_, &hostMatch_, &ownerMatch_, &objectSlot_}) {
        Release(*slot);
    }
    menu_.reset();
}

// Takes the slot by reference and nulls it, so a repeated Release or a later call on the same slot
// does nothing.
void StatusNotifierItem::Release(sd_bus_slot*& slot) {
    if (slot != nullptr) {
        sd_bus_slot_unref(slot);
        slot = nullptr;
    }
}

// Bus handlers run first, then the callbacks they queued, and the final flush sends any replies or
// calls produced by either step.
void StatusNotifierItem::Dispatch() {
    if (bus_) {
        bus_->Dispatch();
    }
    RunPending();
    if (bus_) {
        bus_->Flush();
    }
}

// Swapping first means callbacks queued while these run wait for the next Dispatch, and pending_
// is not modified while it is being iterated.
void StatusNotifierItem::RunPending() {
    std::vector<std::function<void()>> ready;
    ready.swap(pending_);
    for (auto& callback : ready) {
        callback();
    }
}

// A tray is reported only when the item is registered, a host is present, and the connection is
// still open.
TrayHost StatusNotifierItem::Host() const {
    return registered_ && hostPresent_ && bus_ && bus_->Open() ? TrayHost::StatusNotifier
                                                               : TrayHost::NoTray;
}

// The label is stored even when no menu exists. menu_ exists only after bus_ was opened, so the
// flush has a connection, and it sends the menu's signals at once.
void StatusNotifierItem::SetExitLabel(const std::string& label) {
    options_.exitLabel = label;
    if (menu_) {
        menu_->SetLabel(label);
        bus_->Flush();
    }
}

// If the call cannot even be sent, the item settles with whatever state is current.
void StatusNotifierItem::LookForWatcher() {
    Release(ownerCall_);
    if (sd_bus_call_method_async(bus_->Bus(), &ownerCall_, "org.freedesktop.DBus",
                                 "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
                                 StatusNotifierHandlers::OwnerAnswered, this, "s",
                                 kWatcherName) < 0) {
        Settle();
    }
}

// registered_ is cleared before the call, so Host() reports NoTray until Registered confirms.
void StatusNotifierItem::Register() {
    Release(registerCall_);
    registered_ = false;
    if (sd_bus_call_method_async(bus_->Bus(), &registerCall_, kWatcherName, kWatcherPath,
                                 kWatcherInterface, "RegisterStatusNotifierItem",
                                 StatusNotifierHandlers::Registered, this, "s",
                                 busName_.c_str()) < 0) {
        SetState(false, false);
        Settle();
    }
}

// Failing to send the query is treated like an unreadable answer: a host is assumed present.
void StatusNotifierItem::AskForHost() {
    Release(hostCall_);
    if (sd_bus_call_method_async(bus_->Bus(), &hostCall_, kWatcherName, kWatcherPath,
                                 "org.freedesktop.DBus.Properties", "Get",
                                 StatusNotifierHandlers::HostAnswered, this, "ss",
                                 kWatcherInterface, "IsStatusNotifierHostRegistered") < 0) {
        SetState(registered_, true);
        Settle();
    }
}

// Before Settle, the values are only stored. Afterwards, hostChanged is queued only when the
// derived TrayHost differs from the last reported one. For example, registered with no host gives
// NoTray, and a later StatusNotifierHostRegistered signal queues StatusNotifier.
void StatusNotifierItem::SetState(bool registered, bool hostPresent) {
    registered_ = registered;
    hostPresent_ = hostPresent;
    if (!settled_) {
        return;
    }
    const TrayHost now = Host();
    if (now != reported_) {
        reported_ = now;
        Queue([this, now] {
            if (callbacks_.hostChanged) {
                callbacks_.hostChanged(now);
            }
        });
    }
}

// Runs once. It reports the current TrayHost even when it is NoTray, so the program always gets
// one first answer.
void StatusNotifierItem::Settle() {
    if (settled_) {
        return;
    }
    settled_ = true;
    reported_ = Host();
    const TrayHost now = reported_;
    Queue([this, now] {
        if (callbacks_.hostChanged) {
            callbacks_.hostChanged(now);
        }
    });
}

}  // namespace vekora
