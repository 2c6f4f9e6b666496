/*
 * Publishes a two-entry menu tree, the root (id 0) and the exit entry, as a dbusmenu object on an
 * sd-bus connection and answers the host's layout, property and event calls from the DbusMenu
 * passed as userdata. The static handlers in DbusMenuHandlers are friends of DbusMenu, so they
 * read label_ and revision_ directly, and kMenuVtable maps each interface member to one of them.
 * The constructor registers the vtable, and the slot it gets back keeps the object on the bus
 * until the destructor releases it. SetLabel bumps the revision and signals the change, and a
 * click on the exit entry reaches the program through Clicked only after the reply has been sent.
 */
#include "app/platform/tray/DbusMenu.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <vector>

namespace vekora {
namespace {

// Used both to register the vtable and to name the sender interface of the signals in SetLabel.
constexpr const char* kInterface = "com.canonical.dbusmenu";
// The tree holds only this root and DbusMenu::kExitItemId, and KnownItem accepts exactly these two
// ids.
constexpr int kRootId = 0;

// Frees a string list read from a message.
struct StringList {
    // A null-terminated array filled by sd_bus_message_read_strv, which allocates both the array
    // and each string, so the destructor frees every element before the array itself.
    char** items = nullptr;
    ~StringList() {
        if (items != nullptr) {
            for (char** p = items; *p != nullptr; ++p) {
                free(*p);
            }
            free(items);
        }
    }
    // Filters properties by the names the host asked for. An absent or empty list means every
    // property, so a host that sends no names gets the full set. With {"label"}, only the label is
    // appended for the exit entry, and the root gets an empty dictionary.
    bool Wants(const char* name) const {
        if (items == nullptr || items[0] == nullptr) {
            return true;  // no names asked for: every property
        }
        for (char** p = items; *p != nullptr; ++p) {
            if (std::string_view(*p) == name) {
                return true;
            }
        }
        return false;
    }
};

bool KnownItem(int id) {
    return id == kRootId || id == DbusMenu::kExitItemId;
}

}  // namespace

// Static sd-bus callbacks. A negative return is an errno that sd-bus turns into an error reply,
// and handlers that build their own reply send it and return the send result.
struct DbusMenuHandlers {
    static int AppendProperties(sd_bus_message* reply, const DbusMenu& menu, int id,
                                const StringList& names) {
        // Callers only pass known ids, so any id other than the root is treated as the exit entry.
        // The root carries only children-display "submenu", and the exit entry carries its label,
        // with enabled and visible both true. Each append runs only while rc is non-negative. On
        // failure the dictionary is left open and rc is returned, and the caller then drops the
        // reply without sending it.
        int rc = sd_bus_message_open_container(reply, 'a', "{sv}");
        if (rc < 0) {
            return rc;
        }
        if (id == kRootId) {
            if (names.Wants("children-display")) {
                rc = sd_bus_message_append(reply, "{sv}", "children-display", "s", "submenu");
            }
        } else {
            if (rc >= 0 && names.Wants("label")) {
                rc = sd_bus_message_append(reply, "{sv}", "label", "s", menu.label_.c_str());
            }
            if (rc >= 0 && names.Wants("enabled")) {
                rc = sd_bus_message_append(reply, "{sv}", "enabled", "b", 1);
            }
            if (rc >= 0 && names.Wants("visible")) {
                rc = sd_bus_message_append(reply, "{sv}", "visible", "b", 1);
            }
        }
        if (rc < 0) {
            return rc;
        }
        return sd_bus_message_close_container(reply);
    }

    // (ia{sv}av): the item, its properties and, down to `depth` levels (-1: all), its children.
    static int AppendItem(sd_bus_message* reply, const DbusMenu& menu, int id, int depth,
                          const StringList& names) {
        // The children array is a list of variants, each wrapping a nested (ia{sv}av). Only the
        // root has a child. A depth of 0 gives an empty child list, and any other value, -1
        // included, adds the exit entry with depth - 1. For example, GetLayout(0, 1) yields the
        // root holding the exit entry, and that entry is appended with depth 0 and an empty child
        // list.
        int rc = sd_bus_message_open_container(reply, 'r', "ia{sv}av");
        if (rc >= 0) {
            rc = sd_bus_message_append(reply, "i", id);
        }
        if (rc >= 0) {
            rc = AppendProperties(reply, menu, id, names);
        }
        if (rc >= 0) {
            rc = sd_bus_message_open_container(reply, 'a', "v");
        }
        if (rc >= 0 && id == kRootId && depth != 0) {
            rc = sd_bus_message_open_container(reply, 'v', "(ia{sv}av)");
            if (rc >= 0) {
                rc = AppendItem(reply, menu, DbusMenu::kExitItemId, depth - 1, names);
            }
            if (rc >= 0) {
                rc = sd_bus_message_close_container(reply);
            }
        }
        // Containers close in the reverse order of opening: first the child array, then the item
        // struct.
        if (rc >= 0) {
            rc = sd_bus_message_close_container(reply);  // av
        }
        if (rc >= 0) {
            rc = sd_bus_message_close_container(reply);  // the struct
        }
        return rc;
    }

