// PageHost: what the main window offers its pages. A page reaches the application core only
// by posting intents (they run on the core's thread, in order); it learns what happened
// through the view notifications it overrides (Page derives from ViewListener).
#pragma once

#include <functional>
#include <string>

#include "app/core/Outcome.h"
#include "app/device/DeviceModel.h"

namespace VKUI {
class MDialog;
class VekoraKeyboardCtrl;
}  // namespace VKUI

namespace vekora {

class AppCore;

// What the window knows of the application state: only what the core's notifications told
// it (the UI thread never reads the core's own state).
struct WindowState {
    DeviceModel model = DeviceModel::None;
    bool connected = false;
    int profile = 1;
    int language = 1033;
    int page = 1;
    // Set once the window has started the core (whose own start-up may still be running; the
    // core decides when connect messages show).
    bool initialised = false;
};

class PageHost {
public:
    using Intent = std::function<void(AppCore&)>;

    virtual ~PageHost() = default;
    virtual VKUI::MDialog& Dialog() = 0;
    virtual VKUI::VekoraKeyboardCtrl& KeyboardView() = 0;
    virtual const WindowState& State() const = 0;
    using Change = std::function<Outcome(AppCore&)>;
    using AfterChange = std::function<void(const Outcome&)>;

    // Runs `intent` on the core's thread; returns at once. While intents run longer than
    // about 300 ms the window shows that it is busy.
    virtual void Post(Intent intent) = 0;
    // Runs a change on the core's thread. When the store did not take it the window says so
    // ("The change was not saved!"); `after` then runs on the UI thread with the outcome.
    virtual void PostChange(Change change, AfterChange after = {}) = 0;
    // Runs `task` on the UI thread from the event loop (any thread may call it); dropped when
    // the window is gone by then.
    virtual void ToUi(std::function<void()> task) = 0;
    // The information message (closes itself after two seconds).
    virtual void ShowInfo(const std::wstring& text) = 0;
    // The error message (stays until closed; it does not block the window).
    virtual void ShowError(const std::wstring& text) = 0;
};

}  // namespace vekora
