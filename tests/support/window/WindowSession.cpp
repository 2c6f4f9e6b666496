/*
 * Runs the real window program against a private simulated keyboard and observes it from outside.
 * The constructor makes a private home with config, data, runtime and cache folders and starts the
 * keyboard simulator on a socket inside it. Start() launches the driver program with Environment()
 * pointing at that home and socket. Inspect() reads a JSON tree of windows and controls from the
 * program's inspection socket, and WaitFor() polls that tree until a condition holds. Pointer,
 * keys, pixels and screenshots go through xdotool and ImageMagick's import on the X display, and
 * the destructor stops every started program and the simulator, then deletes the home.
 */
#include "tests/support/window/WindowSession.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace vekora::testing {

namespace fs = std::filesystem;

namespace {

// Runs a program from an argument vector (no shell); its standard output and exit status.
std::pair<int, std::string> Run(const std::vector<std::string>& args) {
    // Only standard output is captured; standard error stays the test's own. Returns {-1, empty}
    // when no pipe can be made, and execvp searches PATH, so a missing tool shows up as exit
    // status 127 from the child.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {-1, {}};
    const pid_t pid = ::fork();
    // In the child, the pipe's write end becomes descriptor 1 and both original pipe ends are
    // closed, so the only writer left is the program's standard output.
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    // The parent closed its write end first; otherwise read would never see end of file. Reading
    // everything before waitpid also keeps a child that writes more than the pipe holds from
    // blocking forever.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal reports -1 rather than a signal number.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// checked and selected default to -1 when the key is absent, so -1 means the control has no such
// state. Without a "screen" object the rectangle keeps InspectedControl's defaults.
InspectedControl ReadControl(const Json& c) {
    InspectedControl out;
    out.id = c.Int("id");
    out.parent = c.Int("parent");
    out.className = c.Str("class");
    out.text = c.Str("text");
    out.checked = c.Int("checked", -1);
    out.selected = c.Int("selected", -1);
    out.visible = c.Bool("visible");
    out.enabled = c.Bool("enabled");
    if (const Json* screen = c.Get("screen")) {
        out.screenLeft = screen->Int("left");
        out.screenTop = screen->Int("top");
        out.screenRight = screen->Int("right");
        out.screenBottom = screen->Int("bottom");
    }
    return out;
}

// One connection per call: the answer is read until the inspector closes the socket. The 5 second
// receive timeout ends a stalled read, and whatever arrived by then is returned. Returns nullopt
// only when the socket cannot be made or connected; strncpy cuts a path longer than sun_path and
// keeps its final zero byte.
std::optional<std::string> ReadSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string out;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return out;
}

std::string ProgramPath() {
    const char* program = std::getenv("VEKORA_DRIVER_PROGRAM");
    // A set, non-empty environment variable overrides the path compiled in; an empty one counts as
    // unset.
    return program && *program ? program : VEKORA_DRIVER_PROGRAM;
}

std::string SimPath() {
    const char* program = std::getenv("VEKORA_SIM_PROGRAM");
    return program && *program ? program : VEKORA_SIM_PROGRAM;
}

std::string DisplayName() {
    const char* display = std::getenv("DISPLAY");
    // Falls back to display ":0" when DISPLAY is unset or empty.
    return display && *display ? display : ":0";
}

}  // namespace