    // The reply is built by hand because the nested struct has to be assembled step by step. A
    // null bus in sd_bus_send sends the reply on the connection the call came from. The reply is
    // unreferenced on every path, including the one where creating it failed and it is still null.
    static int GetLayout(sd_bus_message* m, void* userdata, sd_bus_error* error) {
        const auto& menu = *static_cast<DbusMenu*>(userdata);
        int32_t parent = 0;
        int32_t depth = -1;
        StringList names;
        int rc = sd_bus_message_read(m, "ii", &parent, &depth);
        if (rc >= 0) {
            rc = sd_bus_message_read_strv(m, &names.items);
        }
        if (rc < 0) {
            return rc;
        }
        // Checked before any reply is created, so an unknown parent gets an InvalidArgs error
        // instead of a layout.
        if (!KnownItem(parent)) {
            return sd_bus_error_setf(error, SD_BUS_ERROR_INVALID_ARGS, "no menu item %d",
                                     static_cast<int>(parent));
        }
        sd_bus_message* reply = nullptr;
        rc = sd_bus_message_new_method_return(m, &reply);
        if (rc >= 0) {
            rc = sd_bus_message_append(reply, "u", menu.revision_);
        }
        if (rc >= 0) {
            rc = AppendItem(reply, menu, parent, depth, names);
        }
        if (rc >= 0) {
            rc = sd_bus_send(nullptr, reply, nullptr);
        }
        sd_bus_message_unref(reply);
        return rc;
    }

    // Ids arrive as one raw block of int32 values whose size is given in bytes. An empty id list
    // means every item. Unknown ids are skipped without an error. For example, ids {0, 100, 7}
    // give two entries, root and exit.
    static int GetGroupProperties(sd_bus_message* m, void* userdata, sd_bus_error*) {
        const auto& menu = *static_cast<DbusMenu*>(userdata);
        const void* data = nullptr;
        size_t size = 0;
        StringList names;
        int rc = sd_bus_message_read_array(m, 'i', &data, &size);
        if (rc >= 0) {
            rc = sd_bus_message_read_strv(m, &names.items);
        }
        if (rc < 0) {
            return rc;
        }
        std::vector<int32_t> ids(static_cast<const int32_t*>(data),
                                 static_cast<const int32_t*>(data) + size / sizeof(int32_t));
        if (ids.empty()) {
            ids = {kRootId, DbusMenu::kExitItemId};
        }
        sd_bus_message* reply = nullptr;
        rc = sd_bus_message_new_method_return(m, &reply);
        if (rc >= 0) {
            rc = sd_bus_message_open_container(reply, 'a', "(ia{sv})");
        }
        // Once an append has failed, the remaining ids are passed over without touching the reply,
        // and rc carries the failure to the end.
        for (int32_t id : ids) {
            if (rc < 0 || !KnownItem(id)) {
                continue;
            }
            rc = sd_bus_message_open_container(reply, 'r', "ia{sv}");
            if (rc >= 0) {
                rc = sd_bus_message_append(reply, "i", id);
            }
            if (rc >= 0) {
                rc = AppendProperties(reply, menu, id, names);
            }
            if (rc >= 0) {
                rc = sd_bus_message_close_container(reply);
            }
        }
        if (rc >= 0) {
            rc = sd_bus_message_close_container(reply);
        }
        if (rc >= 0) {
            rc = sd_bus_send(nullptr, reply, nullptr);
        }
        sd_bus_message_unref(reply);
        return rc;
    }

    // Only the exit entry's label, enabled and visible and the root's children-display have
    // values. Anything else, including a label on the root, gets an InvalidArgs error.
    static int GetProperty(sd_bus_message* m, void* userdata, sd_bus_error* error) {
        const auto& menu = *static_cast<DbusMenu*>(userdata);
        int32_t id = 0;
        const char* name = nullptr;
        const int rc = sd_bus_message_read(m, "is", &id, &name);
        if (rc < 0) {
            return rc;
        }
        const std::string_view property = name;
        if (id == DbusMenu::kExitItemId) {
            if (property == "label") {
                return sd_bus_reply_method_return(m, "v", "s", menu.label_.c_str());
            }
            if (property == "enabled" || property == "visible") {
                return sd_bus_reply_method_return(m, "v", "b", 1);
            }
        } else if (id == kRootId && property == "children-display") {
            return sd_bus_reply_method_return(m, "v", "s", "submenu");
        }
        return sd_bus_error_setf(error, SD_BUS_ERROR_INVALID_ARGS, "no property %s on item %d",
                                 name, static_cast<int>(id));
    }

