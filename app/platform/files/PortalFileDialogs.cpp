/*
 * Shows the desktop portal's FileChooser over a lazily opened session-bus connection whose
 * descriptor sits in this object's Poller. Ask() derives the path of the Request object the portal
 * will create, subscribes to its Response signal, then calls OpenFile; folders first need the
 * interface version read. Opened() learns the real handle, Response() decodes the outcome, and
 * OwnerChanged() catches the portal leaving mid-dialog. Finish() stores the first result and arms
 * a zero-delay timer, and Dispatch() then releases the per-request slots and runs the owner's
 * callback.
 */
#include "app/platform/files/PortalFileDialogs.h"

#include <sys/epoll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include "app/platform/files/FileUri.h"

namespace vekora {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kFileChooser = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequest = "org.freedesktop.portal.Request";

// Errors that mean "no portal file chooser here", as opposed to a failure of a dialog.
bool MeansUnavailable(const sd_bus_error* error) {
    // Without an error name nothing can be told apart, so it counts as unavailable and the next
    // backend is tried.
    if (error == nullptr || error->name == nullptr) {
        return true;
    }
    // A missing service, object, interface or method, no reply, a timeout, a disconnection and a
    // portal that failed to start all mean there is no chooser here; any other error is a dialog
    // failure.
    for (const char* name :
         {SD_BUS_ERROR_SERVICE_UNKNOWN, SD_BUS_ERROR_NAME_HAS_NO_OWNER, SD_BUS_ERROR_UNKNOWN_METHOD,
          SD_BUS_ERROR_UNKNOWN_OBJECT, SD_BUS_ERROR_UNKNOWN_INTERFACE, SD_BUS_ERROR_NO_REPLY,
          SD_BUS_ERROR_TIMEOUT, SD_BUS_ERROR_DISCONNECTED,
          "org.freedesktop.DBus.Error.Spawn.ChildExited",
          "org.freedesktop.DBus.Error.Spawn.Failed"}) {
        if (sd_bus_error_has_name(error, name)) {
            return true;
        }
    }
    return false;
}

void Release(sd_bus_slot*& slot) {
    // Dropping a slot also removes its match or pending call; the pointer is nulled so a repeated
    // release does nothing.
    if (slot != nullptr) {
        sd_bus_slot_unref(slot);
        slot = nullptr;
    }
}

// (sa(us)): one named filter with one glob pattern.
int AppendFilter(sd_bus_message* m, const std::string& name, const std::string& pattern) {
    // The 1 counts the single (us) entry, and 0 marks the string as a glob pattern rather than a
    // MIME type.
    return sd_bus_message_append(m, "(sa(us))", name.c_str(), 1, 0u, pattern.c_str());
}

// One option entry {key: variant} holding the filter, alone in a list when `asList` ("filters")
// or bare ("current_filter").
int AppendFilterOption(sd_bus_message* m, const char* key, bool asList, const std::string& name,
                       const std::string& pattern) {
    // Opens the entry, the variant and, for a list, an array, then closes them in reverse. Each
    // step runs only while the previous ones succeeded, so the first negative rc is returned.
    int rc = sd_bus_message_open_container(m, 'e', "sv");
    if (rc >= 0) {
        rc = sd_bus_message_append(m, "s", key);
    }
    if (rc >= 0) {
        rc = sd_bus_message_open_container(m, 'v', asList ? "a(sa(us))" : "(sa(us))");
    }
    if (rc >= 0 && asList) {
        rc = sd_bus_message_open_container(m, 'a', "(sa(us))");
    }
    if (rc >= 0) {
        rc = AppendFilter(m, name, pattern);
    }
    if (rc >= 0 && asList) {
        rc = sd_bus_message_close_container(m);
    }
    if (rc >= 0) {
        rc = sd_bus_message_close_container(m);
    }
    if (rc >= 0) {
        rc = sd_bus_message_close_container(m);
    }
    return rc;
}

}  // namespace

// Static sd-bus callbacks that receive the PortalFileDialogs object as userdata and reach its
// members through it.
struct PortalHandlers {
    static PortalFileDialogs& P(void* userdata) {
        return *static_cast<PortalFileDialogs*>(userdata);
    }

