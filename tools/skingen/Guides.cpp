/*
 * Renders each guide declared in the parsed source as an A4 PDF with cairo and Pango.
 * WriteUserGuides reads and parses the source and checks that guides and each model's
 * UserGuidePath agree. It then shares the guides among threads, and each thread builds a
 * GuideWriter per guide. Write draws a cover, then starts each language part on a new page and
 * lays out the blocks that apply to the guide's models. A cursor y_ and counter page_ move down
 * the pages: Room breaks a page when content will not fit, and NewPage draws the old page's footer
 * before starting the next. Picture or painter failures clear ok_, which is reported next to the
 * surface status.
 */
#include "Guides.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "Brand.h"
#include "Draw.h"
#include "Painters.h"
#include "Preview.h"
#include "SkinPainter.h"
#include "app/device/ModelAppearance.h"
#include "app/device/ModelCatalogue.h"
#include "app/features/lighting/EffectList.h"
#include "app/features/text/LocalText.h"

namespace skingen {

namespace {

// A4 in points; the text column is 595.28 − 2 × 64 = 467.28 points wide.
constexpr double kPageW = 595.28, kPageH = 841.89;
constexpr double kMargin = 64, kTop = 72, kBottom = 76;
constexpr double kColumn = kPageW - 2 * kMargin;

// Only the three characters Pango markup treats as special are escaped.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Pango markup of a text: {name}, {t:N} (bold, in the part's language) and *bold*.
std::string Markup(const std::string& text, const GuideFile& guide, int lang) {
    std::string out;
    bool bold = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // On {t:N}, atoi reads the digits after the colon, and i jumps to the closing brace, which
        // the loop increment then steps past.
        if (text.compare(i, 6, "{name}") == 0) {
            out += Escape(guide.name);
            i += 5;
        } else if (text.compare(i, 3, "{t:") == 0) {
            std::size_t end = text.find('}', i);
            int id = std::atoi(text.c_str() + i + 3);
            out += "<b>" + Escape(ToUtf8(vekora::GetLocalText(id, lang))) + "</b>";
            i = end;
        } else if (text[i] == '*') {
            out += bold ? "</b>" : "<b>";
            bold = !bold;
        } else {
            // One byte at a time; bytes of multibyte UTF-8 characters never equal &, < or >, so
            // they pass unchanged.
            out += Escape(std::string(1, text[i]));
        }
    }
    // An unmatched * leaves bold on, so it is closed here to keep the markup valid.
    if (bold)
        out += "</b>";
    return out;
}

// The plain text of a heading ({t:N} resolved).
std::string Plain(const std::string& text, const GuideFile& guide, int lang) {
    // Builds the markup, then drops everything between < and > and turns the three entities back
    // into characters; callers escape the result again before layout.
    std::string markup = Markup(text, guide, lang);
    std::string out;
    bool tag = false;
    for (char c : markup) {
        if (c == '<')
            tag = true;
        else if (c == '>')
            tag = false;
        else if (!tag)
            out += c;
    }
    for (auto [from, to] :
         {std::pair<const char*, const char*>{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}}) {
        for (std::size_t at; (at = out.find(from)) != std::string::npos;)
            out.replace(at, std::strlen(from), to);
    }
    return out;
}

// Owns the PDF surface and context for one guide file and writes it page by page, with y_ as the
// top of the free space on the current page.
class GuideWriter {
public:
    GuideWriter(const Manifest& m, const GuideFile& g, SkinPictures& pictures,
                const std::string& path)
        : manifest_(m), guide_(g), pictures_(pictures) {
        // One surface per guide, sized in points, so the layout constants below are in points too.
        surface_ = cairo_pdf_surface_create(path.c_str(), kPageW, kPageH);
        cr_ = cairo_create(surface_);
        // Outlines as designed: no hinting, and metrics that do not depend on the scale the
        // window pages are drawn at.
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr_, o);
        cairo_font_options_destroy(o);
        std::string title = g.name + " User Guide";
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_AUTHOR, "Vekora");
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR,
                                       "Vekora Control Hub skingen");
    }
    ~GuideWriter() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    // The cover is page 1, and each part starts on a fresh page. Each block is given the next
    // applicable block so that headings can keep it on their page. NewPage only closes the
    // previous page when it opens another, so the last page's footer and show are done here. The
    // result is the surface status; picture failures are read separately through Ok.
    bool Write(const std::vector<GuidePart>& parts) {
        Cover();
        for (const GuidePart& part : parts) {
            NewPage();
            lang_ = part.languageId;
            std::vector<const GuideBlock*> blocks;
            for (const GuideBlock& b : part.blocks)
                if (Applies(b))
                    blocks.push_back(&b);
            for (std::size_t i = 0; i < blocks.size(); ++i)
                Block(*blocks[i], i + 1 < blocks.size() ? blocks[i + 1] : nullptr);
        }
        Footer();
        cairo_show_page(cr_);
        cairo_surface_finish(surface_);
        return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    }

