// QueuedView: the AppView the application core talks to when it runs on a thread of its own.
// Every notification is copied into a queue and a wake-up fd becomes readable; the thread that
// owns the real view (the UI thread) runs the waiting notifications, in the order they were
// made, when its event loop sees the fd readable.
//
// Threads: any thread may notify (the core's thread, the visualizer's through diagnostics);
// Deliver() runs on the view's thread only. The fd is an eventfd owned by the object.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "app/core/AppView.h"

namespace vekora {

class QueuedView : public AppView {
public:
    // Notifications are delivered to `target` by Deliver().
    explicit QueuedView(AppView& target);
    ~QueuedView() override;
    QueuedView(const QueuedView&) = delete;
    QueuedView& operator=(const QueuedView&) = delete;

    // Readable (POLLIN) while notifications wait.
    int Fd() const { return fd_; }
    // Runs every waiting notification on the calling thread, in order; returns how many ran.
    int Deliver();

    void ShowMessage(int textId) override;
    void ShowMessageBox(const std::wstring& text, const std::wstring& caption) override;
    void ShowDiagnostic(const std::string& line) override;
    void ShowModel(DeviceModel model, const std::vector<int>& keys) override;
    void ShowUsbConnected(bool connected) override;
    void MarkDeviceListEntry(int entry) override;
    void SetKeyLabel(int keyCode, const std::wstring& label) override;
    void ClearKeyLabels() override;
    void SetKeyColours(const std::vector<KeyLight>& keys) override;
    void ClearKeyColours() override;
    void RedrawKeyboard() override;
    void ShowProfile(int profile) override;
    void ShowEffectList(const std::vector<EffectListItem>& items) override;
    void SelectEffect(std::optional<int> effectId) override;
    void ShowUserLights(const std::vector<UserLightListItem>& items, int selectedIndex) override;
    void ShowLocks(GameModeSwitches locks) override;
    void ShowMacros(const std::vector<StoredMacro>& macros) override;
    void ShowMusicPresets(const std::vector<MusicLayer>& presets, int selectedId) override;
    void ShowLanguage(int languageId) override;
    void ShowAutorun(bool on) override;

private:
    using Notification = std::function<void(AppView&)>;
    void Push(Notification notification);

    AppView& target_;
    int fd_ = -1;
    std::mutex mutex_;
    std::deque<Notification> queue_;
};

}  // namespace vekora