    static int Version(sd_bus_message* m, void* userdata, sd_bus_error*) {
        PortalFileDialogs& p = P(userdata);
        // The call has answered, so its slot is dropped first; OwnerChanged() relies on
        // versionCall_ being null from here on.
        Release(p.versionCall_);
        uint32_t version = 0;
        if (sd_bus_message_is_method_error(m, nullptr) ||
            sd_bus_message_read(m, "v", "u", &version) < 0 || version < 3) {
            FileDialogResult result;
            result.unavailable = true;
            result.error = "the desktop portal cannot choose folders";
            p.Finish(result);
            return 0;
        }
        p.CallOpenFile();
        return 0;
    }

    static int Opened(sd_bus_message* m, void* userdata, sd_bus_error*) {
        PortalFileDialogs& p = P(userdata);
        Release(p.openCall_);
        if (sd_bus_message_is_method_error(m, nullptr)) {
            const sd_bus_error* error = sd_bus_message_get_error(m);
            FileDialogResult result;
            result.unavailable = MeansUnavailable(error);
            result.error = std::string("the desktop portal refused the dialog: ") +
                           (error != nullptr && error->message ? error->message : "unknown error");
            p.Finish(result);
            return 0;
        }
        const char* handle = nullptr;
        // The reply is the Request object's path. An unreadable reply leaves the match at
        // expectedPath_ as the only listener.
        if (sd_bus_message_read(m, "o", &handle) >= 0 && handle != nullptr) {
            p.handlePath_ = handle;
            // Portals older than the handle_token convention answer elsewhere.
            if (p.handlePath_ != p.expectedPath_) {
                p.ListenAt(p.handlePath_, p.handleMatch_);
            }
        }
        return 0;
    }

    static int Response(sd_bus_message* m, void* userdata, sd_bus_error*) {
        PortalFileDialogs& p = P(userdata);
        // Code 0 means chosen, 1 cancelled by the user, and anything else an unavailable portal. A
        // message whose code cannot be read is ignored, and the dialog keeps waiting.
        uint32_t code = 2;
        if (sd_bus_message_read(m, "u", &code) < 0) {
            return 0;
        }
        FileDialogResult result;
        if (code == 1) {
            result.outcome = FileDialogOutcome::Cancelled;
            p.Finish(result);
            return 0;
        }
        if (code != 0) {
            result.unavailable = true;
            result.error = "the desktop portal could not show the dialog";
            p.Finish(result);
            return 0;
        }
        std::string uri;
        // Walks the a{sv} results and keeps only the first entry of "uris"; other values are
        // skipped, and the string vector from sd-bus is freed here.
        if (sd_bus_message_enter_container(m, 'a', "{sv}") > 0) {
            while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
                const char* key = nullptr;
                sd_bus_message_read(m, "s", &key);
                if (key != nullptr && std::string_view(key) == "uris" &&
                    sd_bus_message_enter_container(m, 'v', "as") > 0) {
                    char** uris = nullptr;
                    if (sd_bus_message_read_strv(m, &uris) >= 0 && uris != nullptr) {
                        if (uris[0] != nullptr) {
                            uri = uris[0];
                        }
                        for (char** u = uris; *u != nullptr; ++u) {
                            free(*u);
                        }
                        free(uris);
                    }
                    sd_bus_message_exit_container(m);
                } else {
                    sd_bus_message_skip(m, "v");
                }
                sd_bus_message_exit_container(m);
            }
        }
        const auto path = PathOfFileUri(uri);
        // An empty or non-local URI ends as Failed, not unavailable, so no other backend is tried.
        if (!path) {
            result.error = uri.empty()
                               ? "the desktop portal returned no file"
                               : "the desktop portal returned a file that is not local: " + uri;
            p.Finish(result);
            return 0;
        }
        p.Finish(CheckChoice(p.request_.kind, *path));
        return 0;
    }

    static int OwnerChanged(sd_bus_message* m, void* userdata, sd_bus_error*) {
        PortalFileDialogs& p = P(userdata);
        const char* name = nullptr;
        const char* oldOwner = nullptr;
        const char* newOwner = nullptr;
        if (sd_bus_message_read(m, "sss", &name, &oldOwner, &newOwner) < 0) {
            return 0;
        }
        // Acts only while the dialog is up, both calls have answered and the portal name had an
        // owner (oldOwner non-empty). While a call is still pending, its own reply carries the
        // outcome.
        if (p.done_ && !p.finished_ && oldOwner != nullptr && oldOwner[0] != '\0' &&
            p.openCall_ == nullptr && p.versionCall_ == nullptr) {
            FileDialogResult result;
            result.error = "the desktop portal ended while the dialog was open";
            p.Finish(result);
        }
        return 0;
    }
};

