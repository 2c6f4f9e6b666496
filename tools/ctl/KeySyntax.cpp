/*
 * Turns command-line text into key codes, key functions, macro steps, colours and language ids,
 * and turns codes back into names for output. Name matching goes through Normalised, so case,
 * spaces, '-' and '_' do not matter. Keys are tried first against the current model's layout
 * labels, then against an alias table and the virtual-key name table, and a virtual key found
 * there is mapped to a key code. System, media and mouse commands share one name table and are
 * told apart by asking the command lookups which group a code falls in. The parsers that take an
 * error string fill it with a message naming the accepted forms whenever they return empty.
 */
#include "KeySyntax.h"

#include <array>
#include <cctype>
#include <cwctype>
#include <map>

#include "CommandLine.h"
#include "app/device/KeyLabels.h"
#include "app/device/KeyboardLayouts.h"
#include "app/device/VirtualKeys.h"
#include "app/device/hid/HexDigit.h"
#include "app/features/keys/KeyAssignments.h"
#include "app/features/keys/KeyCommands.h"
#include "app/features/keys/VirtualKeyNames.h"
#include "app/features/macros/MacroEventText.h"
#include "app/features/macros/RawInputEvent.h"
#include "app/store/LanguageIds.h"
#include "app/store/Utf8.h"

