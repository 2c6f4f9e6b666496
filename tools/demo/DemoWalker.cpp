/*
 * Implements DemoWalker's helpers. Each helper asks the session's inspection socket for the
 * current window tree and finds a control, a key or a text in it. It then turns the logical
 * coordinates into screen pixels by the tree's scale and has the session move, click, drag, type
 * or take a screenshot. Every wait goes through Poll, which queries again every 50 ms until a test
 * holds or the timeout passes. A helper that returns false has first recorded why through Fail, so
 * a step can return the first false it gets. Saved pictures are collected in order.
 */
#include "tools/demo/DemoWalker.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/device/DeviceModel.h"
#include "app/device/KeyboardLayouts.h"

namespace vekora::demo {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Polls `ready` every 50 ms until it holds or `timeout` passes.
bool Poll(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
    // The deadline is fixed before the first check, and the do-while runs `ready` at least once
    // even with a zero timeout. A 5 s timeout gives about 100 checks, fewer when each check itself
    // takes time.
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        if (ready())
            return true;
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

}  // namespace

// The constructor only stores the models and the output directory; the program starts in
// StartWindow.
DemoWalker::DemoWalker(fs::path out, std::vector<int> models)
    : session_("demo", std::move(models)), out_(std::move(out)) {}

bool DemoWalker::Fail(const std::string& why) {
    // This overwrites any earlier reason, so Failure() names the most recent failure.
    failure_ = why;
    return false;
}

bool DemoWalker::StartWindow() {
    session_.Start();
    if (!session_.WaitForMainWindow(20s))
        return Fail("the main window \"" + std::string(kMainTitle) + "\" did not show within 20 s");
    // Control 49 is the keyboard view, the same control that KeyCentre and ViewModel measure.
    return WaitShown(49, "the keyboard view");
}

bool DemoWalker::CheckProgram() {
    const char* expected = std::getenv("VEKORA_DRIVER_PROGRAM");
    // An unset or empty variable means the build tree's program runs, so there is nothing to
    // compare.
    if (!expected || !*expected)
        return true;
    const auto tree = session_.Inspect();
    if (!tree || tree->pid <= 0)
        return Fail("the inspection socket names no process");
    std::error_code ec;
    // Both filesystem calls use the error_code form and do not throw; a path that cannot be
    // resolved comes back empty, and the comparison then fails. canonical resolves links, so a
    // symlink to the program still matches the /proc exe target.
    const fs::path running = fs::read_symlink("/proc/" + std::to_string(tree->pid) + "/exe", ec);
    const fs::path wanted = fs::canonical(expected, ec);
    if (running != wanted)
        return Fail("the window belongs to " + running.string() + ", not to " + wanted.string());
    std::printf("demo: the window is %s's (pid %d)\n", running.c_str(), tree->pid);
    return true;
}

std::optional<InspectedControl> DemoWalker::Control(int id, const std::string& window) {
    const auto tree = session_.Inspect();
    const InspectedWindow* w = tree ? tree->Window(window) : nullptr;
    // A control counts only when both its window and the control itself are visible, so a hidden
    // window hides all of its controls.
    const InspectedControl* c = w && w->visible ? w->Control(id) : nullptr;
    if (!c || !c->visible)
        return std::nullopt;
    return *c;
}

bool DemoWalker::WaitControl(int id, const std::function<bool(const InspectedControl&)>& test,
                             const std::string& what, const std::string& window,
                             std::chrono::milliseconds timeout) {
    std::optional<InspectedControl> last;
    if (Poll(
            [&] {
                // `last` keeps the latest sighting, so the failure can report what the control
                // showed instead of what was expected.
                last = Control(id, window);
                return last && test(*last);
            },
            timeout))
        return true;
    // This tells apart a control that never appeared and one that appeared but never passed the
    // test.
    if (!last)
        return Fail(what + ": control " + std::to_string(id) + " of \"" + window +
                    "\" is not shown");
    return Fail(what + " (control " + std::to_string(id) + " shows text \"" + last->text +
                "\", checked " + std::to_string(last->checked) + ", selected " +
                std::to_string(last->selected) + ")");
}

bool DemoWalker::WaitShown(int id, const std::string& what, const std::string& window) {
    // The test always holds, so only the control being present and visible matters, within the
    // default 5 s.
    return WaitControl(
        id, [](const InspectedControl&) { return true; }, what + " shows", window);
}

bool DemoWalker::WaitWindow(const std::string& title, std::chrono::milliseconds timeout) {
    if (Poll(
            [&] {
                const auto tree = session_.Inspect();
                const InspectedWindow* w = tree ? tree->Window(title) : nullptr;
                return w && w->visible;
            },
            timeout))
        return true;
    return Fail("the window \"" + title + "\" did not show");
}

bool DemoWalker::WaitText(const std::string& text, std::chrono::milliseconds timeout) {
    if (Poll(
            [&] {
                const auto tree = session_.Inspect();
                return tree && tree->ShowsText(text);
            },
            timeout))
        return true;
    return Fail("no window shows \"" + text + "\"");
}

bool DemoWalker::MoveTo(int x, int y, bool click) {
    const auto tree = session_.Inspect();
    // Inspection rectangles are in logical pixels, and xdotool works in screen pixels. A missing
    // tree or a scale that is not positive falls back to 1. With scale 1.5, the logical point
    // (200, 100) becomes (300, 150).
    const double s = tree && tree->scale > 0 ? tree->scale : 1;
    const int px = static_cast<int>(x * s), py = static_cast<int>(y * s);
    return click ? session_.ClickAt(px, py) : session_.MoveTo(px, py);
}

bool DemoWalker::Click(int id, const std::string& what, const std::string& window) {
    const auto c = Control(id, window);
    if (!c)
        return Fail("cannot click " + what + ": control " + std::to_string(id) + " of \"" + window +
                    "\" is not shown");
    if (!c->enabled)
        return Fail("cannot click " + what + ": control " + std::to_string(id) + " is disabled");
    if (!MoveTo(c->CentreX(), c->CentreY(), true))
        return Fail("xdotool could not click " + what);
    return true;
}

bool DemoWalker::ClickInside(int id, int dx, int dy, const std::string& what,
                             const std::string& window) {
    const auto c = Control(id, window);
    if (!c)
        return Fail("cannot click " + what + ": control " + std::to_string(id) + " of \"" + window +
                    "\" is not shown");
    // Unlike Click, this does not check that the control is enabled.
    if (!MoveTo(c->screenLeft + dx, c->screenTop + dy, true))
        return Fail("xdotool could not click " + what);
    return true;
}

std::optional<std::pair<int, int>> DemoWalker::KeyCentre(int model, int code) {
    const KeyboardLayout* layout = LayoutOf(static_cast<DeviceModel>(model));
    const auto view = Control(49);
    if (!layout || !view)
        return std::nullopt;
    // The first key with the code wins. Layout rectangles are relative to the view's top left, and
    // the centre uses integer division. A key spanning left 40 to right 81 on a view at screenLeft
    // 100 gives x 100 + 60 = 160.
    for (const LayoutKey& key : layout->keys)
        if (key.code == code)
            return std::make_pair(view->screenLeft + (key.rect.left + key.rect.right) / 2,
                                  view->screenTop + (key.rect.top + key.rect.bottom) / 2);
    return std::nullopt;
}

bool DemoWalker::ClickKey(int model, int code, const std::string& what) {
    const auto centre = KeyCentre(model, code);
    if (!centre)
        return Fail("cannot click " + what + ": the keyboard view of model " +
                    std::to_string(model) + " is not shown or has no key " + std::to_string(code));
    if (!MoveTo(centre->first, centre->second, true))
        return Fail("xdotool could not click " + what);
    return true;
}

bool DemoWalker::DragKeys(int model, int from, int to, const std::string& what) {
    // KeyCentre returns logical pixels. Drag does not go through MoveTo, so the scale is applied
    // here.
    const auto a = KeyCentre(model, from), b = KeyCentre(model, to);
    if (!a || !b)
        return Fail("cannot frame " + what + ": a key is not on the keyboard view");
    const auto tree = session_.Inspect();
    const double s = tree && tree->scale > 0 ? tree->scale : 1;
    if (!session_.Drag(static_cast<int>(a->first * s), static_cast<int>(a->second * s),
                       static_cast<int>(b->first * s), static_cast<int>(b->second * s)))
        return Fail("xdotool could not drag over " + what);
    return true;
}

std::optional<InspectedControl> DemoWalker::FindText(const std::string& text) {
    const auto tree = session_.Inspect();
    if (!tree)
        return std::nullopt;
    // Windows and controls are scanned in the tree's order, and the first visible control whose
    // text matches exactly is returned.
    for (const InspectedWindow& w : tree->windows) {
        if (!w.visible)
            continue;
        for (const InspectedControl& c : w.controls)
            if (c.visible && c.text == text)
                return c;
    }
    return std::nullopt;
}

bool DemoWalker::HoverText(const std::string& text) {
    std::optional<InspectedControl> found;
    if (!Poll(
            [&] {
                found = FindText(text);
                return found.has_value();
            },
            5s))
        return Fail("no window shows \"" + text + "\"");
    // The pointer moves without a click, so menus that open on hover show their submenu.
    if (!MoveTo(found->CentreX(), found->CentreY(), false))
        return Fail("xdotool could not move the pointer onto \"" + text + "\"");
    return true;
}

bool DemoWalker::ClickShownText(const std::string& text) {
    if (!HoverText(text))
        return false;
    // The control is looked up again because hovering can change the tree, and the click must land
    // where the control is now.
    const auto found = FindText(text);
    if (!found)
        return Fail("\"" + text + "\" went away before the click");
    if (!MoveTo(found->CentreX(), found->CentreY(), true))
        return Fail("xdotool could not click \"" + text + "\"");
    return true;
}

bool DemoWalker::RightClickInside(int id, int dx, int dy, const std::string& what) {
    const auto c = Control(id);
    if (!c)
        return Fail("cannot right-click " + what + ": control " + std::to_string(id) +
                    " is not shown");
    const auto tree = session_.Inspect();
    const double s = tree && tree->scale > 0 ? tree->scale : 1;
    // The offset is added in logical pixels before scaling, as ClickInside does through MoveTo.
    if (!session_.RightClickAt(static_cast<int>((c->screenLeft + dx) * s),
                               static_cast<int>((c->screenTop + dy) * s)))
        return Fail("xdotool could not right-click " + what);
    return true;
}

bool DemoWalker::WaitTextGone(const std::string& text, std::chrono::milliseconds timeout) {
    if (Poll(
            [&] {
                const auto tree = session_.Inspect();
                // A missing tree counts as not gone, so a socket that does not answer cannot pass
                // this wait.
                return tree && !tree->ShowsText(text);
            },
            timeout))
        return true;
    return Fail("\"" + text + "\" stays shown");
}

bool DemoWalker::WaitWindowGone(const std::string& title) {
    if (Poll(
            [&] {
                const auto tree = session_.Inspect();
                if (!tree)
                    return false;
                // The window is gone only when no window with that title is visible; hidden
                // windows with the title do not count.
                for (const InspectedWindow& w : tree->windows)
                    if (w.title == title && w.visible)
                        return false;
                return true;
            },
            5s))
        return true;
    return Fail("the window \"" + title + "\" is still shown");
}

bool DemoWalker::Hover(int id, const std::string& what, const std::string& window) {
    const auto c = Control(id, window);
    if (!c)
        return Fail("cannot point at " + what + ": control " + std::to_string(id) +
                    " is not shown");
    if (!MoveTo(c->CentreX(), c->CentreY(), false))
        return Fail("xdotool could not move the pointer onto " + what);
    return true;
}

bool DemoWalker::Type(const std::string& text) {
    // With ||, Fail runs only when the session reports failure, and Fail's false then becomes the
    // result.
    return session_.Type(text) || Fail("xdotool could not type \"" + text + "\"");
}

bool DemoWalker::Key(const std::string& keys) {
    return session_.Key(keys) || Fail("xdotool could not press " + keys);
}

int DemoWalker::ViewModel(const std::vector<int>& models) {
    const auto view = Control(49);
    if (!view)
        return 0;
    // The view's on-screen size is the only thing compared, so the first model in `models` whose
    // layout rectangle has the same width and height wins.
    for (int model : models) {
        const KeyboardLayout* layout = LayoutOf(static_cast<DeviceModel>(model));
        if (layout &&
            layout->viewRect.right - layout->viewRect.left ==
                view->screenRight - view->screenLeft &&
            layout->viewRect.bottom - layout->viewRect.top == view->screenBottom - view->screenTop)
            return model;
    }
    return 0;
}

std::optional<Json> DemoWalker::SimState(int dev) {
    return session_.SimState(dev);
}

bool DemoWalker::WaitSim(int dev, const std::function<bool(const Json&)>& test,
                         const std::string& what, std::chrono::milliseconds timeout) {
    bool answered = false;
    if (Poll(
            [&] {
                const auto state = session_.SimState(dev);
                // `answered` remembers whether the simulator ever gave a state, to tell a silent
                // simulator apart from a state that never matched.
                answered = answered || state.has_value();
                return state && test(*state);
            },
            timeout))
        return true;
    if (!answered)
        return Fail(what + ": the simulator gave no state for keyboard " + std::to_string(dev));
    return Fail(what + " (the simulated keyboard " + std::to_string(dev) + " does not show it)");
}

bool DemoWalker::Picture(const std::string& file) {
    // Pointer hover effects and the last repaint settle first.
    std::this_thread::sleep_for(400ms);
    // `file` is taken relative to the output directory given at construction.
    const fs::path path = out_ / file;
    if (!session_.ScreenshotWindow(path))
        return Fail("the picture " + path.string() + " could not be taken");
    // Only pictures that were actually saved are recorded, in the order they were taken.
    pictures_.push_back(path);
    return true;
}

}  // namespace vekora::demo
