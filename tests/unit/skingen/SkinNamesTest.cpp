// The manifest against the pictures the program loads: the names in the sources of the
// toolkit and the application, the pictures the windows use with the frame counts and sizes
// they slice them with, the catalogue's keyboard pictures, and the files the build drew.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "PictureFiles.h"
#include "app/device/KeyboardLayouts.h"
#include "app/device/ModelAppearance.h"
#include "app/features/lighting/EffectList.h"

namespace skingen {
namespace {

using testing::LoadedName;
using testing::ShippedManifest;

TEST(PictureNameScan, FindsLiteralsAndTheirFrameCounts) {
    const std::string source =
        "SetImage(L\"icon\\\\icon_light_tilt.png\", 3);\n"
        "btn->SetImage(\"img_btn_home.png\", 4 /* states */);\n"
        "LoadBKImage(\"device//kb_61k.png\");\n"
        "constexpr std::string_view kIcon = \"icon/icon_userlight.png\";\n"
        "Open(\"doc/guide.pdf\"); Log(\"%s.png is missing\", name);\n"
        "// Names such as \"icon\\\\x.png\" in comments are examples, not loads.\n"
        "/* \"device//kb.png\" either */ int x = 0;\n"
        "menu.AddMenu(text, 100, \"\\\\menu_icon_import.png\", 0, 0);\n";
    auto names = testing::ScanPictureNames(source, "x.cpp");
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0].name, "icon/icon_light_tilt.png");
    EXPECT_EQ(names[0].frames, 3);
    EXPECT_EQ(names[0].where, "x.cpp:1");
    EXPECT_EQ(names[1].name, "img_btn_home.png");
    EXPECT_EQ(names[1].frames, 4) << "a comment between the name and the count is skipped";
    EXPECT_EQ(names[2].name, "device/kb_61k.png");
    EXPECT_EQ(names[3].name, "icon/icon_userlight.png");
    EXPECT_EQ(names[4].name, "menu_icon_import.png");
    EXPECT_EQ(names[4].frames, 0) << "the integer after the name, not the one before it";
    EXPECT_EQ(names[4].where, "x.cpp:8");
}

// Every picture named in the toolkit's and the application's sources is in the manifest,
// with the frame count the code passes next to it.
TEST(ManifestCoversTheCode, EveryNameTheSourcesLoad) {
    const Manifest& m = ShippedManifest();
    std::vector<LoadedName> names;
    for (const char* folder : {"/vkui", "/app"}) {
        auto found = testing::ScanSourceTree(std::string(VEKORA_SOURCE_DIR) + folder);
        names.insert(names.end(), found.begin(), found.end());
    }
    EXPECT_FALSE(names.empty()) << "the scan found no picture names at all";
    for (const LoadedName& n : names) {
        const SkinEntry* e = m.Find(n.name);
        if (!e) {
            ADD_FAILURE() << n.where << " loads " << n.name << ", which the manifest lacks";
            continue;
        }
        // Counts above 8 are ids and sizes passed beside a name, not frame counts.
        if (n.frames > 0 && n.frames <= 8) {
            EXPECT_EQ(e->frames, n.frames)
                << n.where << " slices " << n.name << " into " << n.frames << " frames";
        }
    }
}

// How the windows use each picture.
enum class Fit {
    Exact,     // drawn at natural size into a control of that size
    AtMost,    // drawn at natural size inside a control (or cell) of at most that size
    NineGrid,  // drawn as a nine-grid with a border of `width` (corners must fit)
    Frames,    // only the frame count is fixed
};

struct Use {
    const char* name;
    int frames;
    Fit fit;
    int width = 0, height = 0;  // per frame; for NineGrid width is the border
};