namespace vekora::ctl {
namespace {

// Lower case without spaces, '-' and '_': "Page Up", "page-up" and "PAGEUP" are one name.
// A name made only of such characters ("-", "_") is kept as it is.
std::wstring Normalised(std::wstring_view text) {
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L' ' || c == L'-' || c == L'_') {
            continue;
        }
        out += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    if (out.empty()) {
        out = text;
    }
    return out;
}

// The UTF-8 overload converts first, so command-line text and the wide table names are compared in
// one form.
std::wstring Normalised(std::string_view text) {
    return Normalised(std::wstring_view(Utf8ToWide(text)));
}

// Byte-wise ASCII lower case for keyword checks. Unlike Normalised it keeps spaces and
// punctuation, so "zh-cn" and "zh_cn" stay distinct.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Names must already be in normalised form, because they are compared directly with Normalised
// input.
struct Alias {
    std::wstring_view name;
    int virtualKey;
};

// Names people type that the key-name table spells differently. The generic modifier names
// ("shift", "ctrl", "alt") stand for the left-hand keys.
constexpr std::array<Alias, 50> kAliases = {{
    {L"+", 0xBB},
    {L"plus", 0xBB},
    {L"escape", 0x1B},
    {L"return", 0x0D},
    {L"win", 0x5B},
    {L"lwin", 0x5B},
    {L"rwin", 0x5C},
    {L"del", 0x2E},
    {L"ins", 0x2D},
    {L"pgup", 0x21},
    {L"pgdn", 0x22},
    {L"pagedn", 0x22},
    {L"caps", 0x14},
    {L"prtsc", 0x2C},
    {L"printscr", 0x2C},
    {L"backspace", 0x08},
    {L"grave", 0xC0},
    {L"backslash", 0xDC},
    {L"menu", 0x5D},
    {L"app", 0x5D},
    {L"shift", 0xA0},
    {L"lshift", 0xA0},
    {L"leftshift", 0xA0},
    {L"rightshift", 0xA1},
    {L"ctrl", 0xA2},
    {L"control", 0xA2},
    {L"lctrl", 0xA2},
    {L"leftctrl", 0xA2},
    {L"leftcontrol", 0xA2},
    {L"rightctrl", 0xA3},
    {L"rightcontrol", 0xA3},
    {L"alt", 0xA4},
    {L"lalt", 0xA4},
    {L"leftalt", 0xA4},
    {L"rightalt", 0xA5},
    {L"altgr", 0xA5},
    {L"super", 0x5B},
    {L"lsuper", 0x5B},
    {L"leftsuper", 0x5B},
    {L"rsuper", 0x5C},
    {L"rightsuper", 0x5C},
    {L"meta", 0x5B},
    {L"cmd", 0x5B},
    {L"windows", 0x5B},
    {L"leftwin", 0x5B},
    {L"leftwindows", 0x5B},
    {L"rightwin", 0x5C},
    {L"rightwindows", 0x5C},
    {L"rwindows", 0x5C},
    {L"lwindows", 0x5B},
}};

// The eight modifiers, by key code from 224 (left Ctrl) to 231 (right Windows).
constexpr std::array<std::string_view, 8> kModifierNames = {
    "Left Ctrl",  "Left Shift",  "Left Alt",  "Left Windows",
    "Right Ctrl", "Right Shift", "Right Alt", "Right Windows",
};

// Accepts the codes the alias table gives for shift, ctrl, alt and the Windows keys (0xA0..0xA5,
// 0x5B, 0x5C), plus 0x10..0x12.
bool IsModifierVirtualKey(int vk) {
    return vk == 0x10 || vk == 0x11 || vk == 0x12 || vk == 0x5B || vk == 0x5C ||
           (vk >= 0xA0 && vk <= 0xA5);
}

struct CommandNameEntry {
    int code;
    std::string_view name;
};

// One name table for all three command groups. A code's group is not stored here; it is asked of
// the command lookups through InGroup.
constexpr std::array<CommandNameEntry, 23> kCommandNames = {{
    {610, "close-window"}, {611, "toggle-window"}, {612, "show-desktop"}, {613, "undo"},
    {614, "select-all"},   {615, "find"},          {616, "new"},          {617, "print"},
    {618, "save"},         {619, "run"},           {620, "lock-pc"},      {630, "play-pause"},
    {631, "stop"},         {632, "previous"},      {633, "next"},         {634, "volume-up"},
    {635, "volume-down"},  {636, "mute"},          {650, "left-button"},  {651, "middle-button"},
    {652, "right-button"}, {653, "forward"},       {654, "backward"},
}};

enum class CommandGroup { System, Media, Mouse };

// A code belongs to a group when that group's lookup finds it. An out-of-range enum value gives
// false.
bool InGroup(int code, CommandGroup group) {
    switch (group) {
        case CommandGroup::System:
            return FindSystemCommand(code) != nullptr;
        case CommandGroup::Media:
            return FindMultimediaCommand(code) != nullptr;
        case CommandGroup::Mouse:
            return FindMouseButton(code) != nullptr;
    }
    return false;
}

// A number in 600..700 is accepted only if it is in the group. A valid code of another group gives
// nullopt at once, without trying the names.
std::optional<int> ParseCommandCode(std::string_view text, CommandGroup group) {
    if (const auto code = ParseIntArg(text, 600, 700)) {
        return InGroup(*code, group) ? code : std::nullopt;
    }
    const std::wstring wanted = Normalised(text);
    for (const CommandNameEntry& e : kCommandNames) {
        if (Normalised(e.name) == wanted && InGroup(e.code, group)) {
            return e.code;
        }
    }
    // The short mouse names macros use ("left", "right", ...) name the buttons too.
    if (group == CommandGroup::Mouse) {
        for (const CommandNameEntry& e : kCommandNames) {
            // Example: mouse:left normalises to "left", and "leftbutton" equals left-button
            // normalised, so it gives 650 if that code is in the mouse group.
            if (InGroup(e.code, group) && Normalised(e.name) == wanted + L"button") {
                return e.code;
            }
        }
    }
    return std::nullopt;
}

// Produces a comma-separated "name (code)" list of the group's entries in table order, used in
// both help and error messages.
std::string GroupNames(CommandGroup group) {
    std::string out;
    for (const CommandNameEntry& e : kCommandNames) {
        if (InGroup(e.code, group)) {
            out += out.empty() ? "" : ", ";
            out += std::string(e.name) + " (" + std::to_string(e.code) + ")";
        }
    }
    return out;
}

}  // namespace

