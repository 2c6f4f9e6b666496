// `vekora-ctl doctor`: explains why a keyboard is or is not usable: none plugged in,
// present but not accessible (with the udev rule to install), only the keystroke interface
// visible, the device library missing, or the simulator in use.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Commands.h"
#include "Context.h"
#include "HidrawSurvey.h"
#include "app/device/DeviceRecords.h"
#include "app/device/ModelNames.h"
#include "app/device/manager/DeviceManager.h"
#include "app/store/Folders.h"
#include "app/store/Utf8.h"

#ifndef VEKORA_SOURCE_DIR
// Without a source folder from the build, RuleFile tests the rule's relative path against the
// working folder and otherwise prints that relative path.
#define VEKORA_SOURCE_DIR ""
#endif

namespace vekora::ctl {
namespace {

namespace fs = std::filesystem;

// Both options take a value: the folders the hidraw survey reads instead of the system's.
constexpr OptionSpec kOptions[] = {{"--sysfs", true}, {"--dev", true}};

constexpr const char* kRuleName = "packaging/udev/70-vekora.rules";
constexpr const char* kLibraryName = "libTarnexio.so";

// The rule file to install: the source tree's when it is there, else its path in the project.
std::string RuleFile() {
    const fs::path source = fs::path(VEKORA_SOURCE_DIR) / kRuleName;
    // The error_code overload keeps an unreadable path from throwing; any error counts as not
    // there.
    std::error_code ec;
    return fs::exists(source, ec) ? source.string() : std::string(kRuleName);
}

// Tells whether something accepts connections on the Unix stream socket at `path`; the socket is
// closed right after the attempt either way.
bool SocketAnswers(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // Zero-initialised, so the bytes after the copied path stay zero.
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero, so a path as long as sun_path or longer is
    // refused instead of truncated.
    if (path.size() >= sizeof addr.sun_path) {
        close(fd);
        return false;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

// The known keyboards a device scan recognises, as "model 10 K98Rgb (VEKORA K98-1980)".
// Only looks: nothing is stored and no keyboard is opened through the device library.
std::vector<std::string> RecognisedKeyboards() {
    // A local manager, not the context's: no core, lock or database is set up, and it is dropped
    // on return.
    DeviceManager manager;
    for (const SupportedDevice& s : StartupSupportedDevices()) {
        manager.AddSupported(s.vendorId, s.productId, s.productName, s.interfaceTag);
    }
    manager.Scan();
    std::vector<std::string> found;
    // Recognition needs vendor id, product id and product name to match together; FindDevice gives
    // a negative index when no scanned device does.
    for (const KnownDevice& k : StartupKnownDevices()) {
        if (manager.FindDevice(k.vendorId, k.productId, k.productName) >= 0) {
            found.push_back("model " + std::to_string(ToCode(k.model)) + " " +
                            std::string(DeviceModelName(k.model)) + " (" +
                            WideToUtf8(k.productName) + ")");
        }
    }
    return found;
}

// One explained condition: `kind` is the key in the JSON findings, `text` the sentence shown.
// Besides the kinds listed, "unknown" is also used below.
struct Finding {
    std::string kind;  // "ok", "simulator", "none", "permission", "keystroke-only", "library"
    std::string text;
};

// Gathers findings from four sources in order: simulator socket, hidraw survey, the scan's
// recognition, and the device library file. It tracks `usable` (a keyboard path works) and
// `problem` (something stands in the way), which together choose the exit code. Open is never
// called, so this runs without the device lock or a core.
int Run(Context& ctx, const CommandArgs& args) {
    if (!args.positional.empty()) {
        return ctx.UsageError("doctor", "takes no arguments");
    }
    std::vector<Finding> findings;
    bool usable = false;
    bool problem = false;

    // The simulator replaces every real keyboard while VEKORA_HID_SIM is set.
    const char* sim = std::getenv("VEKORA_HID_SIM");
    // An empty VEKORA_HID_SIM counts as unset.
    const bool simulated = sim && *sim;
    if (simulated) {
        const bool answers = SocketAnswers(sim);
        // The text offers the exact start command for the same socket path when nothing answers.
        findings.push_back(
            {"simulator",
             std::string("simulator in use: VEKORA_HID_SIM=") + sim +
                 (answers ? " (vekora-kbd-sim answers; real keyboards are not looked at)"
                          : " but no vekora-kbd-sim answers on that socket; start it with "
                            "'vekora-kbd-sim --socket " +
                                std::string(sim) + " --model CODE' or unset VEKORA_HID_SIM")});
        // Under the simulator, usability is only whether its socket answers; the hidraw survey
        // below still runs and is listed, but adds no findings.
        usable = answers;
        problem = !answers;
    }

    // The defaults are the real sysfs hidraw class and /dev; tests point both elsewhere.
    const fs::path sysRoot = args.Value("--sysfs").value_or("/sys/class/hidraw");
    const fs::path devRoot = args.Value("--dev").value_or("/dev");
    const std::vector<HidrawNode> nodes = SurveyHidraw(sysRoot, devRoot);
    Json nodeList = Json::Array();
    bool config = false, configAccessible = false, keystroke = false;
    for (const HidrawNode& n : nodes) {
        char ids[16];
        std::snprintf(ids, sizeof ids, "%04x:%04x", n.vendorId, n.productId);
        nodeList.Push(Json::Object()
                          .Set("node", n.node)
                          .Set("ids", ids)
                          .Set("name", n.name)
                          .Set("interface", n.interface)
                          .Set("accessible", n.accessible));
        // A keyboard can show several nodes. config is set if any node is the configuration
        // interface and configAccessible if any such node is accessible, so one accessible
        // configuration node is enough.
        if (n.interface == kConfigurationInterface) {
            config = true;
            configAccessible = configAccessible || n.accessible;
        } else {
            keystroke = true;
        }
    }
    // The install command is built once and shown with both the permission and the keystroke-only
    // finding.
    if (!simulated) {
        const std::string rule = RuleFile();
        const std::string install = "sudo install -m 644 " + rule +
                                    " /etc/udev/rules.d/ && sudo udevadm control --reload && "
                                    "sudo udevadm trigger --subsystem-match=hidraw";
        // The branches go from most to least specific. Example: nodes for interfaces 0 and 1 with
        // interface 1 not accessible give "permission", not "keystroke-only". Only nodes of known
        // keyboards come back from the survey, so an empty list means none is plugged in. That
        // finding leaves `problem` false, which later gives exit 3 rather than 1.
        if (nodes.empty()) {
            findings.push_back({"none",
                                "no Vekora keyboard is plugged in (no hidraw node with ids "
                                "258a:010c or 0c45:8075); plug it in with its USB cable"});
        } else if (config && configAccessible) {
            findings.push_back({"ok",
                                "a Vekora keyboard's configuration interface is present "
                                "and accessible"});
            usable = true;
        } else if (config) {
            findings.push_back(
                {"permission",
                 "a Vekora keyboard is present but its configuration interface is not "
                 "accessible to this user (permission denied). Install the udev rule " +
                     rule + " and plug the keyboard in again:\n    " + install});
            problem = true;
        } else if (keystroke) {
            findings.push_back(
                {"keystroke-only",
                 "only the keyboard's keystroke interface (USB interface 0) is visible; the "
                 "configuration interface (interface 1) is missing. Plug the keyboard in "
                 "directly (not through a KVM switch or a USB hub that hides interfaces) and "
                 "check that no other driver claims it. Once it shows, access needs the udev "
                 "rule " +
                     rule + ":\n    " + install});
            problem = true;
        }
    }

    // What the scan itself makes of it.
    std::vector<std::string> recognised;
    // (Not below another sysfs folder: the scan looks at the real one.)
    const bool realTree = !args.Has("--sysfs");
    // The scan only runs where it sees the same thing the findings describe: an answering
    // simulator, or the real tree with an accessible configuration node. With --sysfs the survey
    // reads fake folders the scan never looks at, so recognition is skipped.
    if ((simulated && usable) || (!simulated && realTree && config && configAccessible)) {
        recognised = RecognisedKeyboards();
        if (recognised.empty()) {
            findings.push_back({"unknown", "the scan recognises no known keyboard among them"});
            // Nodes are there but no known model matches them, which overrides an earlier "ok".
            usable = false;
            problem = true;
        }
    }

    // The 87- and 98-key RGB keyboards are driven through the device library beside the
    // program.
    const fs::path library = ProgramFolder() / kLibraryName;
    // Looked for next to the running program. A missing library counts as a problem even when a
    // keyboard is otherwise usable, so on its own it makes the exit 1.
    std::error_code ec;
    const bool libraryPresent = fs::exists(library, ec);
    if (!libraryPresent) {
        findings.push_back({"library", "the device library " + library.string() +
                                           " is missing: the 87- and 98-key RGB keyboards "
                                           "cannot be driven (reinstall the program)"});
        problem = true;
    }

    // With --json nothing is printed line by line; everything goes into the one result object.
    if (ctx.json()) {
        Json list = Json::Array();
        for (const Finding& f : findings) {
            list.Push(Json::Object().Set("kind", f.kind).Set("text", f.text));
        }
        Json keyboards = Json::Array();
        for (const std::string& k : recognised) {
            keyboards.Push(k);
        }
        // "simulator" is null when it is not in use, and "interfaces" lists every surveyed node
        // even under the simulator.
        ctx.EmitJson(Json::Object()
                         .Set("usable", usable)
                         .Set("keyboards", std::move(keyboards))
                         .Set("simulator", simulated ? Json(sim) : Json())
                         .Set("interfaces", std::move(nodeList))
                         .Set("device_library", library.string())
                         .Set("device_library_present", libraryPresent)
                         .Set("findings", std::move(list)));
    } else {
        for (const HidrawNode& n : nodes) {
            char line[256];
            std::snprintf(line, sizeof line, "  %s  %04x:%04x interface %d  %s  \"%s\"",
                          n.node.c_str(), n.vendorId, n.productId, n.interface,
                          n.accessible ? "read-write" : "no access", n.name.c_str());
            ctx.Print(line);
        }
        // Findings print in the order they were found: simulator, then node state, then
        // recognition, then library.
        for (const Finding& f : findings) {
            ctx.Print(f.text);
        }
        for (const std::string& k : recognised) {
            ctx.Print("recognised: " + k);
        }
        ctx.Print(std::string("device library: ") + library.string() +
                  (libraryPresent ? " (present)" : " (missing)"));
    }
    // Exit: usable with no problem gives 0. Any problem, or usable combined with a problem, gives
    // 1. Neither gives kExitNoKeyboard. Example: no nodes and the library present leaves both
    // false, so the exit is 3.
    if (usable && !problem) {
        return kExitOk;
    }
    return usable || problem ? kExitFailure : kExitNoKeyboard;
}

}  // namespace

// The help text's exit codes mirror the table at the end of Run.
const Command& DoctorCommand() {
    static const Command c{
        "doctor", "explain why a keyboard is or is not usable",
        "usage: vekora-ctl doctor [--json]\n"
        "\n"
        "Looks at what the system shows of Vekora keyboards and explains: none plugged in,\n"
        "present but not accessible (with the udev rule to install and the command),\n"
        "only the keystroke interface visible, the device library missing, or the\n"
        "simulator in use (VEKORA_HID_SIM). Exit 0 when a keyboard is usable, 3 when none\n"
        "is plugged in, 1 when something stands in the way.\n"
        "--sysfs DIR and --dev DIR look below other folders than /sys/class/hidraw and\n"
        "/dev (for tests).\n",
        kOptions, Run};
    return c;
}

}  // namespace vekora::ctl
