// skingen: draws every picture the program loads, from the manifest.
//
//   skingen --manifest FILE --out SKINDIR [--icons DIR] [--jobs N]
//       every picture of the manifest (PNG + @2x twin, GIF + twin, icon files) below
//       SKINDIR, and with --icons the program icon as a hicolor theme below DIR
//   skingen --manifest FILE --list
//       the entries, one a line
//   skingen --manifest FILE --sheet OUT.png
//       a contact sheet of every picture (OUT.png) and of every @2x twin (OUT@2x.png)
//   skingen --manifest FILE --skins SKINDIR --preview OUTDIR
//       a mock of each page of the main window from the drawn pictures
//   skingen --manifest FILE --skins SKINDIR --guides SOURCE --out PROGRAMDIR
//       the user guides (PDF, below PROGRAMDIR as the program opens them) from their text
//       source, with window pages from the pictures in SKINDIR
//   skingen --extract-font FAMILY --style STYLE --to FILE
//       one face of an installed font, as a file of its own
//
// Exit status 0 on success, 1 when something could not be drawn or written, 2 on usage.
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "FontExtract.h"
#include "Guides.h"
#include "Preview.h"
#include "Sheet.h"
#include "SkinManifest.h"
#include "SkinPainter.h"
#include "Theme.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: skingen --manifest FILE (--out SKINDIR [--icons DIR] [--jobs N] | --list"
                 " | --sheet OUT.png | --skins SKINDIR --preview OUTDIR"
                 " | --skins SKINDIR --guides SOURCE --out PROGRAMDIR)\n"
                 "       skingen --extract-font FAMILY --style STYLE --to FILE\n");
    return 2;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream f(path);
    if (!f)
        return false;
    std::stringstream text;
    text << f.rdbuf();
    out = text.str();
    return true;
}

// The pictures are set in one face; drawing with a stand-in would give other pictures on
// every machine, so a missing face stops the build.
bool FaceInstalled(const std::string& face) {
    FcInit();
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(face.c_str()));
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r;
    FcPattern* m = FcFontMatch(nullptr, p, &r);
    FcPatternDestroy(p);
    FcChar8* family = nullptr;
    bool ok = m && FcPatternGetString(m, FC_FAMILY, 0, &family) == FcResultMatch &&
              strcasecmp(reinterpret_cast<const char*>(family), face.c_str()) == 0;
    if (m)
        FcPatternDestroy(m);
    return ok;
}

int DrawAll(const skingen::Manifest& m, const std::string& out, const std::string& icons,
            int jobs) {
    auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::atomic<int> failed{0};
    std::mutex printLock;
    auto worker = [&] {
        for (std::size_t i = next++; i < m.entries.size(); i = next++) {
            const skingen::SkinEntry& e = m.entries[i];
            std::string error;
            skingen::PaintResult r = skingen::WriteEntry(e, out, &error);
            if (r == skingen::PaintResult::Written)
                continue;
            ++failed;
            std::lock_guard lock(printLock);
            switch (r) {
                case skingen::PaintResult::UnknownStyle:
                    std::fprintf(stderr, "skingen: line %d: %s: unknown style %s\n", e.line,
                                 e.name.c_str(), e.style.c_str());
                    break;
                case skingen::PaintResult::BadArguments:
                    std::fprintf(stderr, "skingen: line %d: %s: %s\n", e.line, e.name.c_str(),
                                 error.c_str());
                    break;
                default:
                    std::fprintf(stderr, "skingen: cannot write %s/%s\n", out.c_str(),
                                 e.name.c_str());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < jobs; ++i)
        threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads)
        t.join();
    if (!icons.empty()) {
        const skingen::SkinEntry* icon = nullptr;
        for (const auto& e : m.entries)
            if (e.style == "app-icon")
                icon = &e;
        std::string error;
        if (!icon || !skingen::WriteIconTheme(*icon, icons, "vekora-control-hub", &error)) {
            std::fprintf(stderr, "skingen: cannot write the icon theme below %s %s\n",
                         icons.c_str(), error.c_str());
            ++failed;
        }
    }
    for (const std::string& missing : skingen::Theme::Missing()) {
        std::fprintf(stderr, "skingen: the manifest defines no %s\n", missing.c_str());
        ++failed;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("skingen: %zu pictures drawn at 1x and 2x in %.2f s (%d jobs), %d failed\n",
                m.entries.size() - static_cast<std::size_t>(failed.load()), seconds, jobs,
                failed.load());
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifestPath, out, icons, sheet, skins, preview, guides, extract, style, to;
    bool list = false;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        std::string a = argv[i];
        bool ok = true;
        if (a == "--manifest")
            ok = value(manifestPath);
        else if (a == "--out")
            ok = value(out);
        else if (a == "--icons")
            ok = value(icons);
        else if (a == "--sheet")
            ok = value(sheet);
        else if (a == "--skins")
            ok = value(skins);
        else if (a == "--preview")
            ok = value(preview);
        else if (a == "--guides")
            ok = value(guides);
        else if (a == "--extract-font")
            ok = value(extract);
        else if (a == "--style")
            ok = value(style);
        else if (a == "--to")
            ok = value(to);
        else if (a == "--jobs") {
            std::string n;
            ok = value(n);
            jobs = std::max(1, std::atoi(n.c_str()));
        } else if (a == "--list")
            list = true;
        else
            ok = false;
        if (!ok)
            return Usage();
    }
    if (!extract.empty()) {
        if (style.empty() || to.empty())
            return Usage();
        std::string error;
        if (!skingen::ExtractFontFace(extract, style, to, &error)) {
            std::fprintf(stderr, "skingen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (manifestPath.empty())
        return Usage();
    std::string text;
    if (!ReadFile(manifestPath, text)) {
        std::fprintf(stderr, "skingen: cannot read %s\n", manifestPath.c_str());
        return 1;
    }
    std::vector<std::string> errors;
    skingen::Manifest m = skingen::ParseManifest(text, errors);
    for (const auto& e : errors)
        std::fprintf(stderr, "skingen: %s: %s\n", manifestPath.c_str(), e.c_str());
    if (!errors.empty())
        return 1;
    skingen::Theme::Install(m);
    if (list) {
        for (const auto& e : m.entries)
            std::printf("%-40s %5d x %-4d frames %d  %s\n", e.name.c_str(), e.width, e.height,
                        e.frames, e.style.c_str());
        return 0;
    }
    if (!FaceInstalled(skingen::Theme::Face())) {
        std::fprintf(stderr,
                     "skingen: the face \"%s\" the pictures are set in is not installed "
                     "(scripts/install-deps.sh installs it)\n",
                     skingen::Theme::Face().c_str());
        return 1;
    }
    if (!sheet.empty())
        return skingen::WriteContactSheets(m, sheet) ? 0 : 1;
    if (!guides.empty()) {
        if (out.empty() || skins.empty())
            return Usage();
        return skingen::WriteUserGuides(m, guides, skins, out) ? 0 : 1;
    }
    if (!preview.empty()) {
        if (skins.empty())
            return Usage();
        return skingen::WritePagePreviews(m, skins, preview) ? 0 : 1;
    }
    if (out.empty())
        return Usage();
    return DrawAll(m, out, icons, jobs);
}
