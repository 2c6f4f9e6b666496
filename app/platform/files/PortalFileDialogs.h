// PortalFileDialogs: the desktop portal's file chooser (org.freedesktop.portal.FileChooser on
// the session bus), which shows the desktop's own dialog.
//
// A request is an OpenFile call whose answer comes later as the Response signal of a Request
// object. The object's path is known before the call (it is made of our unique name and a
// token we choose), so we listen for its Response first and cannot miss a quick answer; if the
// portal names another path, we listen there too. Folders are asked for with the "directory"
// option, which portals of interface version 3 and later understand; with an older portal a
// folder request is unavailable here. A portal that is not running (and cannot be started by
// the bus), has no file chooser, or ends the request with response 2 makes the request
// unavailable, so the next backend is tried. If the portal leaves the bus while a dialog is
// open, the request fails.
#pragma once

#include <memory>
#include <string>

#include "app/platform/dbus/BusConnection.h"
#include "app/platform/files/FileDialogs.h"
#include "app/platform/loop/Poller.h"

struct sd_bus_slot;

namespace vekora {

class PortalFileDialogs : public FileDialogs {
public:
    PortalFileDialogs();
    ~PortalFileDialogs() override;

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override;
    bool Ask(const FileDialogRequest& request, Done done) override;
    void CancelOpen() override;
    bool Busy() const override { return static_cast<bool>(done_); }
    std::string Name() const override { return "portal"; }

private:
    friend struct PortalHandlers;
    bool Connect(std::string& error);
    void AskVersion();
    void CallOpenFile();
    void ListenAt(const std::string& path, sd_bus_slot*& slot);
    void Finish(FileDialogResult result);
    void Forget();

    Poller poller_;
    std::unique_ptr<BusConnection> bus_;
    int busWatch_ = 0;
    int answerTimer_ = 0;
    unsigned counter_ = 0;
    FileDialogRequest request_;
    std::string expectedPath_;
    std::string handlePath_;
    sd_bus_slot* versionCall_ = nullptr;
    sd_bus_slot* openCall_ = nullptr;
    sd_bus_slot* responseMatch_ = nullptr;
    sd_bus_slot* handleMatch_ = nullptr;
    sd_bus_slot* ownerMatch_ = nullptr;
    bool finished_ = false;
    FileDialogResult result_;
    Done done_;
};

}  // namespace vekora
