// DemoWalker: what every step of the headless demo walk uses. It owns the WindowSession
// (VekoraDriver against vekora-kbd-sim in a temporary home), finds controls through the
// inspection socket, clicks them and the keyboard view's keys, waits for the window or the
// simulated keyboard to show the expected change, and saves pictures of the window.
//
// Every helper returns false after recording why (Failure()); a step returns the helpers'
// results, so the first thing that does not happen names itself. Runs on one thread; control
// rectangles are logical pixels of the screen, key rectangles come from the model's layout.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/window/WindowSession.h"

namespace vekora::demo {

using testing::InspectedControl;
using testing::InspectedTree;
using testing::InspectedWindow;
using testing::Json;

inline constexpr const char* kMainTitle = "Vekora Control Hub";

class DemoWalker {
public:
    // `out` receives the pictures; `models` are the simulated keyboards (device 0 first).
    DemoWalker(std::filesystem::path out, std::vector<int> models);

    testing::WindowSession& Session() { return session_; }
    const std::string& Failure() const { return failure_; }
    const std::vector<std::filesystem::path>& Pictures() const { return pictures_; }

    // Records why the step failed; always false.
    bool Fail(const std::string& why);

    // Starts the program and waits for its main window with the keyboard view.
    bool StartWindow();
    // The window belongs to the program that VEKORA_DRIVER_PROGRAM names, when it is set (an
    // installed one, say), and not to another VekoraDriver.
    bool CheckProgram();

    // The control `id` of `window` as it is now, when shown.
    std::optional<InspectedControl> Control(int id, const std::string& window = kMainTitle);
    // Waits until `test` holds for control `id` (shown); `what` names the expectation.
    bool WaitControl(int id, const std::function<bool(const InspectedControl&)>& test,
                     const std::string& what, const std::string& window = kMainTitle,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool WaitShown(int id, const std::string& what, const std::string& window = kMainTitle);
    // Waits until a window titled `title` (or, with an empty title, named `name`) is shown.
    bool WaitWindow(const std::string& title,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Waits until any shown window shows a control with the text `text`.
    bool WaitText(const std::string& text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Clicks the centre of control `id`; `what` names it in the failure.
    bool Click(int id, const std::string& what, const std::string& window = kMainTitle);
    // Clicks a point inside control `id`, `dx`, `dy` logical pixels from its top left corner.
    bool ClickInside(int id, int dx, int dy, const std::string& what,
                     const std::string& window = kMainTitle);
    // Clicks the key with HID usage `code` on the keyboard view laid out for `model`.
    bool ClickKey(int model, int code, const std::string& what);
    // Drags a frame on the keyboard view from the centre of key `from` to the centre of `to`.
    bool DragKeys(int model, int from, int to, const std::string& what);
    // Waits for a shown control with the text `text` in any window and moves the pointer onto
    // it (menus open submenus on hover), or clicks it.
    bool HoverText(const std::string& text);
    bool ClickShownText(const std::string& text);
    // Right-clicks a point inside control `id`, `dx`, `dy` from its top left corner.
    bool RightClickInside(int id, int dx, int dy, const std::string& what);
    // Moves the pointer onto control `id` without clicking (menus open on hover).
    bool Hover(int id, const std::string& what, const std::string& window = kMainTitle);
    bool Type(const std::string& text);
    bool Key(const std::string& keys);

    // Which of `models` the keyboard view is laid out for (told by the view's size); 0 when
    // none.
    int ViewModel(const std::vector<int>& models);

    // Waits until no shown window shows the text `text` (a message box has closed).
    bool WaitTextGone(const std::string& text,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Waits until a window titled `title` is no longer shown.
    bool WaitWindowGone(const std::string& title);

    // The simulated keyboard's state.
    std::optional<Json> SimState(int dev);
    // Waits until `test` holds for keyboard `dev`'s state.
    bool WaitSim(int dev, const std::function<bool(const Json&)>& test, const std::string& what,
                 std::chrono::milliseconds timeout = std::chrono::seconds(8));

    // Lets the window finish painting, then saves `<out>/<file>`.
    bool Picture(const std::string& file);

private:
    bool MoveTo(int x, int y, bool click);
    // The screen point (logical pixels) of key `code`'s centre on the view laid out for `model`.
    std::optional<std::pair<int, int>> KeyCentre(int model, int code);
    // The shown control with the text `text` in any shown window.
    std::optional<InspectedControl> FindText(const std::string& text);

    testing::WindowSession session_;
    std::filesystem::path out_;
    std::string failure_;
    std::vector<std::filesystem::path> pictures_;
};

}  // namespace vekora::demo