    // Reads one (isvu) event's id and kind; the data and the time are not needed.
    static int ReadEvent(sd_bus_message* m, int32_t& id, std::string& kind) {
        const char* eventId = nullptr;
        uint32_t timestamp = 0;
        int rc = sd_bus_message_read(m, "is", &id, &eventId);
        if (rc >= 0) {
            kind = eventId;
            rc = sd_bus_message_skip(m, "v");
        }
        if (rc >= 0) {
            rc = sd_bus_message_read(m, "u", &timestamp);
        }
        return rc;
    }

    // Any event kind on a known id is answered with an empty reply, but only "clicked" on the exit
    // entry calls Clicked, and that happens after the reply has been queued.
    static int Event(sd_bus_message* m, void* userdata, sd_bus_error* error) {
        auto& menu = *static_cast<DbusMenu*>(userdata);
        int32_t id = 0;
        std::string kind;
        int rc = ReadEvent(m, id, kind);
        if (rc < 0) {
            return rc;
        }
        if (!KnownItem(id)) {
            return sd_bus_error_setf(error, SD_BUS_ERROR_INVALID_ARGS, "no menu item %d",
                                     static_cast<int>(id));
        }
        rc = sd_bus_reply_method_return(m, "");
        if (kind == "clicked" && id == DbusMenu::kExitItemId) {
            menu.Clicked(id);
        }
        return rc;
    }

    // The array is read one struct at a time. Entering the next struct returns 0 at the end of the
    // array, which ends the loop with rc at 0. Unknown ids are returned in the reply, and repeated
    // exit clicks in one batch call Clicked once, after the reply is sent. For example,
    // [(100,"clicked"), (5,"clicked"), (100,"clicked")] gives the reply [5] and one call to
    // Clicked.
    static int EventGroup(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto& menu = *static_cast<DbusMenu*>(userdata);
        std::vector<int32_t> unknown;
        bool exitClicked = false;
        int rc = sd_bus_message_enter_container(m, 'a', "(isvu)");
        while (rc >= 0) {
            rc = sd_bus_message_enter_container(m, 'r', "isvu");
            if (rc <= 0) {
                break;
            }
            int32_t id = 0;
            std::string kind;
            rc = ReadEvent(m, id, kind);
            if (rc >= 0) {
                rc = sd_bus_message_exit_container(m);
            }
            if (!KnownItem(id)) {
                unknown.push_back(id);
            } else if (kind == "clicked" && id == DbusMenu::kExitItemId) {
                exitClicked = true;
            }
        }
        if (rc < 0) {
            return rc;
        }
        sd_bus_message* reply = nullptr;
        rc = sd_bus_message_new_method_return(m, &reply);
        if (rc >= 0) {
            rc = sd_bus_message_append_array(reply, 'i', unknown.data(),
                                             unknown.size() * sizeof(int32_t));
        }
        if (rc >= 0) {
            rc = sd_bus_send(nullptr, reply, nullptr);
        }
        sd_bus_message_unref(reply);
        if (exitClicked) {
            menu.Clicked(DbusMenu::kExitItemId);
        }
        return rc;
    }

    // Returns false, meaning the host's copy of the layout needs no refresh.
    static int AboutToShow(sd_bus_message* m, void*, sd_bus_error*) {
        return sd_bus_reply_method_return(m, "b", 0);
    }

    // The reply has two id lists: items whose layout must be refreshed (always empty here) and ids
    // that are not found.
    static int AboutToShowGroup(sd_bus_message* m, void*, sd_bus_error*) {
        const void* data = nullptr;
        size_t size = 0;
        int rc = sd_bus_message_read_array(m, 'i', &data, &size);
        if (rc < 0) {
            return rc;
        }
        std::vector<int32_t> unknown;
        const auto* ids = static_cast<const int32_t*>(data);
        for (size_t i = 0; i < size / sizeof(int32_t); ++i) {
            if (!KnownItem(ids[i])) {
                unknown.push_back(ids[i]);
            }
        }
        sd_bus_message* reply = nullptr;
        rc = sd_bus_message_new_method_return(m, &reply);
        if (rc >= 0) {
            rc = sd_bus_message_append_array(reply, 'i', nullptr, 0);  // nothing to update
        }
        if (rc >= 0) {
            rc = sd_bus_message_append_array(reply, 'i', unknown.data(),
                                             unknown.size() * sizeof(int32_t));
        }
        if (rc >= 0) {
            rc = sd_bus_send(nullptr, reply, nullptr);
        }
        sd_bus_message_unref(reply);
        return rc;
    }

