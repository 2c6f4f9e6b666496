#include "app/platform/tray/x11/DesktopTray.h"

#include <sys/epoll.h>

namespace vekora {

DesktopTray::DesktopTray(TrayOptions options, TrayCallbacks callbacks)
    : callbacks_(std::move(callbacks)) {
    // Both parts hand clicks straight to the program; their host reports only make us think
    // again about which of them shows the icon.
    TrayCallbacks inner = callbacks_;
    inner.hostChanged = [this](TrayHost) { Reconsider(); };
    sni_ = std::make_unique<StatusNotifierItem>(options, inner);
    xembed_ = std::make_unique<XEmbedTray>(options, inner, /*enabled=*/false);
    if (sni_->Fd() >= 0) {
        poller_.Add(sni_->Fd(), EPOLLIN, [this](uint32_t) { sni_->Dispatch(); });
    }
    poller_.Add(xembed_->Fd(), EPOLLIN, [this](uint32_t) { xembed_->Dispatch(); });
    Reconsider();
}

DesktopTray::~DesktopTray() = default;

void DesktopTray::Dispatch() {
    poller_.Dispatch();
}

TrayHost DesktopTray::Host() const {
    if (sni_->Host() == TrayHost::StatusNotifier) {
        return TrayHost::StatusNotifier;
    }
    return xembed_->Host();
}

bool DesktopTray::Settled() const {
    if (!sni_->Settled()) {
        return false;
    }
    return sni_->Host() == TrayHost::StatusNotifier || xembed_->Settled();
}

void DesktopTray::SetExitLabel(const std::string& label) {
    sni_->SetExitLabel(label);
    xembed_->SetExitLabel(label);
}

void DesktopTray::Reconsider() {
    if (sni_->Settled()) {
        // The XEmbed icon stands in only while no StatusNotifierItem host shows ours.
        xembed_->SetEnabled(sni_->Host() != TrayHost::StatusNotifier);
    }
    if (!Settled()) {
        return;
    }
    const TrayHost now = Host();
    if (reported_ && now == last_) {
        return;
    }
    reported_ = true;
    last_ = now;
    if (callbacks_.hostChanged) {
        callbacks_.hostChanged(now);
    }
}

}  // namespace vekora