// Linear scan that returns the first control with this id, or nullptr; later duplicates are never
// seen.
const InspectedControl* InspectedWindow::Control(int id) const {
    for (const InspectedControl& c : controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

const InspectedControl* InspectedWindow::ControlWithText(const std::string& text) const {
    for (const InspectedControl& c : controls)
        if (c.text == text)
            return &c;
    return nullptr;
}

const InspectedWindow* InspectedTree::Window(const std::string& title) const {
    for (const InspectedWindow& w : windows)
        if (w.title == title)
            return &w;
    return nullptr;
}

// Only visible windows count, but the matching control's own visibility is not checked, and the
// text must match exactly.
bool InspectedTree::ShowsText(const std::string& text) const {
    for (const InspectedWindow& w : windows)
        if (w.visible && w.ControlWithText(text))
            return true;
    return false;
}

// The folder pattern is fixed under /tmp, unlike the rest of the test support, which uses
// temp_directory_path.
WindowSession::WindowSession(std::string name, std::vector<int> models) : name_(std::move(name)) {
    char pattern[] = "/tmp/vekora-window.XXXXXX";
    home_ = ::mkdtemp(pattern);
    for (const char* sub : {"config", "data", "runtime", "cache"})
        fs::create_directories(home_ / sub);
    ::chmod((home_ / "runtime").c_str(), 0700);
    simSocket_ = home_ / "sim.sock";
    inspectSocket_ = home_ / "inspect.sock";

    std::vector<std::string> args = {SimPath(), "--socket", simSocket_.string(), "--log",
                                     (home_ / "sim.log").string()};
    for (int m : models) {
        args.push_back("--model");
        args.push_back(std::to_string(m));
    }
    // The child replaces itself with the simulator; if execv fails it exits with 127 at once
    // instead of running the rest of the test's code.
    simPid_ = ::fork();
    if (simPid_ == 0) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Waits up to 500 × 10 ms for the socket file to appear. It only checks that the file exists,
    // not that it answers, and returns silently when time runs out.
    for (int i = 0; i < 500 && !fs::exists(simSocket_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Every started program gets SIGTERM and up to 3 seconds to exit, then SIGKILL. kill with signal 0
// only tests whether the pid still exists. Drivers are stopped before the simulator they talk to,
// and the home is removed last.
WindowSession::~WindowSession() {
    for (pid_t pid : started_) {
        if (::kill(pid, 0) == 0) {
            ::kill(pid, SIGTERM);
            if (!WaitExit(pid, std::chrono::seconds(3)))
                ::kill(pid, SIGKILL);
        }
        ::waitpid(pid, nullptr, WNOHANG);
    }
    if (simPid_ > 0) {
        ::kill(simPid_, SIGTERM);
        ::waitpid(simPid_, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(home_, ignored);
}

// Every program started by Start() and Ctl() gets these variables, so config, data, cache, runtime
// folder, simulator socket and inspection socket all lie inside the session's home. LANG is fixed
// so output text does not depend on the machine's locale.
std::map<std::string, std::string> WindowSession::Environment() const {
    return {
        {"HOME", home_.string()},
        {"XDG_CONFIG_HOME", ConfigHome().string()},
        {"XDG_DATA_HOME", DataHome().string()},
        {"XDG_CACHE_HOME", (home_ / "cache").string()},
        {"XDG_RUNTIME_DIR", (home_ / "runtime").string()},
        {"VEKORA_HID_SIM", simSocket_.string()},
        {"VEKORA_INSPECT", inspectSocket_.string()},
        {"LANG", "C.UTF-8"},
    };
}

// Entries of extraEnv replace those of Environment() with the same name. Only the first pid
// started becomes mainPid_, so DriverLog() always shows the first program, even after later
// starts.
pid_t WindowSession::Start(const std::map<std::string, std::string>& extraEnv) {
    std::map<std::string, std::string> env = Environment();
    for (const auto& [k, v] : extraEnv)
        env[k] = v;
    const std::string program = ProgramPath();
    // The child names its log by its own pid, which the parent learns from fork().
    const pid_t pid = ::fork();
    if (pid == 0) {
        // No session bus of the developer's: the tray then stays away (or uses the test's).
        if (!env.count("DBUS_SESSION_BUS_ADDRESS"))
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        for (const auto& [k, v] : env)
            ::setenv(k.c_str(), v.c_str(), 1);
        const std::string log =
            (home_ / ("driver-" + std::to_string(::getpid()) + ".log")).string();
        // Standard output and error both go to the log, created with mode 0600. If open fails, the
        // child keeps the descriptors it inherited.
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The parent builds the same file name from the pid fork returned, so mainLog_ names the
    // child's log.
    if (mainPid_ < 0) {
        mainPid_ = pid;
        mainLog_ = home_ / ("driver-" + std::to_string(pid) + ".log");
    }
    started_.push_back(pid);
    return pid;
}

// Polls with WNOHANG every 20 ms and returns the exit status, or 128 plus the signal number; for
// example SIGTERM (15) gives 143. Returns nullopt on timeout, or when waitpid fails, for example
// because the pid was already reaped. The do-while checks at least once, even with a zero timeout.
std::optional<int> WindowSession::WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

// Each call opens a new connection, so the tree is a fresh snapshot. Returns nullopt when the
// socket gives nothing or the text is not JSON; a missing scale counts as 1.
std::optional<InspectedTree> WindowSession::Inspect() {
    const std::optional<std::string> text = ReadSocket(inspectSocket_);
    if (!text)
        return std::nullopt;
    const std::optional<Json> doc = Json::Parse(*text);
    if (!doc)
        return std::nullopt;
    InspectedTree tree;
    tree.pid = doc->Int("pid");
    tree.scale = doc->Num("scale", 1);
    if (const Json* windows = doc->Get("windows")) {
        for (const Json& w : windows->items) {
            InspectedWindow window;
            window.title = w.Str("title");
            window.name = w.Str("name");
            window.native = static_cast<unsigned long>(w.Num("native"));
            window.visible = w.Bool("visible");
            window.active = w.Bool("active");
            if (const Json* rect = w.Get("rect")) {
                window.screenLeft = rect->Int("left");
                window.screenTop = rect->Int("top");
                window.screenRight = rect->Int("right");
                window.screenBottom = rect->Int("bottom");
            }
            if (const Json* controls = w.Get("controls"))
                for (const Json& c : controls->items)
                    window.controls.push_back(ReadControl(c));
            tree.windows.push_back(std::move(window));
        }
    }
    return tree;
}

// Before each inspection it calls idle_ if one is set, then waits 50 ms between tries. The
// condition is tested at least once, however short the timeout.
bool WindowSession::WaitFor(const std::function<bool(const InspectedTree&)>& ready,
                            std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        if (idle_)
            idle_();
        if (const auto tree = Inspect(); tree && ready(*tree))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

bool WindowSession::WaitForMainWindow(std::chrono::milliseconds timeout) {
    return WaitFor(
        [](const InspectedTree& tree) {
            const InspectedWindow* main = tree.Window("Vekora Control Hub");
            // Ready when the main window is visible and its tree already holds control 49.
            return main && main->visible && main->Control(49) != nullptr;
        },
        timeout);
}

bool WindowSession::ClickAt(int x, int y) {
    // No --sync: it waits for a motion that never comes when the pointer is already there
    // (two clicks on one control). The server keeps the motion before the click anyway.
    return Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"})
               .first == 0;
}

bool WindowSession::MoveTo(int x, int y) {
    // No --sync: it waits for a motion that never comes when the pointer is already there.
    return Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}).first == 0;
}

// Unlike ClickAt, this waits for the pointer move with --sync before clicking button 3.
bool WindowSession::RightClickAt(int x, int y) {
    return Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
                "3"})
               .first == 0;
}

// Two clicks of button 1, 80 ms apart, after a synchronous move.
bool WindowSession::DoubleClickAt(int x, int y) {
    return Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
                "--repeat", "2", "--delay", "80", "1"})
               .first == 0;
}

// Grabs one pixel of the root window and returns it as 0xRRGGBB; for example "#1A2B3C" gives
// 0x1A2B3C.
std::optional<std::uint32_t> WindowSession::PixelAt(int x, int y) {
    // ImageMagick's text format: "0,0: (r,g,b)  #RRGGBB  srgb(...)".
    const auto [status, out] =
        Run({"import", "-display", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ":0",
             "-window", "root", "-crop", "1x1+" + std::to_string(x) + "+" + std::to_string(y),
             "+repage", "-depth", "8", "txt:-"});
    // The search starts after the first newline, which skips the header line of the txt format.
    // The check below needs six hex digits after the '#'.
    const std::size_t hash = out.find('#', out.find('\n'));
    if (status != 0 || hash == std::string::npos || hash + 7 > out.size())
        return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(out.substr(hash + 1, 6), nullptr, 16));
}

bool WindowSession::Drag(int x1, int y1, int x2, int y2) {
    // In steps, as a hand moves: the view starts a frame only past its drag threshold.
    if (Run({"xdotool", "mousemove", "--sync", std::to_string(x1), std::to_string(y1), "mousedown",
             "1"})
            .first != 0)
        return false;
    // Eight equal steps with integer division; from (100,100) to (180,140), step 1 lands on
    // (110,105) and step 8 on the target. The results of the moves in between are ignored; only
    // mousedown and mouseup decide the return value.
    for (int i = 1; i <= 8; ++i) {
        const int x = x1 + (x2 - x1) * i / 8;
        const int y = y1 + (y2 - y1) * i / 8;
        Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
    }
    return Run({"xdotool", "mouseup", "1"}).first == 0;
}

// Inspects afresh and clicks the centre of a visible control. For example, a centre of (200,150)
// at scale 1.5 becomes (300,225). A scale of zero or less is treated as 1.
bool WindowSession::Click(int id, const std::string& window) {
    const auto tree = Inspect();
    if (!tree)
        return false;
    const InspectedWindow* w = tree->Window(window);
    const InspectedControl* c = w ? w->Control(id) : nullptr;
    if (!c || !c->visible)
        return false;
    // The inspector gives logical pixels; the pointer moves in device pixels.
    const double s = tree->scale > 0 ? tree->scale : 1;
    return ClickAt(static_cast<int>(c->CentreX() * s), static_cast<int>(c->CentreY() * s));
}

// Waits up to 5 seconds for a visible "Menu Window" whose control with this id is also visible,
// then clicks it through a new inspection.
bool WindowSession::ClickMenuEntry(int id) {
    const bool shown = WaitFor(
        [id](const InspectedTree& tree) {
            for (const InspectedWindow& w : tree.windows)
                if (w.title == "Menu Window" && w.visible && w.Control(id) &&
                    w.Control(id)->visible)
                    return true;
            return false;
        },
        std::chrono::seconds(5));
    return shown && Click(id, "Menu Window");
}

// Returns an empty string both when the control is missing and when its text is empty.
std::string WindowSession::TextOf(int id, const std::string& window) {
    const auto tree = Inspect();
    const InspectedWindow* w = tree ? tree->Window(window) : nullptr;
    const InspectedControl* c = w ? w->Control(id) : nullptr;
    return c ? c->text : std::string();
}

// Runs the control program through env with each session variable as NAME=VALUE, so it sees the
// same home and sockets as the driver while the test process's environment stays unchanged; other
// variables are inherited.
std::pair<int, std::string> WindowSession::Ctl(const std::vector<std::string>& args) {
    std::vector<std::string> command = {"env"};
    for (const auto& [k, v] : Environment())
        command.push_back(k + "=" + v);
    command.push_back(VEKORA_CTL_PROGRAM);
    command.insert(command.end(), args.begin(), args.end());
    return Run(command);
}

// The title is anchored as ^title$ in xdotool's name search. The result needs a zero exit and at
// least one window id printed.
bool WindowSession::XWindowShown(const std::string& title) {
    const auto [code, out] =
        Run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
    return code == 0 && !out.empty();
}

// xdotool waits 30 ms between keys.
bool WindowSession::Key(const std::string& keys) {
    return Run({"xdotool", "key", "--delay", "30", keys}).first == 0;
}

bool WindowSession::Type(const std::string& text) {
    return Run({"xdotool", "type", "--delay", "30", text}).first == 0;
}

// Returns the raw rgb bytes that import writes for the area of a visible control of the main
// window, with both origin and size multiplied by the scale. Returns empty when the control is
// missing or hidden.
std::string WindowSession::PixelsOf(int id) {
    const auto tree = Inspect();
    const InspectedWindow* w = tree ? tree->Window("Vekora Control Hub") : nullptr;
    const InspectedControl* c = w ? w->Control(id) : nullptr;
    if (!c || !c->visible)
        return {};
    const double s = tree->scale > 0 ? tree->scale : 1;
    const int x = static_cast<int>(c->screenLeft * s), y = static_cast<int>(c->screenTop * s);
    const int width = static_cast<int>((c->screenRight - c->screenLeft) * s);
    const int height = static_cast<int>((c->screenBottom - c->screenTop) * s);
    const std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "+" +
                                 std::to_string(x) + "+" + std::to_string(y);
    const char* display = std::getenv("DISPLAY");
    return Run({"import", "-display", display ? display : ":0", "-window", "root", "-crop",
                geometry, "rgb:-"})
        .second;
}

// Saves the whole screen as <session name>-<step>.png in VKUI_ARTIFACT_DIR, or in the current
// folder when that variable is unset or empty. The path is printed only when import succeeds.
void WindowSession::Screenshot(const std::string& step) {
    const char* dir = std::getenv("VKUI_ARTIFACT_DIR");
    const fs::path folder = dir && *dir ? fs::path(dir) : fs::current_path();
    const fs::path shot = folder / (name_ + "-" + step + ".png");
    if (Run({"import", "-display", DisplayName(), "-window", "root", shot.string()}).first == 0)
        std::printf("screenshot: %s\n", shot.c_str());
}

// Refuses a hidden window or an empty or inverted rectangle before capturing anything.
bool WindowSession::ScreenshotWindow(const fs::path& file, const std::string& window) {
    const auto tree = Inspect();
    const InspectedWindow* w = tree ? tree->Window(window) : nullptr;
    if (!w || !w->visible || w->screenRight <= w->screenLeft || w->screenBottom <= w->screenTop)
        return false;
    // The screen, not the window: popup menus and dialogs are windows of their own, and only
    // the screen shows them over the main window. PNG24 keeps the picture opaque.
    const double s = tree->scale > 0 ? tree->scale : 1;
    const auto px = [s](int v) { return std::to_string(static_cast<int>(v * s)); };
    const std::string geometry = px(w->screenRight - w->screenLeft) + "x" +
                                 px(w->screenBottom - w->screenTop) + "+" + px(w->screenLeft) +
                                 "+" + px(w->screenTop);
    return Run({"import", "-display", DisplayName(), "-window", "root", "-crop", geometry,
                "+repage", "-strip", "-define", "png:compression-level=9",
                "PNG24:" + file.string()})
               .first == 0;
}

// Reads only the first started program's log; if nothing was started, the file cannot be opened
// and the text is empty.
std::string WindowSession::DriverLog() const {
    std::ifstream in(mainLog_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the simulator program itself in --ctl mode on the session's socket and returns its standard
// output; the exit status is dropped.
std::string WindowSession::SimCtl(const std::vector<std::string>& command) {
    std::vector<std::string> args = {SimPath(), "--socket", simSocket_.string(), "--ctl"};
    args.insert(args.end(), command.begin(), command.end());
    return Run(args).second;
}

// Any growth of the simulator's log means the keyboard is still being talked to. Returns true once
// the size stays the same for `quiet`, checked every 50 ms, and false at the timeout. With the
// error_code overload, a missing log reads as the same constant size every time, so it counts as
// quiet.
bool WindowSession::WaitForQuietKeyboard(std::chrono::milliseconds quiet,
                                         std::chrono::milliseconds timeout) {
    const fs::path log = home_ / "sim.log";
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::error_code ec;
    auto size = fs::file_size(log, ec);
    auto since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto now = fs::file_size(log, ec);
        if (now != size) {
            size = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since >= quiet) {
            return true;
        }
    }
    return false;
}

// Anything before the first '{' of the answer is skipped before the rest is parsed; no brace or
// bad JSON gives nullopt.
std::optional<Json> WindowSession::SimState(int dev) {
    const std::string answer = SimCtl({"state", std::to_string(dev)});
    const std::size_t brace = answer.find('{');
    if (brace == std::string::npos)
        return std::nullopt;
    return Json::Parse(answer.substr(brace));
}

// Each line splits at its first '=', so a value may itself contain '='; lines without one, such as
// section headers, are skipped. The same key under two sections keeps the last value, and a
// missing file gives an empty map.
std::map<std::string, std::string> WindowSession::Settings() const {
    std::map<std::string, std::string> values;
    std::ifstream in(ConfigHome() / "Vekora Control Hub" / "settings.ini");
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

}  // namespace vekora::testing