PortalFileDialogs::PortalFileDialogs() {
    // Finish() arms this timer with no delay, so the answer surfaces through Fd() and Dispatch()
    // rather than inside Ask().
    answerTimer_ = poller_.AddTimer([] {});
}

PortalFileDialogs::~PortalFileDialogs() {
    // CancelOpen() sends Close for a dialog still up. Flush() writes it before the connection
    // goes, and the slots are released while bus_ still exists.
    CancelOpen();
    Forget();
    Release(ownerMatch_);
    if (bus_) {
        bus_->Flush();
    }
}

bool PortalFileDialogs::Connect(std::string& error) {
    // An open connection is reused. A lost one is replaced, and its old watch and owner match go
    // with it.
    if (bus_ && bus_->Open()) {
        return true;
    }
    if (busWatch_ != 0) {
        poller_.Remove(busWatch_);
        busWatch_ = 0;
    }
    Release(ownerMatch_);
    bus_ = BusConnection::OpenSession(error);
    if (!bus_) {
        return false;
    }
    // The connection's descriptor joins this Poller, so the one Fd() of this object covers both
    // the bus and the answer timer.
    busWatch_ = poller_.Add(bus_->Fd(), EPOLLIN, [this](uint32_t) { bus_->Dispatch(); });
    sd_bus_add_match(bus_->Bus(), &ownerMatch_,
                     "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
                     "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
                     "arg0='org.freedesktop.portal.Desktop'",
                     PortalHandlers::OwnerChanged, this);
    return true;
}

bool PortalFileDialogs::Ask(const FileDialogRequest& request, Done done) {
    if (done_) {
        return false;
    }
    done_ = std::move(done);
    request_ = request;
    finished_ = false;
    std::string error;
    // Ask() still returns true: done will run with an unavailable result, so a fallback moves on.
    if (!Connect(error)) {
        FileDialogResult result;
        result.unavailable = true;
        result.error = error;
        Finish(result);
        return true;
    }
    // The Request object the portal will create for this call:
    // /org/freedesktop/portal/desktop/request/<our unique name without ':' and with '.' as
    // '_'>/<token>
    std::string sender = bus_->UniqueName();
    if (!sender.empty() && sender[0] == ':') {
        sender.erase(0, 1);
    }
    for (char& c : sender) {
        if (c == '.') {
            c = '_';
        }
    }
    ++counter_;
    expectedPath_ = std::string(kPortalPath) + "/request/" + sender + "/vekora" +
                    std::to_string(::getpid()) + "_" + std::to_string(counter_);
    // The match is in place before the call is sent, so a Response that follows the reply at once
    // is not missed.
    ListenAt(expectedPath_, responseMatch_);
    if (request_.kind == FileDialogKind::ChooseFolder) {
        AskVersion();
    } else {
        CallOpenFile();
    }
    // The asynchronous calls are only queued; Flush() writes them and re-arms the connection's
    // watches.
    bus_->Flush();
    return true;
}

void PortalFileDialogs::ListenAt(const std::string& path, sd_bus_slot*& slot) {
    // Any earlier match in this slot is dropped, so each slot listens at one path; the sender is
    // not restricted.
    Release(slot);
    sd_bus_match_signal(bus_->Bus(), &slot, nullptr, path.c_str(), kRequest, "Response",
                        PortalHandlers::Response, this);
}

void PortalFileDialogs::AskVersion() {
    if (sd_bus_call_method_async(bus_->Bus(), &versionCall_, kPortal, kPortalPath,
                                 "org.freedesktop.DBus.Properties", "Get", PortalHandlers::Version,
                                 this, "ss", kFileChooser, "version") < 0) {
        FileDialogResult result;
        result.unavailable = true;
        result.error = "cannot reach the desktop portal";
        Finish(result);
    }
}