// Empty text is rejected up front. Aliases win over the name table. After that, the first virtual
// key from 1 to 255 whose name normalises to the input is returned, so when two codes share a name
// the lower code is taken.
std::optional<int> ParseVirtualKey(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::wstring wanted = Normalised(text);
    for (const Alias& a : kAliases) {
        if (a.name == wanted) {
            return a.virtualKey;
        }
    }
    for (int vk = 1; vk < 256; ++vk) {
        const std::wstring_view name = VirtualKeyName(vk);
        if (!name.empty() && Normalised(name) == wanted) {
            return vk;
        }
    }
    return std::nullopt;
}

// Lookup order is code:N, then the model's layout labels, then virtual-key names mapped to a key
// code. The first hit wins, so a layout label shadows a key name spelled the same.
std::optional<int> ParseKey(DeviceModel model, std::string_view text, std::string& error) {
    if (text.substr(0, 5) == "code:") {
        // code:N accepts 1..255 without checking that the model has such a key.
        if (const auto code = ParseIntArg(text.substr(5), 1, 255)) {
            return code;
        }
        error = "bad key code '" + std::string(text.substr(5)) + "' (expected 1..255)";
        return std::nullopt;
    }
    const std::wstring wanted = Normalised(text);
    // A model with no layout gives null here, and then only key names are tried.
    if (const KeyboardLayout* layout = LayoutOf(model)) {
        for (const LayoutKey& key : layout->keys) {
            if (Normalised(key.label) == wanted) {
                return key.code;
            }
        }
    }
    if (const auto vk = ParseVirtualKey(text)) {
        // A virtual key with no device key code falls through to the error.
        if (const auto code = FindKeyCodeOfVirtualKey(*vk)) {
            return code;
        }
    }
    error = "unknown key '" + std::string(text) +
            "' (use a label of the keyboard view, a key name such as \"Num 7\", or code:N)";
    return std::nullopt;
}

// Reverses ParseKey for output. Codes 224..231 get fixed modifier names first, then the layout
// label, then the generic label, else "code:N". Example: 225 gives "Left Shift".
std::string KeyName(DeviceModel model, int keyCode) {
    if (keyCode >= 224 && keyCode <= 231) {
        return std::string(kModifierNames[static_cast<size_t>(keyCode - 224)]);
    }
    if (const KeyboardLayout* layout = LayoutOf(model)) {
        for (const LayoutKey& key : layout->keys) {
            if (key.code == keyCode) {
                return WideToUtf8(key.label);
            }
        }
    }
    const std::wstring_view label = KeyLabelOf(keyCode);
    return label.empty() ? "code:" + std::to_string(keyCode) : WideToUtf8(label);
}

// Returns an empty view for a code not in the table.
std::string_view CommandName(int code) {
    for (const CommandNameEntry& e : kCommandNames) {
        if (e.code == code) {
            return e.name;
        }
    }
    return {};
}

std::string CommandNamesHelp() {
    return "system: " + GroupNames(CommandGroup::System) +
           "\nmedia: " + GroupNames(CommandGroup::Media) +
           "\nmouse: " + GroupNames(CommandGroup::Mouse);
}

