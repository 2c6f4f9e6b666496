/*
 * Keeps one constant table of the simulator's control commands and derives from it the name
 * lookup, the argument-count check, the usage line and the help text. FindSimControlCommand
 * searches the table by exact name. CheckSimControlCommand looks up the first word and compares
 * the number of remaining words with that entry's bounds, answering with SimControlUsage on a
 * mismatch. SimControlHelp walks the same table in order, so a new entry appears in help, checks
 * and usage with no other change.
 */
#include "SimControlCommands.h"

#include <algorithm>
#include <array>

namespace vekora::sim {
namespace {

// Each entry holds the name, the argument text, the summary and the minimum and maximum argument
// counts. The entries appear in the help in this order, and a maximum of -1 lets plug-product take
// a product name of any number of words.
constexpr std::array kCommands{
    SimControlCommand{"plug", "CODE", "plug in a keyboard of model CODE; answers its DEV", 1, 1},
    SimControlCommand{"plug-product", "CODE VID PID NAME...",
                      "plug in a keyboard shaped like model CODE with\n"
                      "other ids (hex) and product string NAME (spaces\n"
                      "kept); answers its DEV",
                      4, -1},
    SimControlCommand{"unplug", "DEV", "pull keyboard DEV out", 1, 1},
    SimControlCommand{"unplug-after", "DEV N",
                      "keyboard DEV disappears after N more feature\n"
                      "reports (0: now), as if pulled out mid-transfer",
                      2, 2},
    SimControlCommand{"fault", "DEV KIND",
                      "make keyboard DEV misbehave. KIND: none;\n"
                      "ff-once, ff-always (status 0xFF, not ready);\n"
                      "error-once, error-always (error answers);\n"
                      "refuse-once, refuse-always (RGB keyboards:\n"
                      "device-library requests refused)",
                      2, 2},
    SimControlCommand{"input", "DEV HEX",
                      "queue an input report (report id first) on\n"
                      "keyboard DEV's notification interface",
                      2, 2},
    SimControlCommand{"state", "DEV",
                      "keyboard DEV's settings as one JSON object\n"
                      "(profiles, key maps, lights, macros, music frame,\n"
                      "battery; RGB: what the device library wrote)",
                      1, 1},
    SimControlCommand{"keyboard-profile", "DEV P",
                      "the user picks profile P (1..5) on keyboard DEV\n"
                      "itself; the program is told as by a real one",
                      2, 2},
    SimControlCommand{"keyboard-light", "DEV M",
                      "the user picks light mode M on keyboard DEV\n"
                      "itself (not on RGB keyboards)",
                      2, 2},
    SimControlCommand{"battery", "DEV N",
                      "the battery level keyboard DEV reports, 0..100\n"
                      "(not on RGB keyboards)",
                      2, 2},
    SimControlCommand{"list", "", "\"ok COUNT\", then \"DEV MODEL VID PID NAME\" for each", 0, 0},
    SimControlCommand{"quit", "", "stop the simulator", 0, 0},
};

}  // namespace

std::span<const SimControlCommand> SimControlCommands() {
    return kCommands;
}

// Linear search; the pointer refers into the static table, so it stays valid for the whole
// program, and with duplicate names the first entry wins.
const SimControlCommand* FindSimControlCommand(std::string_view name) {
    for (const SimControlCommand& command : kCommands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

std::string SimControlUsage(const SimControlCommand& command) {
    std::string usage = "usage: " + std::string(command.name);
    if (!command.arguments.empty()) {
        usage += " " + std::string(command.arguments);
    }
    return usage;
}

std::string CheckSimControlCommand(std::span<const std::string> words) {
    if (words.empty()) {
        return "missing control command";
    }
    const SimControlCommand* command = FindSimControlCommand(words[0]);
    if (command == nullptr) {
        return "unknown control command '" + words[0] + "' (vekora-kbd-sim --help lists them)";
    }
    // Example: the words {"unplug-after", "0", "3"} give 2 arguments, which fits the entry's 2..2.
    const auto arguments = static_cast<int>(words.size()) - 1;
    // A negative maximum skips the upper check, so plug-product with four or more arguments
    // passes, while three gives "usage: plug-product CODE VID PID NAME...".
    if (arguments < command->minArguments ||
        (command->maxArguments >= 0 && arguments > command->maxArguments)) {
        return SimControlUsage(*command);
    }
    // An empty string is the well-formed answer that callers test for.
    return {};
}

std::string SimControlHelp() {
    // Summaries start at this column. A head of up to 28 characters is padded to it, and a longer
    // one ends its line.
    constexpr std::size_t kColumn = 30;
    std::string help =
        "control commands (DEV: a keyboard's index, 0 up in plug order, never reused):\n";
    // Example: "  plug CODE" is 11 characters and gets 19 spaces; "  plug-product CODE VID PID
    // NAME..." is 35, and 35 + 2 > 30, so its summary starts on the next line after 30 spaces.
    for (const SimControlCommand& command : kCommands) {
        std::string head = "  " + std::string(command.name);
        if (!command.arguments.empty()) {
            head += " " + std::string(command.arguments);
        }
        // A long head puts its summary on the next line.
        help += head.size() + 2 > kColumn ? head + "\n" + std::string(kColumn, ' ')
                                          : head + std::string(kColumn - head.size(), ' ');
        // Continuation lines of the summary line up under its first line.
        for (char c : command.summary) {
            // The summary is copied character by character, so each embedded newline can be
            // followed by the indent.
            help += c;
            if (c == '\n') {
                help += std::string(kColumn, ' ');
            }
        }
        // The stored summaries do not end in '\n', so the line break of each command is added
        // here.
        help += '\n';
    }
    return help;
}

}  // namespace vekora::sim
