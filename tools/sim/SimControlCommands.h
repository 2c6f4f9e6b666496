// The simulator's control commands (`ctl <command>` on its socket, or
// `vekora-kbd-sim --socket PATH --ctl COMMAND...`): one table for the help text, for checking a
// command before it is sent, and for the server's answer to a malformed one.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vekora::sim {

struct SimControlCommand {
    std::string_view name;
    std::string_view arguments;  // as the help shows them, "" for none
    std::string_view summary;    // what it does and answers; lines joined by '\n'
    int minArguments = 0;
    int maxArguments = 0;  // -1: no limit (the product string of plug-product)
};

std::span<const SimControlCommand> SimControlCommands();

// The command called `name`; nullptr for an unknown one.
const SimControlCommand* FindSimControlCommand(std::string_view name);

// "usage: NAME ARGUMENTS" of a known command.
std::string SimControlUsage(const SimControlCommand& command);

// Checks the words of a control command line (command name first). Empty when it is well
// formed, else what is wrong: an unknown command, or the usage of a known one called with the
// wrong number of arguments.
std::string CheckSimControlCommand(std::span<const std::string> words);

// The "control commands:" part of --help: every command with its arguments and summary.
std::string SimControlHelp();

}  // namespace vekora::sim