std::optional<ParsedFunction> ParseFunction(std::string_view text, std::string& error) {
    // Keywords are compared on this lower-cased copy, while values are cut from the original text.
    const std::string lower = Lower(text);
    ParsedFunction result;
    if (lower == "default") {
        result.assignment = MakeDefaultAssignment();
        return result;
    }
    if (lower == "fn") {
        result.assignment = MakeFnAssignment();
        return result;
    }
    if (lower == "disable") {
        result.assignment = MakeDisabledAssignment();
        return result;
    }
    // The colon is found in text but also used to cut lower; this works because Lower keeps every
    // byte in place.
    const size_t colon = text.find(':');
    const std::string kind = colon == std::string_view::npos ? lower : lower.substr(0, colon);
    // Without a colon value is empty. Every kind below needs a colon, so a bare unknown word falls
    // through to the general error.
    const std::string_view value = colon == std::string_view::npos ? "" : text.substr(colon + 1);
    // Shared by system:, media: and mouse:, which differ only in the group the code or name must
    // belong to.
    const auto command = [&](CommandGroup group) -> std::optional<ParsedFunction> {
        const auto code = ParseCommandCode(value, group);
        if (!code) {
            error = "unknown function '" + std::string(text) + "' (" + kind + ": takes one of " +
                    GroupNames(group) + ")";
            return std::nullopt;
        }
        result.assignment = MakeCommandAssignment(*code);
        return result;
    };
    if (colon != std::string_view::npos) {
        if (kind == "system")
            return command(CommandGroup::System);
        if (kind == "media")
            return command(CommandGroup::Media);
        if (kind == "mouse")
            return command(CommandGroup::Mouse);
        if (kind == "macro") {
            // The id is only range-checked here (1..2^30); RunKey looks up whether the macro
            // exists.
            if (const auto id = ParseIntArg(value, 1, 1 << 30)) {
                result.macroId = *id;
                return result;
            }
            error = "bad macro id '" + std::string(value) + "'";
            return std::nullopt;
        }
        if (kind == "key") {
            // [MOD+]KEY. A key function holds one key and at most one modifier; a trailing
            // '+' after another '+' is the plus key itself ("key:ctrl++").
            std::string_view main = value;
            std::string_view mods;
            // Example: "ctrl++" gives mods "ctrl" and main "+"; "++" alone gives empty mods and
            // the plus key.
            if (main.size() >= 2 && main.substr(main.size() - 2) == "++") {
                mods = main.substr(0, main.size() - 2);
                main = "+";
            } else if (const size_t plus = main.find('+');
                       plus != std::string_view::npos && plus > 0 && plus + 1 < main.size()) {
                // The split happens only when the first '+' has text on both sides, so "ctrl+" is
                // left whole as a key name and fails as an unknown key.
                mods = main.substr(0, plus);
                main = main.substr(plus + 1);
                // "ctrl+alt+del": a second modifier before the key.
                const size_t next = main.find('+');
                // If the rest starts with another modifier, mods becomes the whole value. Its '+'
                // then triggers the one-modifier error, so "ctrl+alt+del" fails there instead of
                // as an unknown key "alt+del".
                if (next != std::string_view::npos && next > 0 && next + 1 < main.size()) {
                    const auto second = ParseVirtualKey(main.substr(0, next));
                    if (second && IsModifierVirtualKey(*second)) {
                        mods = value;
                    }
                }
            }
            std::optional<int> modifier;
            if (!mods.empty()) {
                if (mods.find('+') != std::string_view::npos) {
                    error = "one modifier at most in '" + std::string(text) +
                            "': a key function holds one key and one modifier";
                    return std::nullopt;
                }
                // A modifier must both parse and pass IsModifierVirtualKey, so key:a+b fails as an
                // unknown modifier.
                const auto mod = ParseVirtualKey(mods);
                if (!mod || !IsModifierVirtualKey(*mod)) {
                    error = "unknown modifier '" + std::string(mods) +
                            "' (ctrl, shift, alt, win, rctrl, rshift, ralt, rwin)";
                    return std::nullopt;
                }
                modifier = mod;
            }
            const auto vk = ParseVirtualKey(main);
            // The key must have a device key code after SidedVirtualKey, yet the unsided vk is
            // what gets stored.
            if (!vk || !FindKeyCodeOfVirtualKey(SidedVirtualKey(*vk))) {
                error = "unknown key '" + std::string(main) + "' in '" + std::string(text) + "'";
                return std::nullopt;
            }
            // Having no modifier is passed as 0.
            result.assignment = MakeKeyAssignment(*vk, modifier.value_or(0));
            return result;
        }
    }
    error = "unknown function '" + std::string(text) +
            "' (default, fn, disable, system:NAME, media:NAME, mouse:NAME, key:[MOD+]KEY, "
            "macro:ID)";
    return std::nullopt;
}

