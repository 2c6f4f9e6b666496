// WindowSession: drives the real VekoraDriver for end-to-end tests, as a user would.
//
// Each session has its own home (HOME, XDG config, data and runtime folders in a temporary
// folder), its own simulator (vekora-kbd-sim with the chosen models on a private socket) and
// starts the program with VEKORA_HID_SIM and VEKORA_INSPECT set. The test then reads the
// window's control tree through the inspection socket, clicks controls by id with xdotool at
// their screen centre, types with xdotool, asks the simulator for its state, and saves a
// screenshot per step into VKUI_ARTIFACT_DIR (<build>/test-artifacts).
//
// The X server and window manager come from the caller (run_with_xvfb.sh --wm). The e2e window
// tests and the headless demo walk (tools/demo) both drive the program through this class.
// The programs default to the build tree's; VEKORA_DRIVER_PROGRAM and VEKORA_SIM_PROGRAM
// name others (an installed tree, for instance).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/MiniJson.h"

namespace vekora::testing {

// One control as the inspection socket describes it.
struct InspectedControl {
    int id = 0;
    int parent = 0;
    std::string className;
    std::string text;
    int checked = -1;
    int selected = -1;
    bool visible = false;
    bool enabled = false;
    int screenLeft = 0, screenTop = 0, screenRight = 0, screenBottom = 0;
    int CentreX() const { return (screenLeft + screenRight) / 2; }
    int CentreY() const { return (screenTop + screenBottom) / 2; }
};

struct InspectedWindow {
    std::string title;
    std::string name;
    unsigned long native = 0;
    bool visible = false;
    bool active = false;
    // The client area on the screen, in logical pixels.
    int screenLeft = 0, screenTop = 0, screenRight = 0, screenBottom = 0;
    std::vector<InspectedControl> controls;
    const InspectedControl* Control(int id) const;
    // The first control whose text is `text`.
    const InspectedControl* ControlWithText(const std::string& text) const;
};

struct InspectedTree {
    int pid = 0;
    double scale = 1;
    std::vector<InspectedWindow> windows;
    // The first window with this title (the main window's is "Vekora Control Hub").
    const InspectedWindow* Window(const std::string& title) const;
    // Whether any visible window shows a control with this text.
    bool ShowsText(const std::string& text) const;
};

class WindowSession {
public:
    // `name` names the screenshots; `models` are plugged into the simulator before the start.
    WindowSession(std::string name, std::vector<int> models);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Starts VekoraDriver (another start gives a second process, e.g. for the single-instance
    // test). Returns its pid.
    pid_t Start(const std::map<std::string, std::string>& extraEnv = {});
    // Waits for a started process to end; its exit code, or nothing after `timeout`.
    std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout);
    pid_t MainPid() const { return mainPid_; }

    // The control tree now; nothing while the program does not answer.
    std::optional<InspectedTree> Inspect();
    // Polls the tree until `ready` holds (true) or `timeout` passes (false).
    bool WaitFor(const std::function<bool(const InspectedTree&)>& ready,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits until the main window shows and has its controls.
    bool WaitForMainWindow(std::chrono::milliseconds timeout = std::chrono::seconds(15));

    // Clicks the centre of control `id` of the window titled `window`; false when not shown.
    bool Click(int id, const std::string& window = "Vekora Control Hub");
    // Waits for an open popup menu with entry `id` and clicks it.
    bool ClickMenuEntry(int id);
    // The text control `id` of the main window shows now ("" when it is not shown).
    std::string TextOf(int id, const std::string& window = "Vekora Control Hub");
    // Runs `idle` between the polls of WaitFor (a test's own bus or services).
    void SetIdle(std::function<void()> idle) { idle_ = std::move(idle); }
    bool ClickAt(int x, int y);
    // Moves the pointer to (x, y) in device pixels without clicking (hover).
    bool MoveTo(int x, int y);
    // Whether a window with this title is mapped (xdotool search), for windows the inspection
    // socket does not list (the loading window).
    bool XWindowShown(const std::string& title);
    bool RightClickAt(int x, int y);
    bool DoubleClickAt(int x, int y);
    // The screen's colour (0xRRGGBB) at a point, read from the X server.
    std::optional<std::uint32_t> PixelAt(int x, int y);
    // Presses the left button at (x1, y1), moves to (x2, y2) and releases it there.
    bool Drag(int x1, int y1, int x2, int y2);
    // xdotool key / type on the focused window.
    bool Key(const std::string& keys);
    bool Type(const std::string& text);
    // The screen's pixels of control `id` of the main window now (raw RGB), to tell whether
    // a change reached the screen; empty when the control is not shown.
    std::string PixelsOf(int id);
    // Saves <artifacts>/<session name>-<step>.png of the whole screen.
    void Screenshot(const std::string& step);
    // Saves the screen over the client area of the window titled `window` (without the window
    // manager's frame; menus and dialogs open above it included) as the PNG `file`; false when
    // the window is not shown or the capture failed.
    bool ScreenshotWindow(const std::filesystem::path& file,
                          const std::string& window = "Vekora Control Hub");

    // vekora-ctl in the same home, against the same simulator; its exit status and output.
    std::pair<int, std::string> Ctl(const std::vector<std::string>& args);

    // The simulator's control command (e.g. {"plug", "7"}); its answer lines.
    std::string SimCtl(const std::vector<std::string>& command);
    // Waits until the simulator has seen no report for `quiet` (start-up's uploads are over).
    bool WaitForQuietKeyboard(std::chrono::milliseconds quiet = std::chrono::milliseconds(500),
                              std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The simulator's state of keyboard `dev` as JSON.
    std::optional<Json> SimState(int dev);

    // What the program wrote on its standard output and error (the first start's).
    std::string DriverLog() const;

    const std::filesystem::path& Home() const { return home_; }
    std::filesystem::path ConfigHome() const { return home_ / "config"; }
    std::filesystem::path DataHome() const { return home_ / "data"; }
    // The settings file's values (Name=decimal lines).
    std::map<std::string, std::string> Settings() const;

private:
    std::string name_;
    std::filesystem::path home_;
    std::filesystem::path simSocket_;
    std::filesystem::path inspectSocket_;
    pid_t simPid_ = -1;
    pid_t mainPid_ = -1;
    std::vector<pid_t> started_;
    std::filesystem::path mainLog_;
    std::function<void()> idle_;

    std::map<std::string, std::string> Environment() const;
};

}  // namespace vekora::testing