const Use kUses[] = {
    // Main window.
    {"vekora_bkg.png", 1, Fit::Exact, 1160, 720},
    {"main_sysbtn_close.png", 4, Fit::Exact, 30, 30},
    {"main_sysbtn_min.png", 4, Fit::Exact, 30, 30},
    {"main_sysbtn_lan_en.png", 4, Fit::Exact, 30, 30},
    {"main_sysbtn_lan_ch.png", 4, Fit::Exact, 30, 30},
    {"main_sysbtn_notify_none.png", 4, Fit::Exact, 30, 30},
    {"main_sysbtn_doc.png", 4, Fit::Exact, 30, 30},
    {"sysbtn_usb.png", 4, Fit::Exact, 30, 30},
    {"sysbtn_usb_none.png", 4, Fit::Exact, 30, 30},
    {"left_bkg.png", 1, Fit::Exact, 170, 720},
    {"top_line.png", 1, Fit::Exact, 941, 2},
    {"logo/logo.png", 1, Fit::Exact, 48, 63},
    {"img_btn_home.png", 4, Fit::Exact, 31, 31},
    {"img_btn_facebook.png", 4, Fit::Exact, 31, 31},
    {"img_btn_bbs.png", 4, Fit::Exact, 31, 31},
    {"img_btn_menu.png", 4, Fit::Exact, 36, 36},
    {"img_btn_profile.png", 4, Fit::NineGrid, 8},
    {"img_icon_profile.png", 1, Fit::AtMost, 32, 32},
    {"img_func_keyset.png", 4, Fit::Exact, 154, 133},
    {"img_func_light.png", 4, Fit::Exact, 154, 133},
    {"img_func_funcset.png", 4, Fit::Exact, 154, 133},
    {"img_func_music.png", 4, Fit::Exact, 154, 133},
    {"img_key_bkg.png", 1, Fit::NineGrid, 10},
    {"img_configtop_bkg.png", 1, Fit::Exact, 192, 41},
    {"img_configcenter_bkg.png", 1, Fit::Exact, 192, 442},
    // Device list (its arrows are 19 x 13) and case colours (30-pixel cells, drawn at
    // natural size at 5, 5).
    {"img_btn_dev_up.png", 4, Fit::Exact, 19, 13},
    {"img_btn_dev_down.png", 4, Fit::Exact, 19, 13},
    {"device/tab_kb_61k.png", 1, Fit::AtMost, 160, 60},
    {"device/tab_kb_87k.png", 1, Fit::AtMost, 160, 60},
    {"device/tab_kb_98k.png", 1, Fit::AtMost, 160, 60},
    {"kb_color_white.png", 1, Fit::AtMost, 20, 20},
    {"kb_color_black.png", 1, Fit::AtMost, 20, 20},
    {"kb_color_blue.png", 1, Fit::AtMost, 20, 20},
    {"kb_color_purple.png", 1, Fit::AtMost, 20, 20},
    // Key page, lighting page, function page, music page.
    {"img_btn_del.png", 2, Fit::AtMost, 36, 36},
    {"img_btn_edit.png", 2, Fit::AtMost, 36, 36},
    {"img_btn_createmacro.png", 4, Fit::NineGrid, 8},
    {"icon/icon_addmacro.png", 1, Fit::AtMost, 36, 36},
    {"img_tab_light.png", 4, Fit::NineGrid, 8},
    {"img_tab_light_check.png", 4, Fit::NineGrid, 8},
    {"icon/icon_userlight.png", 3, Fit::AtMost, 36, 36},
    {"icon/icon_userlight_del.png", 2, Fit::AtMost, 36, 36},
    {"icon/icon_userlight_export.png", 2, Fit::AtMost, 36, 36},
    {"icon/icon_userlight_import.png", 2, Fit::AtMost, 36, 36},
    {"icon/icon_light_continued.png", 3, Fit::AtMost, 36, 36},
    {"icon/icon_light_shuttle.png", 3, Fit::AtMost, 36, 36},
    {"img_button_on.png", 1, Fit::AtMost, 35, 30},
    {"img_button_off.png", 1, Fit::AtMost, 35, 30},
    {"icon/icon_music_audio.png", 1, Fit::Exact, 17, 17},
    {"icon/icon_music_back.png", 1, Fit::Exact, 17, 17},
    {"icon/icon_music_visualizer.png", 1, Fit::Exact, 17, 17},
    {"img_combo.png", 4, Fit::Exact, 100, 15},
    {"img_combo_bkg.png", 1, Fit::Frames},
    {"img_slider_back.png", 1, Fit::Exact, 100, 9},
    {"img_thumb.png", 1, Fit::Exact, 9, 9},
    {"music_line.png", 1, Fit::Exact, 150, 1},
    // Menus: backgrounds, row hover, entry icons (4 frames, in 36-pixel rows), popup arrow.
    {"img_menu_bkg.png", 1, Fit::NineGrid, 30},
    {"img_menu_sysmenubkg.png", 1, Fit::NineGrid, 30},
    {"img_menubkg_keyfunc.png", 1, Fit::NineGrid, 20},
    {"img_menu_rowhover.png", 1, Fit::Frames},
    {"menu_icon_addlight.png", 4, Fit::AtMost, 36, 36},
    {"menu_icon_savelight.png", 4, Fit::AtMost, 36, 36},
    {"menu_icon_import.png", 4, Fit::AtMost, 36, 36},
    {"menu_icon_export.png", 4, Fit::AtMost, 36, 36},
    {"menu_icon_resetcurrent.png", 4, Fit::AtMost, 36, 36},
    {"menu_icon_resetall.png", 4, Fit::AtMost, 36, 36},
    {"icon/icon_arrow_right.png", 1, Fit::AtMost, 36, 36},
    // Key capture dialog, colour picker, macro editor and chooser.
    {"img_edit.png", 4, Fit::NineGrid, 6},
    {"img_btn_addmacro.png", 4, Fit::NineGrid, 8},
    {"img_menubkg_customlight.png", 1, Fit::NineGrid, 20},
    {"img_circlepalette.png", 1, Fit::Exact, 162, 162},
    {"img_button.png", 4, Fit::NineGrid, 8},
    {"img_palette_thumb.png", 4, Fit::Frames},
    {"img_macrobkg.png", 1, Fit::Exact, 850, 475},
    {"img_btn_macro_close.png", 4, Fit::Exact, 30, 30},
    {"icon/icon_macro_edit.png", 1, Fit::Exact, 19, 17},
    {"icon/icon_macro_rec.png", 1, Fit::AtMost, 36, 36},
    {"icon/icon_macro_stoprec.png", 1, Fit::AtMost, 36, 36},
    {"icon/icon_macro_save.png", 1, Fit::AtMost, 36, 36},
    {"img_button_macro_save.png", 4, Fit::NineGrid, 8},
    {"img_check_macro.png", 8, Fit::AtMost, 30, 30},
    // Message boxes (background mode 1 with border 20).
    {"img_msgboxbkg.png", 1, Fit::NineGrid, 20},
    {"img_errormsgboxbkg.png", 1, Fit::NineGrid, 20},
    {"icon/icon_warn.png", 1, Fit::Exact, 65, 55},
    {"img_resetmsgboxbkg.png", 1, Fit::NineGrid, 20},
    {"img_resetbutton_left.png", 4, Fit::NineGrid, 8},
    {"img_resetbutton_right.png", 4, Fit::NineGrid, 8},
    // Toolkit: scroll thumbs, tooltips and bubbles, the loading window, the program icon.
    {"img_scroll_v.png", 1, Fit::Frames},
    {"res/vkui/102.png", 4, Fit::Frames},
    {"res/vkui/101.png", 4, Fit::Frames},
    {"img_tip_bk.png", 1, Fit::NineGrid, 16},
    {"img_tip_arrow_left.png", 1, Fit::Frames},
    {"img_tip_arrow_right.png", 1, Fit::Frames},
    {"img_tip_arrow_top.png", 1, Fit::Frames},
    {"loading/loading.gif", 1, Fit::Frames},
    {"logo/logo_loading.png", 1, Fit::Frames},
    {"vekoradriver.ico", 1, Fit::Frames},
};

