/*
 * Passes every AppView call from any thread to the target view on the view's own thread. Each
 * override wraps its call in a closure that captures its arguments by value, so strings and
 * vectors are copied and outlive the caller's objects. Push appends the closure to a mutex-guarded
 * queue and signals the eventfd. Deliver, run when the fd is readable, swaps out the whole queue,
 * clears the fd and runs the closures in push order.
 */
#include "app/core/QueuedView.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace vekora {

// The eventfd starts at 0 and is non-blocking. If it cannot be created, fd_ is negative: Push
// still queues, but nothing signals the reader.
QueuedView::QueuedView(AppView& target)
    : target_(target), fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

QueuedView::~QueuedView() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

void QueuedView::Push(Notification notification) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // Only a push into an empty queue writes the fd: three pushes before a Deliver write once,
        // and that Deliver runs all three.
        wake = queue_.empty();
        queue_.push_back(std::move(notification));
    }
    // One wake-up per batch: the reader takes the whole queue at once.
    if (wake && fd_ >= 0) {
        const std::uint64_t one = 1;
        // Adds 1 to the eventfd counter. The result is ignored; a failed write loses only the
        // wake-up, and the notification stays queued.
        [[maybe_unused]] const ssize_t n = write(fd_, &one, sizeof one);
    }
}

int QueuedView::Deliver() {
    std::deque<Notification> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
        // Cleared under the lock: a notification pushed after this writes the fd again.
        std::uint64_t count = 0;
        // Reading a non-semaphore eventfd resets its counter to 0. On a counter already at 0 the
        // non-blocking read fails, and its result is ignored.
        [[maybe_unused]] const ssize_t n = read(fd_, &count, sizeof count);
    }
    // Runs outside the lock, so a notification that pushes again, or another thread pushing, does
    // not block on mutex_. Anything pushed meanwhile waits for the next Deliver.
    for (Notification& notification : batch) {
        notification(target_);
    }
    return static_cast<int>(batch.size());
}

void QueuedView::ShowMessage(int textId) {
    Push([=](AppView& v) { v.ShowMessage(textId); });
}

void QueuedView::ShowMessageBox(const std::wstring& text, const std::wstring& caption) {
    Push([=](AppView& v) { v.ShowMessageBox(text, caption); });
}

void QueuedView::ShowDiagnostic(const std::string& line) {
    Push([=](AppView& v) { v.ShowDiagnostic(line); });
}

void QueuedView::ShowModel(DeviceModel model, const std::vector<int>& keys) {
    Push([=](AppView& v) { v.ShowModel(model, keys); });
}

void QueuedView::ShowUsbConnected(bool connected) {
    Push([=](AppView& v) { v.ShowUsbConnected(connected); });
}

void QueuedView::MarkDeviceListEntry(int entry) {
    Push([=](AppView& v) { v.MarkDeviceListEntry(entry); });
}

void QueuedView::SetKeyLabel(int keyCode, const std::wstring& label) {
    Push([=](AppView& v) { v.SetKeyLabel(keyCode, label); });
}

void QueuedView::ClearKeyLabels() {
    Push([](AppView& v) { v.ClearKeyLabels(); });
}

void QueuedView::SetKeyColours(const std::vector<KeyLight>& keys) {
    Push([=](AppView& v) { v.SetKeyColours(keys); });
}

void QueuedView::ClearKeyColours() {
    Push([](AppView& v) { v.ClearKeyColours(); });
}

void QueuedView::RedrawKeyboard() {
    Push([](AppView& v) { v.RedrawKeyboard(); });
}

void QueuedView::ShowProfile(int profile) {
    Push([=](AppView& v) { v.ShowProfile(profile); });
}

void QueuedView::ShowEffectList(const std::vector<EffectListItem>& items) {
    Push([=](AppView& v) { v.ShowEffectList(items); });
}

void QueuedView::SelectEffect(std::optional<int> effectId) {
    Push([=](AppView& v) { v.SelectEffect(effectId); });
}

void QueuedView::ShowUserLights(const std::vector<UserLightListItem>& items, int selectedIndex) {
    Push([=](AppView& v) { v.ShowUserLights(items, selectedIndex); });
}

void QueuedView::ShowLocks(GameModeSwitches locks) {
    Push([=](AppView& v) { v.ShowLocks(locks); });
}

void QueuedView::ShowMacros(const std::vector<StoredMacro>& macros) {
    Push([=](AppView& v) { v.ShowMacros(macros); });
}

void QueuedView::ShowMusicPresets(const std::vector<MusicLayer>& presets, int selectedId) {
    Push([=](AppView& v) { v.ShowMusicPresets(presets, selectedId); });
}

void QueuedView::ShowLanguage(int languageId) {
    Push([=](AppView& v) { v.ShowLanguage(languageId); });
}

void QueuedView::ShowAutorun(bool on) {
    Push([=](AppView& v) { v.ShowAutorun(on); });
}

}  // namespace vekora
