// The menus and dialogs of the program, composed from the drawn skin with the sizes and
// control rectangles the program gives them.
#include <cairo.h>

#include <cmath>
#include <initializer_list>

#include "MockCanvas.h"
#include "Preview.h"

namespace skingen {

namespace {

// A menu as the toolkit lays it out: rows of 36 pixels below a 12-pixel margin, the hovered
// row on the row-hover picture with white text, icons (4 frames) at x = 16.
struct MenuRow {
    // An id handed to T with the language to get the row's text.
    int text;
    // A picture name, or null for a row with no icon.
    const char* icon;
};
Box Menu(Mock& m, int lang, const char* background, int border, double x, double y, double width,
         std::initializer_list<MenuRow> rows, int hovered, double inset, std::uint32_t normal) {
    // A 12-pixel margin, then 36 pixels per row, then 12 more: eight rows give 12 + 288 + 12 =
    // 312.
    const double h = 12 + 36.0 * rows.size() + 12;
    // The background picture is stretched as a nine-part frame over the whole menu, with `border`
    // as its edge width.
    m.Nine(background, {x, y, width, h}, border);
    int i = 0;
    for (const MenuRow& r : rows) {
        Box row{x + inset, y + 12 + 36.0 * i, width - 2 * inset, 36};
        // A hovered index that matches no row, such as -1, leaves every row plain.
        if (i == hovered)
            m.Stretch("img_menu_rowhover.png", row);
        if (r.icon)
            m.Pic(r.icon, x + 16, row.y + 10, 4, i == hovered ? 1 : 0);
        // The text starts at 30 with an icon and 12 without, and its width shrinks with it;
        // hovered rows take white text, the others the `normal` colour.
        m.Text(T(r.text, lang), {x + (r.icon ? 30 : 12), row.y, width - (r.icon ? 50 : 32), 36}, 15,
               i == hovered ? 0xFFFFFFFF : normal, TextStyle::Centre);
        ++i;
    }
    // The outer box is returned so that a caller can place a submenu against it.
    return {x, y, width, h};
}

}  // namespace

void DrawDialogsMock(cairo_t* cr_, SkinPictures& pictures, int lang) {
    Mock m(cr_, pictures);
    cairo_t* cr = m.Cr();
    // The whole 1160-by-720 canvas is cleared to the theme's canvas colour before the menus are
    // laid on it.
    cairo_rectangle(cr, 0, 0, 1160, 720);
    SetColour(cr, Theme::Pal("canvas"));
    cairo_fill(cr);
    // Key function menu with its multimedia submenu.
    Box first = Menu(m, lang, "img_menubkg_keyfunc.png", 20, 40, 40, 180,
                     {{50, nullptr},
                      {51, nullptr},
                      {52, nullptr},
                      {53, nullptr},
                      {54, nullptr},
                      {57, nullptr},
                      {58, nullptr},
                      {56, nullptr}},
                     1, 10, 0xFF646464);
    // The submenu starts 2 pixels right of the first menu (first.Right() - 10 + 12 = 222) and
    // level with its second row (y = 40 + 12 + 36 = 88), the one shown as hovered.
    Menu(m, lang, "img_menubkg_keyfunc.png", 20, first.Right() - 10 + 12, first.y + 12 + 36, 180,
         {{75, nullptr},
          {76, nullptr},
          {77, nullptr},
          {78, nullptr},
          {79, nullptr},
          {80, nullptr},
          {81, nullptr}},
         4, 10, 0xFF646464);
    // System menu, with its entry icons.
    Menu(m, lang, "img_menu_sysmenubkg.png", 30, 470, 40, lang == 2052 ? 160 : 200,
         {{26, "menu_icon_import.png"},
          {27, "menu_icon_export.png"},
          {28, "menu_icon_resetcurrent.png"},
          {29, "menu_icon_resetall.png"}},
         1, 10, 0xFF646464);
    // User-light menu.
    Menu(m, lang, "img_menu_bkg.png", 30, 470, 250, lang == 2052 ? 200 : 230,
         {{573, "menu_icon_addlight.png"},
          {811, "menu_icon_savelight.png"},
          {812, "menu_icon_savelight.png"}},
         0, 2, 0xFF646464);
    // An information message and a key's tooltip.
    m.Nine("img_msgboxbkg.png", {740, 40, 260, 50}, 20);
    // The message text sits inside the box, 20 pixels in from its left edge and 10 from its top.
    m.Text(T(505, lang), {760, 50, 220, 30}, 16, 0xFFFFFFFF, TextStyle::Centre);
    // The tooltip box is 150 wide and ends at x = 1000; its two text lines start 10 pixels inside
    // it.
    m.Nine("img_tip_bk.png", {1000 - 150, 110, 150, 80}, 16);
    m.Text(L"F1", {860, 140, 130, 20}, 16, 0xFF4BA5C9, TextStyle::Centre);
    m.Text(T(79, lang), {860, 160, 130, 20}, 12, 0xFFFFFFFF, TextStyle::Centre);
    // Colour picker: wheel, lightness bar, "Turn Off Light".
    const Box picker{40, 400, 207, 288};
    m.Nine("img_menubkg_customlight.png", picker, 20);
    // The margin that centres the 162-pixel palette picture across the 207-pixel panel: floor(45 /
    // 2) = 22, used as the top margin too.
    const double sp = std::floor((picker.w - 162) / 2);
    m.Pic("img_circlepalette.png", picker.x + sp, picker.y + sp);
    // A white dot and, 1 pixel lower and to the right, a grey one over it, together making the
    // marker at (125, 35) from the palette picture's corner.
    for (double dx : {0.0, 1.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, picker.x + sp + 125 + dx, picker.y + sp + 35 + dx, 4, 0, 2 * M_PI);
        SetColour(cr, dx ? Colour::Rgb(0x808080) : Colour::Rgb(0xFFFFFF));
        cairo_fill(cr);
    }
    // The lightness bar sits 170 pixels below the picture's top, as wide as it, with a horizontal
    // gradient from white through orange to near black.
    Box bar{picker.x + sp, picker.y + sp + 170, 162, 30};
    cairo_pattern_t* g = cairo_pattern_create_linear(bar.x, 0, bar.Right(), 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.93, 0.55, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.06, 0);
    cairo_rectangle(cr, bar.x, bar.y, bar.w, bar.h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The button is centred across the panel (floor(87 / 2) = 43 in) and ends 14 pixels above the
    // panel's bottom; the label uses the same box so it centres on the button.
    m.Nine("img_button.png",
           {picker.x + std::floor((picker.w - 120) / 2), picker.Bottom() - 50, 120, 36}, 8, 4, 0);
    m.Text(T(93, lang),
           {picker.x + std::floor((picker.w - 120) / 2), picker.Bottom() - 50, 120, 36}, 14,
           0xFFFFFFFF, TextStyle::Centre);
    // Key capture dialog.
    const Box capture{280, 400, 143, 136};
    m.Nine("img_menubkg_keyfunc.png", capture, 20);
    // The edit spans the dialog with 8-pixel margins and shows a sample key combination.
    m.Nine("img_edit.png", {capture.x + 8, capture.y + 8, capture.w - 16, 30}, 6, 4, 2);
    m.Text(L"Ctrl + C", {capture.x + 8, capture.y + 8, capture.w - 16, 30}, 14, 0xFF373737,
           TextStyle::Centre);
    m.Paragraph(T(90, lang), {capture.x + 8, capture.y + 43, capture.w - 16, 50}, 13, 0xFF636363);
    // Two 60-pixel buttons 5 pixels apart (x 8 to 68 and 73 to 133 inside the dialog); the second
    // uses another frame and white text.
    m.Nine("img_btn_addmacro.png", {capture.x + 8, capture.y + 98, 60, 30}, 8, 4, 0);
    m.Text(T(91, lang), {capture.x + 8, capture.y + 98, 60, 30}, 13, 0xFF373737, TextStyle::Centre);
    m.Nine("img_btn_addmacro.png", {capture.x + 73, capture.y + 98, 60, 30}, 8, 4, 1);
    m.Text(T(92, lang), {capture.x + 73, capture.y + 98, 60, 30}, 13, 0xFFFFFFFF,
           TextStyle::Centre);
    // Macro chooser with three macros.
    const Box chooser{280, 560, 136, 158};
    m.Nine("img_menubkg_keyfunc.png", chooser, 20);
    const wchar_t* macros[] = {L"Copy & paste", L"Screenshot", L"Build and run"};
    for (int i = 0; i < 3; ++i) {
        // Rows 36 pixels tall, inset 5; the first row is marked with a plain fill rather than the
        // row-hover picture.
        Box row{chooser.x + 5, chooser.y + 5 + 36.0 * i, chooser.w - 10, 36};
        if (i == 0)
            FillRoundRect(cr, row, 0, Colour::Rgb(0x39A5FF));
        m.Text(macros[i], row, 13, i == 0 ? 0xFFFFFFFF : 0xFF373737, TextStyle::Centre);
    }
    // The add button runs along the bottom with 5-pixel margins; its icon sits at the left and its
    // text box starts 30 pixels in.
    m.Nine("img_btn_addmacro.png", {chooser.x + 5, chooser.Bottom() - 35, chooser.w - 10, 30}, 8, 4,
           0);
    m.Pic("icon/icon_addmacro.png", chooser.x + 14, chooser.Bottom() - 28);
    m.Text(T(350, lang), {chooser.x + 30, chooser.Bottom() - 35, chooser.w - 40, 30}, 13,
           0xFF373737, TextStyle::Centre);
    // Confirmation and error messages.
    const Box reset{470, 440, 260, 120};
    m.Nine("img_resetmsgboxbkg.png", reset, 20);
    m.Text(T(621, lang), {reset.x + 10, reset.y + 40, 240, 30}, 15, 0xFF373737, TextStyle::Centre);
    // A separator 35 pixels above the bottom; below it two 123-pixel buttons span 7 + 123 + 123 =
    // 253 of the 260 width, leaving 7 pixels at the right.
    cairo_rectangle(cr, reset.x + 7, reset.Bottom() - 35, reset.w - 14, 1);
    SetColour(cr, Theme::Pal("line"));
    cairo_fill(cr);
    m.Nine("img_resetbutton_left.png", {reset.x + 7, reset.Bottom() - 34, 123, 25}, 8, 4, 0);
    m.Text(T(622, lang), {reset.x + 7, reset.Bottom() - 34, 123, 25}, 14, 0xFF646464,
           TextStyle::Centre);
    m.Nine("img_resetbutton_right.png", {reset.x + 130, reset.Bottom() - 34, 123, 25}, 8, 4, 1);
    m.Text(T(623, lang), {reset.x + 130, reset.Bottom() - 34, 123, 25}, 14, 0xFF2E86F2,
           TextStyle::Centre);
    const Box error{760, 230, 380, 159};
    m.Nine("img_errormsgboxbkg.png", error, 20);
    // The close button sits 50 pixels in from the box's right edge and 15 down.
    m.Pic("img_btn_macro_close.png", error.Right() - 50, error.y + 15, 4, 0);
    m.Pic("icon/icon_warn.png", error.Cx() - 32, error.y + 50);
    m.Text(T(378, lang), {error.x + 10, error.Bottom() - 50, error.w - 20, 30}, 16, 0xFF373737,
           TextStyle::Centre);
}

void DrawMacroEditorMock(cairo_t* cr, SkinPictures& pictures, int lang) {
    Mock m(cr, pictures);
    m.Pic("img_macrobkg.png", 0, 0);
    // 850 - 50 puts the close button 50 pixels in from x = 850, as the error box does from its
    // right edge.
    m.Pic("img_btn_macro_close.png", 850 - 50, 15, 4, 0);
    m.Pic("icon/icon_macro_edit.png", 55, 95);
    FillRoundRect(m.Cr(), {78, 80, 282, 47}, 6, Colour::Rgb(0xE1E8F0));
    m.Text(L"Copy & paste", {90, 80, 260, 47}, 18, 0xFF373737);
    const wchar_t* steps[] = {L"Ctrl  ↓", L"80 ms", L"C  ↓", L"45 ms", L"C  ↑", L"Ctrl  ↑"};
    // Six step rows at a 30-pixel pitch from y = 140, in the same left column as the macro's name.
    for (int i = 0; i < 6; ++i)
        m.Text(steps[i], {60, 140 + 30.0 * i, 300, 30}, 14, 0xFF373737);
    m.Nine("img_button_macro_save.png", {130, 360, 160, 36}, 8, 4, 0);
    m.Pic("icon/icon_macro_rec.png", 150, 370);
    m.Text(T(360, lang), {166, 360, 124, 36}, 15, 0xFF373737, TextStyle::Centre);
    m.Text(T(365, lang), {390, 95, 200, 36}, 15, 0xFF636363, TextStyle::Centre);
    for (int i = 0; i < 3; ++i) {
        // Frames from the 8-frame check strip: frame 4 for the first two boxes and frame 0 for the
        // third.
        m.Pic("img_check_macro.png", 410, 150 + 36.0 * i + 5, 8, i == 2 ? 0 : 4);
        m.Text(T(366 + i, lang), {436, 150 + 36.0 * i, 140, 30}, 14, 0xFF373737);
    }
    m.Text(T(370, lang), {600, 95, 200, 36}, 15, 0xFF636363, TextStyle::Centre);
    // The label's font size depends on the language: 12 for 1033, 14 otherwise.
    m.Text(T(371, lang), {620, 150, 90, 30}, lang == 1033 ? 12 : 14, 0xFF373737);
    m.Pic("img_edit.png", 710, 150, 4, 0);
    m.Text(L"1", {710, 150, 50, 30}, 14, 0xFF373737, TextStyle::Centre);
    m.Text(T(373, lang), {765, 150, 45, 30}, 14, 0xFF373737);
    m.Text(T(372, lang), {620, 186, 90, 30}, lang == 1033 ? 12 : 14, 0xFF373737);
    // The second edit uses frame 2 where the first uses frame 0.
    m.Pic("img_edit.png", 710, 186, 4, 2);
    m.Text(L"200", {710, 186, 50, 30}, 14, 0xFF373737, TextStyle::Centre);
    m.Text(L"MS", {765, 186, 45, 30}, 14, 0xFF373737);
    // The lower save button uses frame 1 and white text, unlike the record button above it on
    // frame 0.
    m.Nine("img_button_macro_save.png", {340, 428, 180, 36}, 8, 4, 1);
    m.Pic("icon/icon_macro_save.png", 372, 438);
    m.Text(T(375, lang), {388, 428, 132, 36}, 15, 0xFFFFFFFF, TextStyle::Centre);
}

}  // namespace skingen
