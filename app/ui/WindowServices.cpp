/*
 * Builds the window's desktop services (tray icon, link opener, file dialogs) and registers each
 * one's descriptor with the toolkit's event loop, so that readiness on that descriptor runs the
 * source's Dispatch on the UI thread. The constructor creates all three services before watching
 * any of them. The destructor removes the watches in its body, before the member services are
 * destroyed. ProgramTrayImages reads the skin's icon file and decodes it for the tray.
 */
#include "app/ui/WindowServices.h"

#include <poll.h>

#include <fstream>
#include <iterator>

#include "app/features/text/LocalText.h"
#include "app/platform/open/XdgOpener.h"
#include "app/platform/tray/x11/DesktopTray.h"
#include "app/store/Utf8.h"
#include "vkui/core/Manager.h"
#include "vkui/core/WindowIcon.h"
#include "vkui/platform/Platform.h"

namespace vekora {

std::vector<TrayImage> ProgramTrayImages() {
    // A missing file leaves the stream failed, so the byte vector below comes out empty rather
    // than throwing.
    std::ifstream in(VKUI::Manager::GetSkinFolder() + "vekoradriver.ico", std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    TrayImage image;
    // Both an empty file and one the decoder rejects give an empty list, so the tray is built with
    // no images.
    if (bytes.empty() || !VKUI::DecodeIconBytes(bytes, image.width, image.height, image.argb))
        return {};
    return {std::move(image)};
}

WindowServices::WindowServices(TrayCallbacks tray) {
    TrayOptions options;
    options.images = ProgramTrayImages();
    options.exitLabel = WideToUtf8(GetLocalText(7));
    tray_ = std::make_unique<DesktopTray>(std::move(options), std::move(tray));
    opener_ = std::make_unique<XdgOpener>();
    files_ = CreateFileDialogs();
    Watch(*tray_);
    Watch(*opener_);
    Watch(*files_);
}

WindowServices::~WindowServices() {
    // If the platform is already gone there is no loop left to unwatch from, so the ids are
    // dropped.
    if (VKUI::Platform::HasInstance())
        for (int watch : watches_)
            VKUI::Platform::Get().UnwatchFd(watch);
}

bool WindowServices::HasTray() const {
    return tray_->Host() != TrayHost::NoTray;
}

void WindowServices::Watch(EventSource& source) {
    // A source without a descriptor gets no watch and no id in watches_.
    if (source.Fd() < 0)
        return;
    // The callback holds the source by reference, so its watch id is kept here for the destructor
    // to remove while the source still exists.
    watches_.push_back(VKUI::Platform::Get().WatchFd(source.Fd(), POLLIN,
                                                     [&source](unsigned) { source.Dispatch(); }));
}

}  // namespace vekora
