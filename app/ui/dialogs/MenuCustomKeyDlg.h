// MenuCustomKeyDlg: the key capture dialog, a small popup beside the key function menu's "Key
// Commands" entry. While it is open it reads the session's raw keyboard input and captures one
// modifier (the Windows keys, Shift, Ctrl, Alt of either side) and one main key; its display
// shows "Modifier + Key". "Cancel" forgets both; "OK" posts 1836 to the owner window, which
// then takes Capture().Assignment() (the default assignment when nothing was captured).
//
// Capturing runs from the moment the dialog is shown until it is destroyed: the dialog exists
// only to capture, so a click on its buttons does not end it, and after "Cancel" the next key
// is captured again without another click on the display.
//
// Threads: UI thread only (raw input arrives through the toolkit's event loop). Coordinates:
// client pixels of the dialog; Show() takes a screen point.
#pragma once

#include <memory>

#include "app/features/keys/KeyCapture.h"
#include "vkui/core/MDialog.h"

namespace vekora {

class RawInputSession;
struct RawInputRecord;

class MenuCustomKeyDlg : public VKUI::MDialog {
public:
    static constexpr int kWidth = 143;
    static constexpr int kHeight = 136;
    static constexpr unsigned kDisplayId = 31;
    static constexpr unsigned kPromptId = 32;
    static constexpr unsigned kCancelId = 33;
    static constexpr unsigned kOkId = 34;

    explicit MenuCustomKeyDlg(VKUI::HWND owner);
    ~MenuCustomKeyDlg() override;

    // Creates the dialog at `at` (screen), shows it and starts capturing.
    bool Show(VKUI::CPoint at);

    const KeyCapture& Capture() const { return capture_; }
    // What the raw input reader said when it could not start (empty when it runs).
    const std::string& InputError() const { return inputError_; }

    void InitUI(VKUI::CRect client) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;

    // One raw input event (the reader's callback; tests call it directly).
    void OnRawInput(const RawInputRecord& record);

private:
    void ShowCapture();

    VKUI::HWND owner_;
    KeyCapture capture_;
    std::unique_ptr<RawInputSession> input_;
    std::string inputError_;
};

}  // namespace vekora
