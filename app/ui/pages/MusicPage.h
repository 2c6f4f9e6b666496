// MusicPage: the music page: the visualizer's controls (capture device, background pattern
// and brightness, visualization pattern and amplification) and the list of presets.
//
// What it owns: the panel's controls, the one Visualizer of the window (with its capture of the
// default output, started when the page is created and running until the window goes) and the
// preset list's context menu. The presets are the core's: the list shows what the core last
// published (ShowMusicPresets), and every change is posted to the core, which stores it. The
// selected preset drives the Visualizer; a control change goes to the Visualizer at once and
// into the selected preset.
//
// While the page is shown the Visualizer works and the core's 33 ms tick samples its picture
// into the keyboard view and sends it to the keyboard, on the core's thread, so a keyboard
// whose frame takes many milliseconds of protocol pauses never slows the window. Leaving the
// page stops both (on the single-colour models the core also clears the view and the keys).
//
// The Visualizer's settings are atomics, so a change never waits for its worker: the window
// stays responsive while the user drags a slider.
//
// Threads: UI thread only, except the default-output callback, which only posts a message.
// Coordinates: client pixels of the main window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/pages/Page.h"

namespace VKUI {
class MenuWnd;
}

namespace vekora {

class SampleSource;
class PulseCapture;
class Visualizer;

class MusicPage : public Page {
public:
    // The menu entry "Add Light" of the preset list (wParam 2, lParam 100).
    static constexpr unsigned kPresetMenuMessage = 7644;
    // Our own: the default output changed (posted from the sound server's thread).
    static constexpr unsigned kOutputChangedMessage = 7661;

    using SourceFactory = std::function<std::unique_ptr<SampleSource>()>;

    // `source` makes the capture; by default the default output's monitor (PulseCapture).
    explicit MusicPage(PageHost& host, SourceFactory source = {});
    ~MusicPage() override;

    int Number() const override { return 5; }
    unsigned TabId() const override { return 54; }
    unsigned KeyboardMode() const override { return 3; }

    void Enter() override;
    void Leave() override;
    bool OnControl(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    bool OnPrivateMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam) override;
    void RefreshTexts() override;

    void ShowModel(DeviceModel model, const std::vector<int>& keys) override;
    void ShowMusicPresets(const std::vector<MusicLayer>& presets, int selectedId) override;

    // The name a new preset gets: "Light N", N = the number of entries + 1.
    std::wstring NextPresetName() const;
    Visualizer& TheVisualizer() { return *visualizer_; }
    bool Shown() const { return shown_; }

protected:
    std::span<const ControlRow> Panel() const override;
    void AfterCreate() override;

private:
    void ApplyPreset(const MusicLayer* preset);
    void ResetControls();
    void RefreshDeviceList();
    void RefreshPatternTexts();
    void OnPresetList(unsigned code, unsigned wParam, long lParam);
    void OnSettingChanged(unsigned id);
    const MusicLayer* Preset(int layerId) const;
    int SelectedPresetId() const;
    void OpenPresetMenu();
    bool SingleColourModel() const;

    SourceFactory makeSource_;
    PulseCapture* pulse_ = nullptr;  // the source when it is the default output's monitor
    std::unique_ptr<Visualizer> visualizer_;
    std::unique_ptr<VKUI::MenuWnd> presetMenu_;
    std::vector<MusicLayer> presets_;
    int selectedId_ = 0;
    MusicLayer applied_;
    bool haveApplied_ = false;
    bool shown_ = false;
    bool ensureAsked_ = false;
    int pendingUpdates_ = 0;  // control changes posted whose list has not come back
    DeviceModel model_ = DeviceModel::None;
};

}  // namespace vekora
