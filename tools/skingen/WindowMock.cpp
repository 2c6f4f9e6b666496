// The main window on each of its pages, composed from the drawn skin at the window's own
// control rectangles.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "MockCanvas.h"
#include "Preview.h"
#include "app/device/KeyboardLayouts.h"
#include "app/device/ModelAppearance.h"
#include "app/device/ModelCatalogue.h"
#include "app/features/lighting/EffectList.h"

namespace skingen {

namespace {

using Page = WindowPage;

constexpr std::uint32_t kInk = 0xFF373737;

// The keyboard view: the model's picture at the layout's rectangle and what each mode
// lays over the keys.
void KeyboardView(Mock& m, Page page, vekora::DeviceModel model) {
    const vekora::KeyboardLayout* layout = vekora::LayoutOf(model);
    auto look = vekora::CaseLookFor(model, 1);
    // Without a layout or a look for the model, the view stays empty.
    if (!layout || !look)
        return;
    const vekora::KeyRect& v = layout->viewRect;
    // The integer layout rectangle becomes a double Box in window coordinates.
    Box view{static_cast<double>(v.left), static_cast<double>(v.top),
             static_cast<double>(v.Width()), static_cast<double>(v.Height())};
    m.Stretch(std::string(look->picture), view);
    cairo_t* cr = m.Cr();
    int i = 0;
    for (const vekora::LayoutKey& k : layout->keys) {
        // Key rectangles are relative to the view, so they are offset by its origin.
        Box r{view.x + k.rect.left, view.y + k.rect.top, static_cast<double>(k.rect.Width()),
              static_cast<double>(k.rect.Height())};
        ++i;
        if (page == Page::Key || page == Page::Function) {
            // A hovered key, two assigned keys and the key clicked last.
            bool hovered = k.code == 14;
            // Code 14 is both hovered and assigned, so it gets the fill and the outline.
            bool assigned = k.code == 58 || k.code == 57 || k.code == 14;
            if (hovered) {
                m.Nine("img_key_bkg.png", r, 10);
                // A green overlay at alpha 100/255 over the nine-grid key background.
                FillRoundRect(cr, r, 0, Colour::Rgb(0x00BA00, 100 / 255.0));
            }
            if (assigned) {
                // The half-pixel offset puts the 1-pixel line on pixel centres, so it stays one
                // pixel wide.
                cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
        } else {
            // Light mode shows the keyboard's colours (a rainbow across the board); music
            // mode a level meter per column.
            double t = (r.Cx() - view.x) / view.w;
            // Three cosines a third of a turn apart. At t = 0, red is 1 and green and blue are
            // 0.25. At t = 1/3, green peaks at 1.
            double red = 0.5 + 0.5 * std::cos(2 * M_PI * t),
                   green = 0.5 + 0.5 * std::cos(2 * M_PI * (t - 1.0 / 3));
            double blue = 0.5 + 0.5 * std::cos(2 * M_PI * (t - 2.0 / 3));
            Box ring = r;
            if (page == Page::Music) {
                // A sine across the columns keeps the level between 0.05 and 0.95.
                double level = 0.5 + 0.45 * std::sin(t * 9.0 + 1);
                // This is 0 for the bottom row and grows towards 1 near the top of the view.
                double rowFromBottom = (view.Bottom() - r.Bottom()) / view.h;
                // Keys above the column's level get no ring.
                if (rowFromBottom > level)
                    continue;
                // Above 0.55 the ring is red (1, 0.25). From 0.3 to 0.55 it is yellow (1, 0.85).
                // Below 0.3 it is green (0.2, 0.85). The blue is 0.15 throughout.
                red = rowFromBottom > 0.55 ? 1 : rowFromBottom > 0.3 ? 1 : 0.2;
                green = rowFromBottom > 0.55 ? 0.25 : 0.85;
                blue = 0.15;
                // The ring grows 2 pixels left and top, keeps its right edge and grows 2 pixels at
                // the bottom.
                ring = {r.x - 2, r.y - 2, r.w + 2, r.h + 4};
            }
            // Clears any current path so that only the ring is stroked.
            cairo_new_path(cr);
            // Insetting by half the 2-pixel line width keeps the stroke inside the ring box.
            RoundRectPath(cr, ring.Inset(1), 12);
            cairo_set_source_rgb(cr, red, green, blue);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
}

void Common(Mock& m, Page page, int lang, vekora::DeviceModel model) {
    // The background is stretched over the whole 1160 x 720 window.
    m.Stretch("vekora_bkg.png", {0, 0, 1160, 720});
    const char* sys[] = {"main_sysbtn_close.png",
                         "main_sysbtn_min.png",
                         lang == 1033 ? "main_sysbtn_lan_en.png" : "main_sysbtn_lan_ch.png",
                         "main_sysbtn_notify_none.png",
                         "sysbtn_usb.png",
                         "main_sysbtn_doc.png"};
    // System buttons sit 43 pixels apart, from right to left.
    const double xs[] = {1070, 1027, 984, 941, 898, 855};
    for (int i = 0; i < 6; ++i)
        m.Pic(sys[i], xs[i], 30, 4, 0);
    // The battery gauge draws itself: a green disc with the level.
    cairo_t* cr = m.Cr();
    // The circle is built in a space scaled by 15, giving a 15-pixel radius around (827, 45).
    // Restoring the matrix before stroking keeps the path but leaves the 2-pixel line width
    // unscaled.
    cairo_save(cr);
    cairo_translate(cr, 827, 45);
    cairo_scale(cr, 15, 15);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Colour::Rgb(0x32E486, 0xA0 / 255.0));
    // fill_preserve keeps the circle so that the opaque ring can be stroked over the translucent
    // fill.
    cairo_fill_preserve(cr);
    SetColour(cr, Colour::Rgb(0x32E486));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The 30-pixel box from x 812 centres the text on the disc at x 827.
    m.Text(L"100%", {812, 30, 30, 30}, 10, kInk, TextStyle::Centre);

    m.Pic("left_bkg.png", 0, 0);
    m.Pic("top_line.png", 170, 87);
    m.Pic("logo/logo.png", 60, 50);
    // The device list with the model's entry current: the one before it reduced above, the
    // one after it below.
    const int current = vekora::DeviceListEntryOf(model).value_or(0);
    // Adding 3 before the modulo wraps the neighbours: current 0 shows 2 above and 1 below.
    auto tab = [&](int entry) { return std::string(vekora::DeviceListPicture((entry + 3) % 3)); };
    // The neighbours are stretched to 110 x 55; the current entry keeps its own size.
    m.Stretch(tab(current - 1), {5 + 25, 180 + 30, 110, 55});
    m.Pic(tab(current), 5 + 20, 180 + 170);
    m.Stretch(tab(current + 1), {5 + 25, 180 + 310, 110, 55});
    // Centres a 19-pixel-wide button in the 160-pixel column that starts at x 5.
    m.Pic("img_btn_dev_up.png", 5 + (160 - 19) / 2.0, 180 + 120, 4, 0);
    m.Pic("img_btn_dev_down.png", 5 + (160 - 19) / 2.0, 180 + 260, 4, 0);
    m.Pic("img_btn_home.png", 25, 630, 4, 0);
    m.Pic("img_btn_facebook.png", 70, 630, 4, 1);
    m.Pic("img_btn_bbs.png", 115, 630, 4, 0);
    m.Pic("img_btn_menu.png", 200, 30, 4, 0);
    // Profile button: the strip as a nine-grid, the icon and the title.
    m.Nine("img_btn_profile.png", {500, 30, 154, 32}, 8, 4, 0);
    m.Pic("img_icon_profile.png", 512, 38);
    m.Text(T(31, lang), {528, 30, 126, 32}, 15, kInk, TextStyle::Centre);
    // Case colours the model offers in 30-pixel cells, the first one current (26 x 26).
    vekora::CaseButtons buttons = vekora::VisibleCaseButtons(model);
    // The x position advances 30 only for buttons the model shows, so hidden variants leave no
    // gap.
    double cell = 230;
    for (int variant = 1; variant <= 4; ++variant) {
        // Variants 1–4 map to slots 0–3.
        if (!buttons[static_cast<std::size_t>(variant - 1)])
            continue;
        std::string picture(vekora::CaseButtonPicture(variant));
        // The current variant is stretched to 26 x 26 at a 3-pixel inset; the others keep their
        // size at a 5-pixel inset.
        if (variant == 1)
            m.Stretch(picture, {cell + 3, 120 + 3, 26, 26});
        else
            m.Pic(picture, cell + 5, 120 + 5);
        cell += 30;
    }
    KeyboardView(m, page, model);
    // Page tiles: the current page's tile in its pressed look, titles in the lower band.
    const char* tiles[] = {"img_func_keyset.png", "img_func_light.png", "img_func_funcset.png",
                           "img_func_music.png"};
    const double tx[] = {225, 395, 565, 735};
    for (int i = 0; i < 4; ++i) {
        // The page's underlying value picks the tile, so the tiles follow the enum's order; their
        // titles are text ids 520 to 523.
        bool current = static_cast<int>(page) == i;
        m.Pic(tiles[i], tx[i], 490, 4, current ? 2 : 0);
        m.Text(T(520 + i, lang), {tx[i], 490 + 93, 154, 40}, 15, current ? 0xFF1E1E1E : 0xFF646464,
               TextStyle::Centre, current ? 500 : 400);
    }
}

void KeyPage(Mock& m, int lang) {
    m.Pic("img_configtop_bkg.png", 930, 115);
    m.Pic("img_configcenter_bkg.png", 930, 166);
    m.Text(T(550, lang), {930, 115, 192, 41}, 15, kInk, TextStyle::Centre, 500);
    const wchar_t* macros[] = {L"Copy & paste", L"Screenshot", L"Build and run", L"Game combo"};
    for (int i = 0; i < 4; ++i) {
        // Rows are 36 pixels tall and stacked from y 176.
        Box row{936, 176 + 36.0 * i, 180, 36};
        // The first row is shown selected: a blue fill, white text, and the edit and delete
        // buttons at row.x + 136 and row.x + 158.
        if (i == 0) {
            FillRoundRect(m.Cr(), row, 0, Colour::Rgb(0x39A5FF));
            m.Pic("img_btn_edit.png", row.x + 180 - 16 - 16 - 12, row.y + 10, 2, 0);
            m.Pic("img_btn_del.png", row.x + 180 - 16 - 6, row.y + 10, 2, 1);
        }
        m.Text(macros[i], {row.x + 14, row.y, 120, 36}, 14, i == 0 ? 0xFFFFFFFF : 0xFF141414);
    }
    m.Nine("img_btn_createmacro.png", {940, 567, 172, 36}, 8, 4, 0);
    m.Pic("icon/icon_addmacro.png", 940 + 28, 567 + 10);
    m.Text(T(551, lang), {960, 567, 152, 36}, 15, kInk, TextStyle::Centre);
}

void LightPage(Mock& m, int lang, vekora::DeviceModel model) {
    m.Nine("img_tab_light_check.png", {930, 115, 90, 41}, 8, 4, 0);
    m.Text(T(570, lang), {930, 115, 90, 41}, 14, 0xFFFFFFFF, TextStyle::Centre);
    m.Nine("img_tab_light.png", {1026, 115, 96, 41}, 8, 4, 0);
    m.Text(T(571, lang), {1026, 115, 96, 41}, 14, kInk, TextStyle::Centre);
    m.Pic("img_configcenter_bkg.png", 930, 166);
    auto effects = vekora::EffectListForModel(model);
    const Box list{938, 176, 178, 429};
    // 429 / 36 truncates to 11 visible rows.
    int rows = static_cast<int>(list.h / 36);
    // Stops early when the model has fewer effects than rows.
    for (int i = 0; i < rows && i < static_cast<int>(effects.size()); ++i) {
        // The width is cut by 5 to leave room for the scroll bar at list.Right() - 5.
        Box row{list.x, list.y + 36.0 * i, list.w - 5, 36};
        // Row 0 is shown selected and row 3 hovered; both get blue text.
        bool selected = i == 0, hovered = i == 3;
        m.Pic(std::string(effects[i].icon), row.x + 36, row.y + 6, 3,
              selected  ? 2
              : hovered ? 1
                        : 0);
        m.Text(T(effects[i].textId, lang), {row.x + 66, row.y, row.w - 66, 36}, 14,
               selected || hovered ? 0xFF39A5FF : 0xFF141414);
    }
    // A 120-pixel scroll thumb at the top of the list.
    m.Stretch("img_scroll_v.png", {list.Right() - 5, list.y, 5, 120});
}

void FunctionPage(Mock& m, int lang) {
    m.Pic("img_configtop_bkg.png", 930, 115);
    m.Pic("img_configcenter_bkg.png", 930, 166);
    m.Text(T(590, lang), {940, 115, 192, 41}, 15, kInk, TextStyle::Centre, 500);
    const int texts[] = {595, 591, 592, 593};
    const double ys[] = {195, 255, 290, 325};
    // The switches alternate on and off down the page.
    const bool on[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        m.Text(T(texts[i], lang), {940, ys[i], 145, 30}, 14, kInk);
        m.Pic(on[i] ? "img_button_on.png" : "img_button_off.png", 1085, ys[i] + 5);
    }
}

void MusicPage(Mock& m, int lang) {
    m.Pic("img_configtop_bkg.png", 930, 115);
    m.Pic("img_configcenter_bkg.png", 930, 166);
    m.Text(T(523, lang), {930, 115, 192, 41}, 15, kInk, TextStyle::Centre, 500);
    // Labels for language 1033 are set at 13 instead of 15.
    const double label = lang == 1033 ? 13 : 15;
    m.Pic("icon/icon_music_audio.png", 950, 197);
    m.Text(T(900, lang), {973, 195, 137, 20}, label, kInk);
    auto combo = [&](double y, const std::wstring& text) {
        m.Pic("img_combo.png", 975, y, 4, 0);
        m.Text(text, {979, y, 70, 15}, 11, kInk);
    };
    combo(225, L"Default Loopback Device");
    m.Pic("icon/icon_music_back.png", 950, 257);
    m.Text(T(902, lang), {973, 255, 137, 20}, label, kInk);
    auto slider = [&](double y, double fraction, double textY) {
        m.Text(T(907, lang), {944, textY, 31, 20}, 12, kInk);
        m.Pic("img_slider_back.png", 975, y);
        // The thumb is offset by 100 × fraction − 4.5, clamped to 0–91. A fraction of 1.0 gives
        // 95.5, clamped to 91; 0.1 gives 5.5.
        m.Pic("img_thumb.png", 975 + std::clamp(100 * fraction - 4.5, 0.0, 91.0), y);
        m.Text(T(908, lang), {1078, textY, 40, 20}, 12, 0xFFBBBBBB);
    };
    // The slider's texts sit 6 pixels above the track's y.
    slider(285, 1.0, 291 - 6);
    combo(321, T(910, lang));
    m.Pic("icon/icon_music_visualizer.png", 950, 353);
    m.Text(T(901, lang), {973, 351, 137, 20}, label, kInk);
    slider(381, 0.1, 387 - 6);
    combo(417, T(919, lang));
    m.Pic("music_line.png", 950, 453);
    std::wstring name = T(575, lang) + L" 1";
    // The first user light is highlighted: a different icon frame, blue text and a shown delete
    // icon at x 1084.
    m.Pic("icon/icon_userlight.png", 944 + 10, 463 + 6, 3, 1);
    m.Text(name, {944 + 40, 463, 100, 36}, 14, 0xFF39A5FF);
    m.Pic("icon/icon_userlight_del.png", 944 + 162 - 16 - 6, 463 + 10, 2, 1);
    m.Pic("icon/icon_userlight.png", 944 + 10, 499 + 6, 3, 0);
    m.Text(T(575, lang) + L" 2", {944 + 40, 499, 100, 36}, 14, 0xFF141414);
    m.Pic("icon/icon_userlight_del.png", 944 + 162 - 16 - 6, 499 + 10, 2, 0);
}

}  // namespace

void DrawWindowMock(cairo_t* cr, SkinPictures& pictures, WindowPage page, int lang,
                    vekora::DeviceModel model) {
    Mock m(cr, pictures);
    // The common frame comes first so that each page's panel is painted over it. A page value
    // outside the four cases gets only the frame.
    Common(m, page, lang, model);
    switch (page) {
        case Page::Key:
            KeyPage(m, lang);
            break;
        case Page::Light:
            LightPage(m, lang, model);
            break;
        case Page::Function:
            FunctionPage(m, lang);
            break;
        case Page::Music:
            MusicPage(m, lang);
            break;
    }
}

}  // namespace skingen
