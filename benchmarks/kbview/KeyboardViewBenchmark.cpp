// Figures for the keyboard view's live preview (headless backend, no X server), on the 98-key
// layout in light mode with a keyboard picture:
//  - one preview frame in which all 98 keys change colour (written into the items, then
//    RedrawChangedKeys and the window paint), with the keys re-rendered and the window paints
//    per frame;
//  - one frame in which nothing changes: it should paint nothing at all;
//  - a frame in which five keys spread over the keyboard change;
//  - a full re-render of the view for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/KeyboardViewSink.h"
#include "vkui/controls/VekoraKeyboardCtrl.h"
#include "vkui/core/MDialog.h"
#include "vkui/core/MRender.h"
#include "vkui/core/Manager.h"
#include "vkui/platform/headless/HeadlessPlatform.h"

namespace VKUI {
namespace {

struct Scene {
    Scene() {
        auto backend = std::make_unique<HeadlessPlatform>();
        platform = backend.get();
        Platform::Install(std::move(backend));
        skin = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
               "/bench_kbview_skin/";
        std::system(("mkdir -p '" + skin + "'").c_str());
        Manager::SetSkinFolder(skin);
        const vekora::KeyboardLayout* layout = vekora::LayoutOf(vekora::DeviceModel::K98Rgb);
        int w = layout->viewRect.Width(), h = layout->viewRect.Height();
        auto dc = DC::CreateImage(w, h, 0, 0);
        MRender::DrawRoundRectange(dc.get(), 1, 1, w - 2, h - 2, 14, 0xFF2B2F36, 1, true);
        for (const vekora::LayoutKey& k : layout->keys)
            MRender::DrawRoundRectange(dc.get(), k.rect.left + 2, k.rect.top + 2,
                                       k.rect.Width() - 4, k.rect.Height() - 4, 4, 0xFF4A505A, 1,
                                       true);
        MRender::SaveDCToFile(dc.get(), skin + "kb.png");

        dlg = std::make_unique<MDialog>();
        dlg->Create(nullptr, L"bench", 0x96000000, 0, CRect(0, 0, 1160, 720));
        dlg->ShowWindow(SW_SHOW);
        view = new VekoraKeyboardCtrl(dlg.get(), 49, CRect(0, 0, 10, 10));
        dlg->GetPaintManager().AddControl(view);
        vekora::FillKeyboardView(vekora::DeviceModel::K98Rgb, *view);
        view->SetKeyboardImage(L"kb.png");
        view->SetKeyboardType(2);
        platform->Pump();
    }
    ~Scene() {
        dlg.reset();
        Platform::Install(nullptr);
        Manager::SetSkinFolder("");
    }
    // Writes a colour per key; `phase` shifts them so every key changes between phases.
    void WriteColours(unsigned phase) {
        unsigned i = 0;
        for (KEY_INFO* k : view->GetKeyItems())
            k->color = RGB((i++ * 37 + phase * 101) & 0xFF, 128, (phase * 53) & 0xFF) | 1;
    }
    HeadlessPlatform* platform;
    std::string skin;
    std::unique_ptr<MDialog> dlg;
    VekoraKeyboardCtrl* view;
};

void BM_PreviewFrameAllKeysChange(benchmark::State& state) {
    Scene s;
    HWND h = s.dlg->GetSafeHwnd();
    unsigned phase = 0;
    std::uint64_t paints = s.platform->PaintCount(h);
    auto stats = s.view->GetRenderStats();
    long changed = 0;
    for (auto _ : state) {
        s.WriteColours(++phase);
        changed += s.view->RedrawChangedKeys();
        s.platform->Pump();
    }
    auto after = s.view->GetRenderStats();
    double frames = static_cast<double>(state.iterations());
    state.counters["keys_changed_per_frame"] = changed / frames;
    state.counters["keys_repainted_per_frame"] =
        (after.keysRepainted - stats.keysRepainted) / frames;
    state.counters["full_renders_per_frame"] = (after.fullRenders - stats.fullRenders) / frames;
    state.counters["window_paints_per_frame"] = (s.platform->PaintCount(h) - paints) / frames;
}
BENCHMARK(BM_PreviewFrameAllKeysChange)->Unit(benchmark::kMicrosecond);

void BM_PreviewFrameUnchanged(benchmark::State& state) {
    Scene s;
    HWND h = s.dlg->GetSafeHwnd();
    s.WriteColours(1);
    s.view->RedrawChangedKeys();
    s.platform->Pump();
    std::uint64_t paints = s.platform->PaintCount(h);
    auto stats = s.view->GetRenderStats();
    for (auto _ : state) {
        s.WriteColours(1);
        s.view->RedrawChangedKeys();
        s.platform->Pump();
    }
    auto after = s.view->GetRenderStats();
    double frames = static_cast<double>(state.iterations());
    state.counters["keys_repainted_per_frame"] =
        (after.keysRepainted - stats.keysRepainted) / frames;
    state.counters["window_paints_per_frame"] = (s.platform->PaintCount(h) - paints) / frames;
}
BENCHMARK(BM_PreviewFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_PreviewFrameFiveKeysChange(benchmark::State& state) {
    Scene s;
    s.WriteColours(1);
    s.view->RedrawChangedKeys();
    s.platform->Pump();
    std::vector<KEY_INFO*> items = s.view->GetKeyItems();
    unsigned phase = 0;
    for (auto _ : state) {
        ++phase;
        for (int i : {3, 20, 41, 60, 90})
            items[i]->color = RGB(phase & 0xFF, 200, 10);
        s.view->RedrawChangedKeys();
        s.platform->Pump();
    }
}
BENCHMARK(BM_PreviewFrameFiveKeysChange)->Unit(benchmark::kMicrosecond);

void BM_FullRerender(benchmark::State& state) {
    Scene s;
    s.WriteColours(1);
    for (auto _ : state) {
        s.view->UpdateControl(1, 0);
        s.platform->Pump();
    }
}
BENCHMARK(BM_FullRerender)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace VKUI

BENCHMARK_MAIN();
