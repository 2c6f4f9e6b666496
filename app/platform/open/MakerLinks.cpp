#include "app/platform/open/MakerLinks.h"

#include <cctype>
#include <cstdio>

#include "app/device/ModelCatalogue.h"
#include "app/store/Folders.h"
#include "app/store/Settings.h"

namespace vekora {

std::string_view DefaultMakerAddress(MakerLink link) {
    switch (link) {
        case MakerLink::WebSite:
            return "https://www.vekora.com/";
        case MakerLink::SocialPage:
            return "https://www.facebook.com/vekora";
        case MakerLink::Forum:
            return "https://forum.vekora.com/";
    }
    return {};
}

std::string_view MakerAddressSetting(MakerLink link) {
    switch (link) {
        case MakerLink::WebSite:
            return "MakerWebSite";
        case MakerLink::SocialPage:
            return "MakerSocialPage";
        case MakerLink::Forum:
            return "MakerForum";
    }
    return {};
}

bool IsWebAddress(std::string_view address) {
    if (address.size() > 2048) {
        return false;
    }
    std::string lower;
    for (char c : address.substr(0, 8)) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else {
        return false;
    }
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    const size_t hostEnd = address.find_first_of("/?#", hostStart);
    const std::string_view host = address.substr(hostStart, hostEnd - hostStart);
    return !host.empty() && host.find('@') == std::string_view::npos && host.front() != ':';
}

std::string MakerAddress(MakerLink link) {
    const std::string configured = ReadSettingText(MakerAddressSetting(link));
    if (configured.empty()) {
        return std::string(DefaultMakerAddress(link));
    }
    if (!IsWebAddress(configured)) {
        std::fprintf(stderr, "settings: %s is not an http or https address; using %s\n",
                     std::string(MakerAddressSetting(link)).c_str(),
                     std::string(DefaultMakerAddress(link)).c_str());
        return std::string(DefaultMakerAddress(link));
    }
    return configured;
}

std::optional<std::filesystem::path> UserGuideFile(DeviceModel model) {
    const std::string_view guide = UserGuidePath(model);
    const std::filesystem::path folder = ResourceFolder();
    if (guide.empty() || folder.empty()) {
        return std::nullopt;
    }
    return folder / guide;
}

}  // namespace vekora