// Key and mouse steps take their stored value and description from ReadKeyboardEvent and
// ReadMouseEvent; a delay stores its milliseconds.
std::optional<MacroEvent> ParseMacroEvent(std::string_view text, std::string& error) {
    const size_t colon = text.find(':');
    // With no colon, substr(0, npos) takes the whole text as kind, and the colon checks below then
    // reject it.
    const std::string kind = Lower(text.substr(0, colon));
    const std::string_view value = colon == std::string_view::npos ? "" : text.substr(colon + 1);
    MacroEvent event;
    if (colon != std::string_view::npos && (kind == "down" || kind == "up")) {
        const auto vk = ParseVirtualKey(value);
        if (!vk) {
            error = "unknown key '" + std::string(value) + "' in macro step '" + std::string(text) +
                    "'";
            return std::nullopt;
        }
        const RawInputEvent raw =
            ReadKeyboardEvent(*vk, kind == "down" ? key_messages::kKeyDown : key_messages::kKeyUp);
        event.type =
            static_cast<int>(kind == "down" ? MacroEventType::KeyDown : MacroEventType::KeyUp);
        event.value = raw.code;
        event.desc = raw.name;
        return event;
    }
    if (colon != std::string_view::npos && (kind == "mdown" || kind == "mup")) {
        const bool down = kind == "mdown";
        const std::string button = Lower(value);
        uint16_t flags = 0;
        // A flags value still at 0 means no button name matched, which is the error case below.
        if (button == "left")
            flags = down ? mouse_flags::kLeftDown : mouse_flags::kLeftUp;
        if (button == "middle")
            flags = down ? mouse_flags::kMiddleDown : mouse_flags::kMiddleUp;
        if (button == "right")
            flags = down ? mouse_flags::kRightDown : mouse_flags::kRightUp;
        if (!flags) {
            error = "unknown mouse button '" + std::string(value) + "' (left, middle, right)";
            return std::nullopt;
        }
        const RawInputEvent raw = ReadMouseEvent(flags);
        event.type = static_cast<int>(down ? MacroEventType::MouseDown : MacroEventType::MouseUp);
        event.value = raw.code;
        event.desc = raw.name;
        return event;
    }
    if (colon != std::string_view::npos && kind == "delay") {
        // The delay range is 0..kMaxRecordedDelayMs inclusive, and desc is the number as text,
        // e.g. "250".
        const auto ms = ParseIntArg(value, 0, kMaxRecordedDelayMs);
        if (!ms) {
            error = "bad delay '" + std::string(value) + "' (0.." +
                    std::to_string(kMaxRecordedDelayMs) + " ms)";
            return std::nullopt;
        }
        event.type = static_cast<int>(MacroEventType::Delay);
        event.value = *ms;
        event.desc = std::to_wstring(*ms);
        return event;
    }
    error = "bad macro step '" + std::string(text) +
            "' (down:KEY, up:KEY, mdown:BUTTON, mup:BUTTON, delay:MS)";
    return std::nullopt;
}