private:
    // A block with no codes always applies. Otherwise it is a hit when any of the guide's models
    // has a listed code: with only = {3} and model codes {3, 5} the block shows, and with @except
    // it is dropped.
    bool Applies(const GuideBlock& b) const {
        if (b.only.empty())
            return true;
        bool hit = false;
        for (vekora::DeviceModel m : guide_.models)
            hit = hit || std::count(b.only.begin(), b.only.end(), vekora::ToCode(m)) > 0;
        return b.except ? !hit : hit;
    }

    // The caller owns the returned layout and must unref it. Text wraps at `width`, breaking
    // inside a word only when the word alone is too wide.
    PangoLayout* Layout(const std::string& markup, double size, int weight, double width) {
        PangoLayout* layout = pango_cairo_create_layout(cr_);
        PangoFontDescription* d = pango_font_description_new();
        std::string face = Theme::Face();
        pango_font_description_set_family(d, face.c_str());
        pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
        pango_font_description_set_weight(d, static_cast<PangoWeight>(weight));
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_line_spacing(layout, 1.35f);
        pango_layout_set_markup(layout, markup.c_str(), -1);
        return layout;
    }

    // Pango reports the size in its own units, so dividing by PANGO_SCALE gives points.
    double Height(PangoLayout* layout) {
        int w = 0, h = 0;
        pango_layout_get_size(layout, &w, &h);
        return static_cast<double>(h) / PANGO_SCALE;
    }

    void Show(PangoLayout* layout, double x, double y, const Colour& c) {
        cairo_move_to(cr_, x, y);
        SetColour(cr_, c);
        pango_cairo_show_layout(cr_, layout);
    }

    // Starts a new page when `h` points do not fit below the cursor.
    void Room(double h) {
        // The usable bottom is 841.89 − 76 = 765.89 points.
        if (y_ + h > kPageH - kBottom)
            NewPage();
    }

    void NewPage() {
        // page_ is 0 before the cover, so the first call only starts a page.
        if (page_ > 0) {
            Footer();
            cairo_show_page(cr_);
        }
        ++page_;
        y_ = kTop;
    }

    void Footer() {
        // The cover (page 1) gets no footer.
        if (page_ <= 1)
            return;
        cairo_rectangle(cr_, kMargin, kPageH - 52, kColumn, 0.6);
        SetColour(cr_, Theme::Pal("line"));
        cairo_fill(cr_);
        // Write calls NewPage before setting lang_, so the last page of a part gets its footer in
        // that part's language.
        std::string left = Escape(guide_.name) + (lang_ == 2052 ? " 用户指南" : " User Guide");
        PangoLayout* l = Layout(left, 8, 400, kColumn);
        Show(l, kMargin, kPageH - 46, Theme::Pal("ink-soft"));
        g_object_unref(l);
        // The number uses the same full-width box as the title, right-aligned, so both sit on one
        // baseline.
        PangoLayout* r = Layout(std::to_string(page_), 8, 400, kColumn);
        pango_layout_set_alignment(r, PANGO_ALIGN_RIGHT);
        Show(r, kMargin, kPageH - 46, Theme::Pal("ink-soft"));
        g_object_unref(r);
    }

    // The cover is a 300-point gradient band with mark, name and both languages' subtitle. The
    // keyboards follow at full column width from y = 340, and a note is placed at a fixed height
    // above the bottom margin.
    void Cover() {
        NewPage();
        // A band in the accent with the mark and the title.
        cairo_rectangle(cr_, 0, 0, kPageW, 300);
        Colour a = Theme::Pal("accent"), s = Theme::Pal("accent-strong");
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, kPageW, 300);
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 1, s.r, s.g, s.b);
        cairo_set_source(cr_, p);
        cairo_fill(cr_);
        cairo_pattern_destroy(p);
        DrawMark(cr_, kMargin, 72, 56);
        PangoLayout* title = Layout(Escape(guide_.name), 34, 700, kColumn);
        Show(title, kMargin, 150, Colour{1, 1, 1, 1});
        g_object_unref(title);
        PangoLayout* sub = Layout("User Guide  ·  用户指南", 16, 400, kColumn);
        Show(sub, kMargin, 204, Colour{1, 1, 1, 0.9});
        g_object_unref(sub);
        y_ = 340;
        Keyboards(true);
        PangoLayout* note =
            Layout("Vekora Control Hub  ·  English, page 2  ·  中文，见后半部分", 9, 400, kColumn);
        Show(note, kMargin, kPageH - kBottom - 10, Theme::Pal("ink-soft"));
        g_object_unref(note);
    }

    // The height a block will take, so that a heading stays with what follows it.
    double Estimate(const GuideBlock& b) {
        switch (b.kind) {
            case GuideBlock::Window:
                return kColumn * 720 / 1160 + 14;
            case GuideBlock::Keyboard:
                return kColumn * 0.9 * 0.38 + 30;
            case GuideBlock::Effects:
                return 8 * 24 + 10;
            case GuideBlock::Paragraph:
            case GuideBlock::Item: {
                PangoLayout* l = Layout(Markup(b.text, guide_, lang_), 10.5, 400, kColumn - 16);
                double h = Height(l);
                g_object_unref(l);
                return h + 9;
            }
            default:
                return 40;
        }
    }

    void Block(const GuideBlock& b, const GuideBlock* next) {
        // The last block has nothing to keep, so its headings only need room for themselves.
        const double keep = next ? Estimate(*next) : 0;
        const Colour ink = Theme::Pal("ink"), heading = Colour::Rgb(0x1E232A);
        switch (b.kind) {
            case GuideBlock::Chapter: {
                PangoLayout* l = Layout(Escape(Plain(b.text, guide_, lang_)), 21, 700, kColumn);
                double h = Height(l);
                // A chapter keeps what follows it on its page.
                if (y_ > kTop)
                    y_ += 18;
                Room(h + 34 + keep);
                cairo_rectangle(cr_, kMargin, y_, 28, 3);
                SetColour(cr_, Theme::Pal("accent"));
                cairo_fill(cr_);
                Show(l, kMargin, y_ + 10, heading);
                y_ += h + 24;
                g_object_unref(l);
                break;
            }
            case GuideBlock::Section: {
                PangoLayout* l = Layout(Escape(Plain(b.text, guide_, lang_)), 13.5, 700, kColumn);
                double h = Height(l);
                y_ += 8;
                Room(h + 8 + keep);
                Show(l, kMargin, y_, heading);
                y_ += h + 8;
                g_object_unref(l);
                break;
            }
            case GuideBlock::Paragraph: {
                PangoLayout* l = Layout(Markup(b.text, guide_, lang_), 10.5, 400, kColumn);
                double h = Height(l);
                // Paragraphs and items reserve only their own height and are never split across
                // pages.
                Room(h);
                Show(l, kMargin, y_, ink);
                y_ += h + 9;
                g_object_unref(l);
                break;
            }
            case GuideBlock::Item: {
                PangoLayout* l = Layout(Markup(b.text, guide_, lang_), 10.5, 400, kColumn - 16);
                double h = Height(l);
                Room(h);
                cairo_new_path(cr_);
                // The bullet is centred 5 points in and 8.5 below the cursor, and the text is
                // indented 16 points, matching the narrower width given in Estimate.
                cairo_arc(cr_, kMargin + 5, y_ + 8.5, 2.2, 0, 2 * M_PI);
                SetColour(cr_, Theme::Pal("accent"));
                cairo_fill(cr_);
                Show(l, kMargin + 16, y_, ink);
                y_ += h + 5;
                g_object_unref(l);
                break;
            }
            case GuideBlock::Keyboard:
                Keyboards(false);
                break;
            case GuideBlock::Effects:
                Effects();
                break;
            case GuideBlock::Window:
                Window(b.text);
                break;
        }
    }

    // Draws a manifest picture as vectors into (x, y) scaled to width `w`.
    void Picture(const std::string& name, double x, double y, double w, int frame = -1) {
        const SkinEntry* e = manifest_.Find(name);
        if (!e) {
            ok_ = false;
            std::fprintf(stderr, "skingen: guide %s: %s is not in the manifest\n",
                         guide_.path.c_str(), name.c_str());
            return;
        }
        double fw = frame < 0 ? e->width : e->FrameWidth();
        double k = w / fw;
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_scale(cr_, k, k);
        if (frame >= 0) {
            cairo_rectangle(cr_, 0, 0, fw, e->height);
            cairo_clip(cr_);
            cairo_translate(cr_, -frame * fw, 0);
        }
        std::string error;
        auto painter = AllPainters().find(e->style);
        if (painter == AllPainters().end() || !painter->second(PaintContext{*e, cr_, 3, &error})) {
            ok_ = false;
            std::fprintf(stderr, "skingen: guide %s: %s: %s\n", guide_.path.c_str(), name.c_str(),
                         error.c_str());
        }
        cairo_restore(cr_);
    }

    // Models without a case look or whose picture is not in the manifest are skipped. Height
    // follows the picture's aspect ratio, and 30 points are reserved for the caption.
    void Keyboards(bool cover) {
        for (vekora::DeviceModel m : guide_.models) {
            auto look = vekora::CaseLookFor(m, 1);
            if (!look)
                continue;
            const SkinEntry* e = manifest_.Find(NormalizeSkinName(std::string(look->picture)));
            if (!e)
                continue;
            double w = cover ? kColumn : kColumn * 0.9;
            double h = e->height * w / e->width;
            Room(h + 30);
            Picture(e->name, kMargin + (kColumn - w) / 2, y_, w);
            y_ += h + 4;
            std::string caption = std::string(vekora::KeyboardDescription(m));
            PangoLayout* l = Layout(Escape(caption), 9, 400, kColumn);
            pango_layout_set_alignment(l, PANGO_ALIGN_CENTER);
            Show(l, kMargin, y_, Theme::Pal("ink-soft"));
            y_ += Height(l) + 14;
            g_object_unref(l);
        }
    }

    // Effects of all the guide's models are merged. An entry is kept once per effectId and textId
    // pair, in first-seen order.
    void Effects() {
        std::vector<vekora::EffectEntry> effects;
        for (vekora::DeviceModel m : guide_.models) {
            for (const vekora::EffectEntry& e : vekora::EffectListForModel(m)) {
                bool seen = false;
                for (const auto& have : effects)
                    seen = seen || (have.effectId == e.effectId && have.textId == e.textId);
                if (!seen)
                    effects.push_back(e);
            }
        }
        const double row = 24, colW = kColumn / 2;
        // Two columns, filled top to bottom. With 5 effects rows = 3, so entry 3 goes to column 1,
        // row 0. With none, rows is 0 and the loop does nothing.
        const int rows = static_cast<int>((effects.size() + 1) / 2);
        Room(rows * row + 8);
        for (std::size_t i = 0; i < effects.size(); ++i) {
            double x = kMargin + (i / rows) * colW;
            double y = y_ + (i % rows) * row;
            // Frame 0 of each effect icon, 18 points wide.
            Picture(NormalizeSkinName(std::string(effects[i].icon)), x, y + 2, 18, 0);
            PangoLayout* l = Layout(Escape(ToUtf8(vekora::GetLocalText(effects[i].textId, lang_))),
                                    10.5, 400, colW - 30);
            Show(l, x + 26, y + 2, Theme::Pal("ink"));
            g_object_unref(l);
        }
        y_ += rows * row + 10;
    }

    void Window(const std::string& page) {
        // Any value other than key, light or music shows the function page; the parser only lets
        // those four through.
        const WindowPage p = page == "key"     ? WindowPage::Key
                             : page == "light" ? WindowPage::Light
                             : page == "music" ? WindowPage::Music
                                               : WindowPage::Function;
        const double w = kColumn, h = w * 720 / 1160;
        Room(h + 12);
        // The page composed straight into the document: its texts stay text, and each skin
        // picture is stored once however often the pages show it.
        cairo_save(cr_);
        cairo_rectangle(cr_, kMargin, y_, w, h);
        cairo_clip(cr_);
        cairo_translate(cr_, kMargin, y_);
        // The mock is drawn in a 1160-unit-wide space, scaled to the column and clipped to the
        // 1160 × 720 frame.
        cairo_scale(cr_, w / 1160, w / 1160);
        DrawWindowMock(cr_, pictures_, p, lang_, guide_.models.front());
        cairo_restore(cr_);
        // The 0.5-point border is inset by half its width so the stroke stays inside the frame.
        cairo_rectangle(cr_, kMargin + 0.25, y_ + 0.25, w - 0.5, h - 0.5);
        SetColour(cr_, Theme::Pal("line-strong"));
        cairo_set_line_width(cr_, 0.5);
        cairo_stroke(cr_);
        y_ += h + 14;
        // A picture the window mock could not load marks the guide as failed.
        ok_ = ok_ && !pictures_.Missing();
    }

