/*
 * Holds the main window's control table, one ControlRow per control in the order InitUI creates
 * them, each with toolkit class, skin picture and its frame count, title text id and client
 * rectangle. MainControls hands out a view of this static array, so the view stays valid for the
 * program's life and RefreshRowTexts can walk the same rows after a language change.
 */
#include "app/ui/MainControls.h"

namespace vekora {

namespace {

using VKUI::CRect;

// The language button's picture is chosen at creation (English or Chinese); the table names
// the English one. The keyboard view is placed per model by its layout.
const ControlRow kControls[] = {
    {ctl::kBackground, L"MPicture", true, L"vekora_bkg.png", 1, 0, CRect(0, 0, 1160, 720)},
    {ctl::kClose, L"CImageButton", false, L"main_sysbtn_close.png", 4, 0,
     CRect(1070, 30, 1100, 60)},
    {ctl::kMinimise, L"CImageButton", false, L"main_sysbtn_min.png", 4, 0,
     CRect(1027, 30, 1057, 60)},
    {ctl::kLanguage, L"CImageButton", false, L"main_sysbtn_lan_en.png", 4, 0,
     CRect(984, 30, 1014, 60)},
    {ctl::kNotify, L"CImageButton", false, L"main_sysbtn_notify_none.png", 4, 0,
     CRect(941, 30, 971, 60)},
    {ctl::kUsb, L"CImageButton", false, L"sysbtn_usb_none.png", 4, 0, CRect(898, 30, 928, 60)},
    {ctl::kUserGuide, L"CImageButton", false, L"main_sysbtn_doc.png", 4, 0,
     CRect(855, 30, 885, 60)},
    {ctl::kBattery, L"ElectricValue", false, nullptr, 1, 0, CRect(812, 30, 842, 60)},
    {ctl::kLeftColumn, L"MPicture", true, L"left_bkg.png", 1, 0, CRect(0, 0, 170, 720)},
    {ctl::kTopLine, L"MPicture", true, L"top_line.png", 1, 0, CRect(170, 87, 1111, 89)},
    {ctl::kLogo, L"MPicture", true, L"logo//logo.png", 1, 0, CRect(60, 50, 108, 113)},
    {ctl::kDeviceList, L"VekoraDevList", false, nullptr, 1, 0, CRect(5, 180, 165, 570)},
    {ctl::kWebSite, L"CImageButton", false, L"img_btn_home.png", 4, 0, CRect(25, 630, 56, 661)},
    {ctl::kSocialPage, L"CImageButton", false, L"img_btn_facebook.png", 4, 0,
     CRect(70, 630, 101, 661)},
    {ctl::kForum, L"CImageButton", false, L"img_btn_bbs.png", 4, 0, CRect(115, 630, 146, 661)},
    {ctl::kSystemMenu, L"CImageButton", false, L"img_btn_menu.png", 4, 0, CRect(200, 30, 236, 66)},
    {ctl::kProfile, L"NewButton", false, L"img_btn_profile.png", 4, 31, CRect(500, 30, 654, 62)},
    {ctl::kBodyColour, L"DeviceColor", false, nullptr, 1, 0, CRect(230, 120, 350, 150)},
    {ctl::kKeyboard, L"VekoraKeyboardCtrl", false, nullptr, 1, 10, CRect()},
    {ctl::kKeyTab, L"FuncButton", false, L"img_func_keyset.png", 4, 520, CRect(225, 490, 379, 623)},
    {ctl::kLightTab, L"FuncButton", false, L"img_func_light.png", 4, 521,
     CRect(395, 490, 549, 623)},
    {ctl::kFunctionTab, L"FuncButton", false, L"img_func_funcset.png", 4, 522,
     CRect(565, 490, 719, 623)},
    {ctl::kMusicTab, L"FuncButton", false, L"img_func_music.png", 4, 523,
     CRect(735, 490, 889, 623)},
};

}  // namespace

// The span covers every row of kControls in array order. Worked geometry: the background row
// covers 0,0 to 1160,720, the same as kMainWidth by kMainHeight. The title-bar buttons are
// 30-pixel squares whose left edges step 43 pixels leftward from 1070 (1027, 984, 941 and so on).
// Image buttons use four-frame strips. The four tabs carry text ids 520 to 523, the profile button
// 31, and the keyboard row has an empty rectangle.
std::span<const ControlRow> MainControls() {
    return kControls;
}

}  // namespace vekora