// Succeeds when every pressed key or button is released by the end. A release with no press is
// ignored, and a second press of a held key keeps the first, because emplace does not overwrite.
bool CheckMacroSteps(const std::vector<MacroEvent>& events, std::string& error) {
    // What is held down after each step: keys by virtual key, mouse buttons by name (a side
    // button's press and release carry different values but one name).
    std::map<std::wstring, const MacroEvent*> pressed;
    for (const MacroEvent& e : events) {
        const auto type = static_cast<MacroEventType>(e.type);
        const bool mouse = type == MacroEventType::MouseDown || type == MacroEventType::MouseUp;
        // The "mouse " prefix keeps a button's name from ever equalling a key's numeric value
        // string.
        const std::wstring key = mouse ? L"mouse " + e.desc : std::to_wstring(e.value);
        if (type == MacroEventType::KeyDown || type == MacroEventType::MouseDown) {
            pressed.emplace(key, &e);
        } else if (type == MacroEventType::KeyUp || type == MacroEventType::MouseUp) {
            pressed.erase(key);
        }
    }
    if (pressed.empty()) {
        return true;
    }
    // When several are stuck, the one reported comes first in the map's string order, not the
    // first one pressed.
    const MacroEvent& stuck = *pressed.begin()->second;
    const bool mouse = static_cast<MacroEventType>(stuck.type) == MacroEventType::MouseDown;
    error = std::string(mouse ? "mdown:" : "down:") + WideToUtf8(stuck.desc) +
            " is never released: add its " + (mouse ? "mup:" : "up:") + " step, or the " +
            (mouse ? "button" : "key") + " stays pressed on the keyboard after the macro";
    return false;
}

namespace {

struct NamedColour {
    std::string_view name;
    std::uint32_t rgb;  // 0xRRGGBB as typed
};

constexpr std::array<NamedColour, 11> kColourNames = {{
    {"red", 0xFF0000},
    {"green", 0x00FF00},
    {"blue", 0x0000FF},
    {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00},
    {"cyan", 0x00FFFF},
    {"magenta", 0xFF00FF},
    {"purple", 0x800080},
    {"orange", 0xFF8000},
    {"pink", 0xFF80C0},
    {"black", 0x000000},
}};

// Example: 0xFF8000 (orange) is stored as 0x000080FF.
std::uint32_t StoredColour(std::uint32_t rgb) {
    // 0xRRGGBB as typed, 0x00BBGGRR as stored.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

}  // namespace

// Accepts none or off, a colour name, or RRGGBB or RGB hex with or without '#', in any case;
// anything else gives nullopt.
std::optional<std::uint32_t> ParseColour(std::string_view text) {
    const std::string lower = Lower(text);
    // none and off give 0, the same stored value as black.
    if (lower == "none" || lower == "off") {
        return 0u;
    }
    for (const NamedColour& c : kColourNames) {
        if (c.name == lower) {
            return StoredColour(c.rgb);
        }
    }
    std::string_view hex = lower;
    if (!hex.empty() && hex[0] == '#') {
        hex.remove_prefix(1);
    }
    if (hex.size() != 6 && hex.size() != 3) {
        return std::nullopt;
    }
    std::uint32_t rgb = 0;
    for (char c : hex) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        // #RGB doubles each digit: #F80 is #FF8800.
        rgb = hex.size() == 3 ? rgb * 256 + static_cast<std::uint32_t>(digit) * 17
                              : rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    // Example: "#f80" builds 0xFF8800 in the loop and is stored as 0x0088FF.
    return StoredColour(rgb);
}

// Gives the names in table order for help text; none and off are not listed.
std::string ColourNamesHelp() {
    std::string out;
    for (const NamedColour& c : kColourNames) {
        out += out.empty() ? "" : ", ";
        out += c.name;
    }
    return out;
}

// The text is lower-cased, so case does not matter. The '-' and '_' spellings are both listed
// because Lower keeps them.
std::optional<int> ParseLanguage(std::string_view text) {
    const std::string lower = Lower(text);
    if (lower == "2052" || lower == "zh" || lower == "zh_cn" || lower == "zh-cn" ||
        lower == "chinese") {
        return kLanguageChinese;
    }
    if (lower == "1033" || lower == "en" || lower == "en_us" || lower == "en-us" ||
        lower == "english") {
        return kLanguageEnglish;
    }
    return std::nullopt;
}

}  // namespace vekora::ctl
