/*
 * Writes the preview images. Each window page, the dialogs and the macro editor are drawn onto a
 * fresh canvas at 1x and at 2x and saved as PNGs, with one picture set per resolution.
 */
#include "Preview.h"

#include <cstdio>

#include "Draw.h"
#include "MockCanvas.h"
#include "SkinPainter.h"

namespace skingen {

bool WritePagePreviews(const Manifest&, const std::string& skinDir, const std::string& outDir) {
    if (!MakeDirs(outDir))
        return false;
    const std::pair<WindowPage, const char*> pages[] = {{WindowPage::Key, "key"},
                                                        {WindowPage::Light, "light"},
                                                        {WindowPage::Function, "function"},
                                                        {WindowPage::Music, "music"}};
    bool ok = true;
    for (double scale : {1.0, 2.0}) {
        // Each resolution has its own picture set, so the 2x previews draw the @2x twins.
        SkinPictures pics(skinDir, scale);
        for (int lang : {1033, 2052}) {
            for (auto [page, name] : pages) {
                Canvas canvas(1160, 720, scale);
                // The window opens on the 98-key keyboard.
                DrawWindowMock(canvas.Cr(), pics, page, lang, vekora::DeviceModel::K98Rgb);
                std::string file = outDir + "/page-" + name + (lang == 1033 ? "-en" : "-zh") +
                                   (scale > 1 ? "@2x" : "") + ".png";
                // The write comes first, so every file is still attempted after an earlier
                // failure.
                ok = canvas.WritePng(file) && ok;
            }
        }
        for (int lang : {1033, 2052}) {
            const char* suffix = lang == 1033 ? "-en" : "-zh";
            std::string at = scale > 1 ? "@2x.png" : ".png";
            Canvas dialogs(1160, 720, scale);
            DrawDialogsMock(dialogs.Cr(), pics, lang);
            ok = dialogs.WritePng(outDir + "/dialogs" + suffix + at) && ok;
            Canvas editor(850, 475, scale);
            DrawMacroEditorMock(editor.Cr(), pics, lang);
            ok = editor.WritePng(outDir + "/macro-editor" + suffix + at) && ok;
        }
        // A missing picture fails the run, although the previews drawn without it are still
        // written.
        ok = ok && !pics.Missing();
    }
    if (ok)
        std::printf("skingen: page previews in %s\n", outDir.c_str());
    return ok;
}

}  // namespace skingen