TEST(ManifestCoversTheWindows, EveryPictureWithTheSlicingItsControlUses) {
    const Manifest& m = ShippedManifest();
    for (const Use& u : kUses) {
        SCOPED_TRACE(u.name);
        const SkinEntry* e = m.Find(u.name);
        if (!e) {
            ADD_FAILURE() << "missing from the manifest";
            continue;
        }
        EXPECT_EQ(e->frames, u.frames);
        const int fw = e->FrameWidth(), fh = e->height;
        switch (u.fit) {
            case Fit::Exact:
                EXPECT_EQ(fw, u.width);
                EXPECT_EQ(fh, u.height);
                break;
            case Fit::AtMost:
                EXPECT_LE(fw, u.width);
                EXPECT_LE(fh, u.height);
                break;
            case Fit::NineGrid:
                EXPECT_GT(fw, 2 * u.width) << "the corners of the nine-grid overlap";
                EXPECT_GT(fh, 2 * u.width) << "the corners of the nine-grid overlap";
                break;
            case Fit::Frames:
                break;
        }
    }
}

// The keyboard picture of every model and case colour, at the size of the view it is
// stretched over, and the pictures of the device list and case-colour buttons.
TEST(ManifestCoversTheCatalogue, KeyboardPicturesHaveTheirViewsSize) {
    const Manifest& m = ShippedManifest();
    for (vekora::DeviceModel model : vekora::kAllDeviceModels) {
        for (int variant = 1; variant <= 4; ++variant) {
            auto look = vekora::CaseLookFor(model, variant);
            if (!look)
                continue;
            std::string name = NormalizeSkinName(std::string(look->picture));
            SCOPED_TRACE(name + " for model " + std::to_string(vekora::ToCode(model)));
            const SkinEntry* e = m.Find(name);
            ASSERT_NE(e, nullptr) << "missing from the manifest";
            const vekora::KeyboardLayout* layout = vekora::LayoutOf(model);
            vekora::KeyRect view;
            if (layout)
                view = layout->viewRect;
            else if (auto placed = vekora::PictureOnlyViewRect(model))
                view = *placed;
            else
                view = vekora::LayoutOf(vekora::DeviceModel::K61)->viewRect;
            // The 61-key black picture also serves the single-colour layout, one row taller.
            EXPECT_EQ(e->width, view.Width());
            EXPECT_NEAR(e->height, view.Height(), 1);
            EXPECT_EQ(e->frames, 1);
        }
        for (int variant = 1; variant <= 4; ++variant) {
            if (auto change = vekora::DeviceListPictureFor(model, variant)) {
                EXPECT_NE(m.Find(NormalizeSkinName(std::string(change->picture))), nullptr)
                    << change->picture;
            }
        }
        for (const vekora::EffectEntry& fx : vekora::EffectListForModel(model)) {
            const SkinEntry* e = m.Find(NormalizeSkinName(std::string(fx.icon)));
            ASSERT_NE(e, nullptr) << fx.icon;
            EXPECT_EQ(e->frames, 3) << fx.icon;
        }
    }
    for (int entry = 0; entry < 3; ++entry)
        EXPECT_NE(m.Find(NormalizeSkinName(std::string(vekora::DeviceListPicture(entry)))),
                  nullptr);
    for (int variant = 1; variant <= 4; ++variant)
        EXPECT_NE(m.Find(std::string(vekora::CaseButtonPicture(variant))), nullptr);
}

// What the build drew: every picture at its manifest size and its twin at twice that.
TEST(DrawnPictures, EveryEntryAndItsTwinAtTheirSizes) {
    const Manifest& m = ShippedManifest();
    const std::string dir = SKINGEN_SKIN_DIR;
    for (const SkinEntry& e : m.entries) {
        SCOPED_TRACE(e.name);
        const std::string path = dir + "/" + e.name;
        if (e.Extension() == "ico") {
            std::vector<int> sizes = testing::IconFileSizes(path);
            ASSERT_FALSE(sizes.empty()) << path << " is missing or not an icon file";
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), e.width), sizes.end());
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), 2 * e.width), sizes.end())
                << "no image for a screen at twice the resolution";
            continue;
        }
        auto one = testing::PictureSize(path);
        auto two = testing::PictureSize(dir + "/" + e.TwinName());
        ASSERT_TRUE(one) << path << " is missing (build the target skins)";
        ASSERT_TRUE(two) << e.TwinName() << " is missing";
        EXPECT_EQ(one->width, e.width);
        EXPECT_EQ(one->height, e.height);
        EXPECT_EQ(two->width, 2 * e.width);
        EXPECT_EQ(two->height, 2 * e.height);
    }
}

}  // namespace
}  // namespace skingen