    // Reports protocol version 3 as a constant property.
    static int Version(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                       sd_bus_error*) {
        return sd_bus_message_append(reply, "u", 3u);
    }

    // Shared by TextDirection and Status, so every name other than TextDirection, in practice
    // Status, reads "normal".
    static int TextProperty(sd_bus*, const char*, const char*, const char* property,
                            sd_bus_message* reply, void*, sd_bus_error*) {
        const std::string_view name = property;
        return sd_bus_message_append(reply, "s", name == "TextDirection" ? "ltr" : "normal");
    }

    // Appends an empty string list: no extra icon theme directory.
    static int IconThemePath(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                             void*, sd_bus_error*) {
        return sd_bus_message_append_strv(reply, nullptr);
    }
};

namespace {

// The signals are declared here so that the emits in SetLabel match the published interface.
// SD_BUS_VTABLE_UNPRIVILEGED lets any peer on the bus call the methods.
const sd_bus_vtable kMenuVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetLayout", "iias", "u(ia{sv}av)", DbusMenuHandlers::GetLayout,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetGroupProperties", "aias", "a(ia{sv})", DbusMenuHandlers::GetGroupProperties,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetProperty", "is", "v", DbusMenuHandlers::GetProperty,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Event", "isvu", "", DbusMenuHandlers::Event, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("EventGroup", "a(isvu)", "ai", DbusMenuHandlers::EventGroup,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("AboutToShow", "i", "b", DbusMenuHandlers::AboutToShow,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("AboutToShowGroup", "ai", "aiai", DbusMenuHandlers::AboutToShowGroup,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("Version", "u", DbusMenuHandlers::Version, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("TextDirection", "s", DbusMenuHandlers::TextProperty, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Status", "s", DbusMenuHandlers::TextProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconThemePath", "as", DbusMenuHandlers::IconThemePath, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_SIGNAL("ItemsPropertiesUpdated", "a(ia{sv})a(ias)", 0),
    SD_BUS_SIGNAL("LayoutUpdated", "ui", 0),
    SD_BUS_SIGNAL("ItemActivationRequested", "iu", 0),
    SD_BUS_VTABLE_END,
};

}  // namespace

// If the bus is null or registration fails, slot_ stays null and Exported() is false. SetLabel
// then still updates the label and revision but sends nothing.
DbusMenu::DbusMenu(sd_bus* bus, std::string label, std::function<void(int id)> clicked)
    : bus_(bus), label_(std::move(label)), clicked_(std::move(clicked)) {
    if (bus_ == nullptr ||
        sd_bus_add_object_vtable(bus_, &slot_, kObjectPath, kInterface, kMenuVtable, this) < 0) {
        slot_ = nullptr;
    }
}

// Releasing the slot removes the object from the bus. A null slot_ after a failed export is
// accepted.
DbusMenu::~DbusMenu() {
    sd_bus_slot_unref(slot_);
}

// An unchanged label returns early, without bumping the revision or signalling.
void DbusMenu::SetLabel(const std::string& label) {
    if (label == label_) {
        return;
    }
    label_ = label;
    ++revision_;
    if (slot_ == nullptr) {
        return;
    }
    // Hosts that cache the layout refresh it on LayoutUpdated; ItemsPropertiesUpdated carries
    // the new label for those that only track properties.
    sd_bus_emit_signal(bus_, kObjectPath, kInterface, "LayoutUpdated", "ui", revision_, kRootId);
    sd_bus_message* signal = nullptr;
    if (sd_bus_message_new_signal(bus_, &signal, kObjectPath, kInterface,
                                  "ItemsPropertiesUpdated") >= 0) {
        // The counts drive the nested append: one struct holding kExitItemId, then one dictionary
        // entry holding "label" as a string variant. The second array has 0 elements because no
        // property was removed. The signal is sent only if both parts were appended.
        int rc = sd_bus_message_append(signal, "a(ia{sv})", 1, kExitItemId, 1, "label", "s",
                                       label_.c_str());
        if (rc >= 0) {
            rc = sd_bus_message_append(signal, "a(ias)", 0);
        }
        if (rc >= 0) {
            sd_bus_send(bus_, signal, nullptr);
        }
        sd_bus_message_unref(signal);
    }
}

void DbusMenu::Clicked(int id) {
    if (clicked_) {
        clicked_(id);
    }
}

}  // namespace vekora
