// The maker's three addresses behind the buttons in the window's left column (web site,
// social-network page, user forum) and the user guide of each keyboard model.
//
// The addresses live here and nowhere else. A distributor can replace any of them without
// rebuilding by a line in settings.ini:
//     MakerWebSite=https://...
//     MakerSocialPage=https://...
//     MakerForum=https://...
// Only well-formed http and https addresses are taken from the file; anything else keeps the
// built-in address (and one line on stderr says why), so a damaged settings file can never
// make a button open a local program or file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/device/DeviceModel.h"

namespace vekora {

enum class MakerLink {
    WebSite,     // control 43, "img_btn_home.png"
    SocialPage,  // control 44, "img_btn_facebook.png"
    Forum,       // control 45, "img_btn_bbs.png"
};

std::string_view DefaultMakerAddress(MakerLink link);
std::string_view MakerAddressSetting(MakerLink link);
// The address to open: the setting when it holds a usable address, else the default.
std::string MakerAddress(MakerLink link);

// An http or https address with a host, without blanks or control characters.
bool IsWebAddress(std::string_view address);

// The model's user guide in the resource folder ("<resource folder>/doc/Vekora ... User
// guide.pdf", see ResourceFolder()); nothing for models without one.
std::optional<std::filesystem::path> UserGuideFile(DeviceModel model);

}  // namespace vekora