public:
    bool Ok() const { return ok_; }

private:
    const Manifest& manifest_;
    const GuideFile& guide_;
    SkinPictures& pictures_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    double y_ = kTop;
    int page_ = 0;
    int lang_ = 1033;
    bool ok_ = true;
};

}  // namespace

// Read failure, parse errors or a disagreement between guides and models return false before any
// file is written.
bool WriteUserGuides(const Manifest& manifest, const std::string& sourcePath,
                     const std::string& skinDir, const std::string& outDir) {
    std::ifstream f(sourcePath);
    if (!f) {
        std::fprintf(stderr, "skingen: cannot read %s\n", sourcePath.c_str());
        return false;
    }
    std::stringstream text;
    text << f.rdbuf();
    std::vector<std::string> errors;
    GuideSource src = ParseGuideSource(text.str(), errors);
    // Every model's guide button must find its guide, and each guide its models.
    for (const GuideFile& g : src.guides) {
        for (vekora::DeviceModel m : g.models) {
            // Each model listed by a guide must open exactly that guide's path.
            if (vekora::UserGuidePath(m) != g.path)
                errors.push_back(g.path + ": model " + std::to_string(vekora::ToCode(m)) +
                                 " opens \"" + std::string(vekora::UserGuidePath(m)) + "\"");
        }
    }
    for (vekora::DeviceModel m : vekora::kAllDeviceModels) {
        std::string_view path = vekora::UserGuidePath(m);
        // A model with an empty guide path needs no guide.
        bool covered = path.empty();
        for (const GuideFile& g : src.guides)
            covered = covered || g.path == path;
        if (!covered)
            errors.push_back("no guide for \"" + std::string(path) + "\"");
    }
    for (const std::string& e : errors)
        std::fprintf(stderr, "skingen: %s: %s\n", sourcePath.c_str(), e.c_str());
    if (!errors.empty())
        return false;
    // One guide per processor at a time; each thread reads the skin on its own.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        // Every thread gets its own SkinPictures, since GuideWriter uses it through a non-const
        // reference.
        SkinPictures pictures(skinDir, 1);
        for (std::size_t i = next++; i < src.guides.size(); i = next++) {
            const GuideFile& g = src.guides[i];
            std::string path = outDir + "/" + g.path;
            bool written = MakeDirs(path.substr(0, path.rfind('/')));
            if (written) {
                GuideWriter writer(manifest, g, pictures, path);
                // The writer goes out of scope at the end of this block, which destroys its
                // context and surface.
                written = writer.Write(src.parts) && writer.Ok();
            }
            if (!written) {
                std::fprintf(stderr, "skingen: cannot write %s\n", path.c_str());
                ok = false;
            }
        }
    };
    std::vector<std::thread> threads;
    // hardware_concurrency may return 0, and the calling thread runs the worker too. So this
    // starts one fewer thread than the count, and none on one processor.
    for (unsigned i = 1; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads)
        t.join();
    return ok;
}

}  // namespace skingen