void PortalFileDialogs::CallOpenFile() {
    sd_bus_message* call = nullptr;
    const bool folder = request_.kind == FileDialogKind::ChooseFolder;
    std::string title = request_.title;
    if (title.empty()) {
        // Default titles are "Choose a folder" for folders; otherwise the filter name, such as
        // "Custom Key (*.xml)", or else "Open".
        title = folder ? "Choose a folder"
                       : (request_.filterName.empty() ? "Open" : request_.filterName);
    }
    // The token is the last segment of expectedPath_, for example "vekora1234_1", and it lets the
    // portal place the Request object where Ask() already listens.
    const std::string token = expectedPath_.substr(expectedPath_.rfind('/') + 1);
    int rc = sd_bus_message_new_method_call(bus_->Bus(), &call, kPortal, kPortalPath, kFileChooser,
                                            "OpenFile");
    if (rc >= 0) {
        rc = sd_bus_message_append(call, "ss", request_.parentWindow.c_str(), title.c_str());
    }
    if (rc >= 0) {
        rc = sd_bus_message_open_container(call, 'a', "{sv}");
    }
    if (rc >= 0) {
        rc = sd_bus_message_append(call, "{sv}", "handle_token", "s", token.c_str());
    }
    if (rc >= 0) {
        rc = sd_bus_message_append(call, "{sv}", "modal", "b", 1);
    }
    if (rc >= 0) {
        rc = sd_bus_message_append(call, "{sv}", "multiple", "b", 0);
    }
    if (rc >= 0 && folder) {
        rc = sd_bus_message_append(call, "{sv}", "directory", "b", 1);
    }
    if (rc >= 0 && !folder && !request_.pattern.empty()) {
        // A filter without a name is labelled with its pattern. It is both the only filter offered
        // and the one selected.
        const std::string name =
            request_.filterName.empty() ? request_.pattern : request_.filterName;
        rc = AppendFilterOption(call, "filters", true, name, request_.pattern);
        if (rc >= 0) {
            rc = AppendFilterOption(call, "current_filter", false, name, request_.pattern);
        }
    }
    if (rc >= 0) {
        rc = sd_bus_message_close_container(call);
    }
    // The user may keep the dialog open as long as they like; only the call itself (which
    // returns the Request handle at once) has a deadline.
    if (rc >= 0) {
        rc = sd_bus_call_async(bus_->Bus(), &openCall_, call, PortalHandlers::Opened, this, 0);
    }
    // The message is released here whether or not it was sent; a failure at any step above ends
    // the request as unavailable.
    sd_bus_message_unref(call);
    if (rc < 0) {
        FileDialogResult result;
        result.unavailable = true;
        result.error = "cannot reach the desktop portal";
        Finish(result);
    }
}

void PortalFileDialogs::CancelOpen() {
    if (!done_ || finished_ || !bus_) {
        return;
    }
    // Closes the Request at the handle the portal reported, or at the expected path while that
    // reply is still outstanding.
    const std::string& handle = handlePath_.empty() ? expectedPath_ : handlePath_;
    // No reply is awaited: the request ends as Cancelled at once.
    sd_bus_call_method_async(bus_->Bus(), nullptr, kPortal, handle.c_str(), kRequest, "Close",
                             nullptr, nullptr, "");
    bus_->Flush();
    FileDialogResult result;
    result.outcome = FileDialogOutcome::Cancelled;
    Finish(result);
}

void PortalFileDialogs::Finish(FileDialogResult result) {
    // Only the first result counts; a Response arriving after a cancel or a portal loss changes
    // nothing.
    if (finished_) {
        return;
    }
    finished_ = true;
    result_ = std::move(result);
    poller_.Arm(answerTimer_, std::chrono::milliseconds(0));
}

void PortalFileDialogs::Forget() {
    Release(versionCall_);
    Release(openCall_);
    Release(responseMatch_);
    Release(handleMatch_);
    handlePath_.clear();
}

void PortalFileDialogs::Dispatch() {
    poller_.Dispatch();
    if (!done_ || !finished_) {
        return;
    }
    // Slots are released and done_ emptied before the callback, so done may call Ask() again on a
    // clean object.
    Forget();
    Done done = std::move(done_);
    done_ = nullptr;
    done(result_);
}

}  // namespace vekora
