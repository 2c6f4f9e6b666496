// The command line's names for keys, key functions and macro steps:
//   KEY       a key label as the keyboard view shows it ("A", "Esc", "F1", "Space", "Caps"),
//             a key name as key capture and macros show it ("Num 7", "RShift", "Page Up"),
//             or code:N (the key code itself);
//   FUNCTION  default | fn | disable | system:N|NAME | media:N|NAME | mouse:N|NAME |
//             key:[MOD+]KEY | macro:ID
//   EVENT     down:KEY | up:KEY | mdown:left|middle|right | mup:... | delay:MS
//   COLOUR    #RRGGBB | RRGGBB | #RGB | a colour name (red, green, ...) | none | off
//   LANGUAGE  2052 | zh | 1033 | en
// Names are matched without regard to case, spaces, '-' and '_'. The sided modifiers have
// the names people type: "left shift", "rshift", "right ctrl", "altgr", "super", "win", ...
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/device/DeviceModel.h"
#include "app/device/Records.h"

namespace vekora::ctl {

// The key code of KEY on the model's keyboard view (a label shown on two keys means the
// first, left or upper one). Keys given by name or code:N need not be on the view.
std::optional<int> ParseKey(DeviceModel model, std::string_view text, std::string& error);

// The Windows virtual-key code of a key name ("z", "F5", "Enter", "Num 7", "RShift", ...).
std::optional<int> ParseVirtualKey(std::string_view text);

// A key's name in the tool's output: the keyboard view's label, except that the eight
// modifiers, whose view labels are the same on both sides ("Shift"), say which side they are
// ("Left Shift", "Right Shift"); "code:N" for a code without any name.
std::string KeyName(DeviceModel model, int keyCode);

// The command-line name of a system, multimedia or mouse command code ("close-window",
// "play-pause", "right-button"); empty for other codes.
std::string_view CommandName(int code);

// What FUNCTION asks for: an assignment ready to apply, or a macro to attach by id.
struct ParsedFunction {
    std::optional<KeyAssignment> assignment;
    std::optional<int> macroId;
};
std::optional<ParsedFunction> ParseFunction(std::string_view text, std::string& error);

// One macro step from EVENT.
std::optional<MacroEvent> ParseMacroEvent(std::string_view text, std::string& error);

// Checks a macro's steps: a key or button pressed must be released later in the macro, or it
// would stay pressed on the keyboard once the macro has played. False with `error` naming the
// first step that is never released.
bool CheckMacroSteps(const std::vector<MacroEvent>& events, std::string& error);

// A 0x00BBGGRR colour from COLOUR (typed as #RRGGBB: red first).
std::optional<std::uint32_t> ParseColour(std::string_view text);
// The names ParseColour knows, for help and error texts.
std::string ColourNamesHelp();

// 2052 (Chinese) or 1033 (English) from LANGUAGE.
std::optional<int> ParseLanguage(std::string_view text);

// The names accepted by system:, media: and mouse:, for help and error texts.
std::string CommandNamesHelp();

}  // namespace vekora::ctl
