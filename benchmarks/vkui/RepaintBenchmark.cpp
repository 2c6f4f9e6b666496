// Figures for the toolkit (headless backend, no X server):
//  - a full repaint of a 1160 x 720 window with 60 controls at 1x and 2x, with every control
//    re-rendering its cache, and with warm caches;
//  - the repaint of two small areas in opposite corners: logical pixels painted, against the
//    whole window;
//  - input-to-paint latency of a click while the window animates every control on the 16 ms
//    timer and another source keeps a watched descriptor busy;
//  - idle behaviour: with the animation timer running and nothing changing, how many repaints
//    happen (there should be none) and how many ticks ran.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "vkui/core/MControlFont.h"
#include "vkui/core/MDialog.h"
#include "vkui/core/MRender.h"
#include "vkui/platform/headless/HeadlessPlatform.h"

namespace VKUI {
namespace {

// A typical control: rounded background, frame and a centred title.
class Tile : public MControlFont {
public:
    Tile(MObject* parent, unsigned id, CRect rect, const wchar_t* title)
        : MControlFont(parent, id, rect, title) {}
    // DrawControl goes through the cache, so RenderControl runs only when the cache is rendered
    // again; rendered_ records the fill of that last render.
    void DrawControl(HDC& hdc, CRect clip) override { DrawThroughCache(hdc, clip); }
    void RenderControl(HDC& hdc, CRect) override {
        MRender::DrawRoundRectange(hdc, rect_.left, rect_.top, rect_.Width(), rect_.Height(), 6,
                                   fill_, 1, true);
        MRender::DrawRoundRectange(hdc, rect_.left, rect_.top, rect_.Width(), rect_.Height(), 6,
                                   0xFE9AA4B2, 1);
        MRender::DrawTextW(hdc, rect_, title_, textColour_, GetFontSpec(),
                           DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        rendered_ = fill_;
    }
    // ticks counts every tick of every tile, even without animation; relaxed order is enough for a
    // count read after the fact. With animate set, the XOR flips one bit in each colour byte, so
    // 0xFEE8ECF2 becomes 0xFEF8FCE2 and the next tick brings it back.
    int OnControlTimer() override {
        ticks.fetch_add(1, std::memory_order_relaxed);
        if (animate) {
            fill_ ^= 0x00101010;
            UpdateControl(1, 0);
        }
        return 0;
    }
    // XOR with 0x00FF0000 inverts the red byte, for example E8 becomes 17, and asks for a
    // re-render; returning 1 reports the click as handled.
    int OnControlLButtonDown(unsigned, CPoint) override {
        fill_ ^= 0x00FF0000;
        UpdateControl(1, 0);
        return 1;
    }
    // Both are static and so shared by all 60 tiles and by every benchmark; animate is set only by
    // BM_ClickToPaintUnderLoad, which clears it again at its end.
    static std::atomic<long> ticks;
    static bool animate;
    ARGB fill_ = 0xFEE8ECF2;
    ARGB rendered_ = 0;
};
std::atomic<long> Tile::ticks{0};
bool Tile::animate = false;

class BigDialog : public MDialog {
public:
    void InitUI(CRect) override {
        SetBackColor(RGB(250, 250, 250), RGB(200, 200, 200));
        // A 10 by 6 grid of 100 x 90 tiles at a pitch of 112 x 110 from (20, 40); i = 27 gives
        // column 7, row 2, so (804, 260) to (904, 350), and the last, i = 59, ends at (1128, 680),
        // inside the 1160 x 720 window.
        for (unsigned i = 0; i < 60; ++i) {
            int col = static_cast<int>(i % 10), row = static_cast<int>(i / 10);
            CRect r(20 + col * 112, 40 + row * 110, 20 + col * 112 + 100, 40 + row * 110 + 90);
            auto* t = new Tile(this, 100 + i, r, i % 2 ? L"Profile A" : L"模式 B");
            manager_.AddControl(t);
            // The tile joins the dialog's timer, so OnControlTimer runs on each tick once
            // SetMTimer starts it.
            t->SetRunTimer(1);
            t->AddMTimer();
            tiles.push_back(t);
        }
    }
    std::vector<Tile*> tiles;
};

// Installs a headless backend as the process-wide platform and keeps a raw pointer to it; the
// destructor destroys the dialog while that platform is still installed, and only then uninstalls
// it.
struct Scene {
    explicit Scene(double scale = 1.0) {
        auto backend = std::make_unique<HeadlessPlatform>();
        platform = backend.get();
        Platform::Install(std::move(backend));
        platform->SetScale(scale);
        dlg = std::make_unique<BigDialog>();
        dlg->Create(nullptr, L"bench", 0x96000000, 0, CRect(0, 0, 1160, 720));
        dlg->ShowWindow(SW_SHOW);
        // Runs the work queued by creating and showing the window before any benchmark begins.
        platform->Pump();
    }
    ~Scene() {
        dlg.reset();
        Platform::Install(nullptr);
    }
    HeadlessPlatform* platform;
    std::unique_ptr<BigDialog> dlg;
};

void BM_FullRepaintRerender(benchmark::State& state) {
    Scene s(static_cast<double>(state.range(0)));
    PaintManager& pm = s.dlg->GetPaintManager();
    for (auto _ : state) {
        // SetUpdate(0, 0) on every control makes all 60 caches render again during the following
        // pump.
        for (MControl* c : pm.GetControls())
            c->SetUpdate(0, 0);
        pm.Invalidate();
        s.platform->Pump();
    }
    state.counters["scale"] = static_cast<double>(state.range(0));
    state.counters["controls"] = static_cast<double>(pm.GetControls().size());
}
BENCHMARK(BM_FullRepaintRerender)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FullRepaintCached(benchmark::State& state) {
    Scene s(static_cast<double>(state.range(0)));
    PaintManager& pm = s.dlg->GetPaintManager();
    for (auto _ : state) {
        // Without SetUpdate the caches stay warm, so only their copy to the window is timed.
        pm.Invalidate();
        s.platform->Pump();
    }
    state.counters["scale"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FullRepaintCached)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_TwoDistantSmallAreas(benchmark::State& state) {
    Scene s;
    HWND h = s.dlg->GetSafeHwnd();
    Tile* first = s.dlg->tiles.front();
    Tile* last = s.dlg->tiles.back();
    std::uint64_t pixels = 0, paints = 0;
    for (auto _ : state) {
        // The counters grow for the whole run, so each iteration takes its differences around one
        // pump.
        std::uint64_t p0 = s.platform->PaintedPixels(h), n0 = s.platform->PaintCount(h);
        first->UpdateControl(1, 0);
        last->UpdateControl(1, 0);
        s.platform->Pump();
        pixels += s.platform->PaintedPixels(h) - p0;
        paints += s.platform->PaintCount(h) - n0;
    }
    // If only the two 100 x 90 tiles are painted, a repaint covers 18,000 pixels, about 0.022 of
    // the 835,200 of the window.
    double perRepaint = paints ? static_cast<double>(pixels) / static_cast<double>(paints) : 0;
    state.counters["pixels_per_repaint"] = perRepaint;
    state.counters["share_of_window"] = perRepaint / (1160.0 * 720.0);
}
BENCHMARK(BM_TwoDistantSmallAreas)->Unit(benchmark::kMicrosecond);

void BM_ClickToPaintUnderLoad(benchmark::State& state) {
    Scene s;
    Tile::animate = true;
    HWND h = s.dlg->GetSafeHwnd();
    // Load: every control changes on each 16 ms tick, and a busy descriptor.
    int fds[2];
    // Without a pipe the benchmark returns before its timed loop.
    if (pipe(fds) != 0)
        return;
    std::atomic<bool> stop{false};
    // One byte every 200 microseconds, about 5,000 a second, keeps the read end ready; the handler
    // below reads up to 256 bytes per call.
    std::thread writer([&] {
        while (!stop) {
            char c = 1;
            [[maybe_unused]] auto n = write(fds[1], &c, 1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    s.platform->WatchFd(fds[0], POLLIN, [&](unsigned) {
        char buf[256];
        [[maybe_unused]] auto n = read(fds[0], buf, sizeof buf);
    });
    // With animate set, every tile changes and re-renders on each 16 ms tick.
    s.dlg->SetMTimer(16);
    Tile* target = s.dlg->tiles[27];
    CPoint at = target->GetRect().CenterPoint();
    for (auto _ : state) {
        // Sleeping 7 ms, then pumping the work already due, so the click follows a cleared queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(7));  // land between ticks
        s.platform->Pump();
        ARGB before = target->rendered_;
        auto t0 = std::chrono::steady_clock::now();
        s.platform->Click(h, at);
        // Pumps until a render both differs from the colour before the click and has a different
        // red byte.
        while (target->rendered_ == before ||
               (target->rendered_ & 0x00FF0000) == (before & 0x00FF0000))
            s.platform->Pump();
        auto t1 = std::chrono::steady_clock::now();
        // Manual time: only the span from the click to that render counts, not the sleep and pump
        // before it.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // The writer is joined before either end of the pipe is closed, so it never writes to a closed
    // descriptor.
    s.dlg->GetPaintManager().KillMTimer();
    stop = true;
    writer.join();
    close(fds[0]);
    close(fds[1]);
    Tile::animate = false;
}
BENCHMARK(BM_ClickToPaintUnderLoad)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

// With animate false, ticks change nothing, so repaints_in_1s counts paints the timer alone causes
// while control_ticks_in_1s shows the ticks still ran.
void BM_IdleAnimationTimer(benchmark::State& state) {
    Scene s;
    HWND h = s.dlg->GetSafeHwnd();
    for (auto _ : state) {
        std::uint64_t before = s.platform->PaintCount(h);
        long ticksBefore = Tile::ticks.load();
        s.dlg->SetMTimer(16);
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
        while (std::chrono::steady_clock::now() < end) {
            s.platform->Pump();  // animation ticks run on the UI thread
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        s.dlg->GetPaintManager().KillMTimer();
        state.counters["repaints_in_1s"] = static_cast<double>(s.platform->PaintCount(h) - before);
        state.counters["control_ticks_in_1s"] =
            static_cast<double>(Tile::ticks.load() - ticksBefore);
    }
}
// A single iteration of about one second, measured in real time.
BENCHMARK(BM_IdleAnimationTimer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace VKUI

BENCHMARK_MAIN();
