// DesktopTray: the tray icon the window program uses. It shows the icon in whichever
// notification area the desktop has and says when there is none.
//
// A StatusNotifierItem is tried first (KDE, Xfce, Cinnamon, GNOME with the AppIndicator
// extension, most panels of today). Only while it has no host does the XEmbed system tray get
// the icon, so the icon never appears twice; when a host comes (back), the XEmbed icon is
// withdrawn again. Host() is the one showing the icon, NoTray when neither does: the window then
// keeps itself reachable (its close button minimises instead of hiding). Settled() turns true
// once both looks are over; hostChanged reports the first answer and every change after it.
#pragma once

#include <memory>

#include "app/platform/loop/Poller.h"
#include "app/platform/tray/StatusNotifierItem.h"
#include "app/platform/tray/x11/XEmbedTray.h"

namespace vekora {

class DesktopTray : public TrayIcon {
public:
    DesktopTray(TrayOptions options, TrayCallbacks callbacks);
    ~DesktopTray() override;

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override;
    TrayHost Host() const override;
    bool Settled() const override;
    void SetExitLabel(const std::string& label) override;

    const StatusNotifierItem& StatusNotifier() const { return *sni_; }
    const XEmbedTray& XEmbed() const { return *xembed_; }

private:
    void Reconsider();

    TrayCallbacks callbacks_;
    Poller poller_;
    std::unique_ptr<StatusNotifierItem> sni_;
    std::unique_ptr<XEmbedTray> xembed_;
    bool reported_ = false;
    TrayHost last_ = TrayHost::NoTray;
};

}  // namespace vekora
