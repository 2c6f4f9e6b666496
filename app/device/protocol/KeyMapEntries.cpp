/*
 * Turns a stored key assignment into the 4-byte key-map entry of the short or the long report
 * family. Ranged function values (shortcuts 610..620, multimedia 630..636, mouse 650..654) are
 * mapped to device bytes by subtracting the range base and indexing a table, and macros are
 * referred to by their position in the stored list rather than by id. Both families carry the same
 * information in different bytes with their own type codes; the long family puts the key code in
 * byte 3.
 */
#include "app/device/protocol/KeyMapEntries.h"

#include <algorithm>

#include "app/device/KeyCodes.h"

namespace vekora {

namespace {

// Type codes of byte 0 in short-family entries.
constexpr std::uint8_t kShortTypeMouse = 1;
constexpr std::uint8_t kShortTypeKey = 2;
constexpr std::uint8_t kShortTypeMultimedia = 3;
constexpr std::uint8_t kShortTypeDisabled = 5;
constexpr std::uint8_t kShortTypeMacro = 6;

// Type codes of byte 0 in long-family entries; plain keys and disabled slots share 0.
constexpr std::uint8_t kLongTypeKey = 0;
constexpr std::uint8_t kLongTypeMouse = 1;
constexpr std::uint8_t kLongTypeMultimedia = 2;
constexpr std::uint8_t kLongTypeMacro = 3;
constexpr std::uint8_t kLongTypeFn = 0x0D;

// Keeps only the low 8 bits, so a macro position of 256 wraps to 0.
std::uint8_t Byte(int v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}

// Play counts are stored as 1..255; anything outside is clamped to what a byte carries.
std::uint8_t PlayTimes(const MacroDefinition& m) {
    // Example: 300 becomes 255 and -3 becomes 0.
    return static_cast<std::uint8_t>(std::clamp(m.play_times, 0, 255));
}

}  // namespace

// The table index is value - 610, e.g. 612 picks {0x08, 0x07}.
std::optional<std::array<std::uint8_t, 2>> SystemShortcut(int value) {
    static constexpr std::array<std::array<std::uint8_t, 2>, 11> kPairs = {{
        {0x04, 0x3D},  // 610 Alt+F4
        {0x04, 0x2B},  // 611 Alt+Tab
        {0x08, 0x07},  // 612 Windows+D
        {0x01, 0x1D},  // 613 Ctrl+Z
        {0x01, 0x04},  // 614 Ctrl+A
        {0x01, 0x09},  // 615 Ctrl+F
        {0x01, 0x11},  // 616 Ctrl+N
        {0x01, 0x13},  // 617 Ctrl+P
        {0x01, 0x16},  // 618 Ctrl+S
        {0x08, 0x15},  // 619 Windows+R
        {0x08, 0x0F},  // 620 Windows+L
    }};
    // The range check keeps the index within the 11 table rows.
    if (value < 610 || value > 620) {
        return std::nullopt;
    }
    return kPairs[static_cast<std::size_t>(value - 610)];
}

// 630 maps to index 0 and 636 to index 6; any other value gives nothing.
std::optional<std::uint8_t> ConsumerCode(int value) {
    static constexpr std::array<std::uint8_t, 7> kCodes = {0xCD, 0xB7, 0xB6, 0xB5,
                                                           0xE9, 0xEA, 0xE2};
    if (value < 630 || value > 636) {
        return std::nullopt;
    }
    return kCodes[static_cast<std::size_t>(value - 630)];
}

std::optional<std::uint8_t> MouseButtonCode(int value) {
    static constexpr std::array<std::uint8_t, 5> kCodes = {0x01, 0x04, 0x02, 0x10, 0x08};
    if (value < 650 || value > 654) {
        return std::nullopt;
    }
    return kCodes[static_cast<std::size_t>(value - 650)];
}

// Linear search: when ids repeat the first match wins, and since the result is a list index,
// removing an earlier macro shifts every later position.
std::optional<int> MacroPosition(const std::vector<MacroDefinition>& macros, int macroId) {
    for (std::size_t i = 0; i < macros.size(); ++i) {
        if (macros[i].macro_id == macroId) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<KeyMapEntry> ShortKeyMapEntry(const KeyAssignment& a,
                                            const std::vector<MacroDefinition>& macros) {
    switch (a.macro_type) {
        case kFunctionSystem: {
            auto pair = SystemShortcut(a.macro_value);
            if (!pair) {
                // An unknown shortcut value still writes a key entry, with modifier and key zero,
                // instead of leaving the slot unwritten.
                return KeyMapEntry{kShortTypeKey, 0, 0, 0};
            }
            return KeyMapEntry{kShortTypeKey, (*pair)[0], (*pair)[1], 0};
        }
        case kFunctionMultimedia:
            // value_or(0) writes a zero consumer code for a value outside 630..636.
            return KeyMapEntry{kShortTypeMultimedia, ConsumerCode(a.macro_value).value_or(0), 0, 0};
        case kFunctionMacro: {
            auto position = MacroPosition(macros, a.macro_value);
            if (!position) {
                // A macro missing from the list writes nothing in the short family, unlike the
                // long family.
                return std::nullopt;
            }
            const auto times = PlayTimes(macros[static_cast<std::size_t>(*position)]);
            // Byte 2 is 1 only when the macro plays more than once: play_times 3 gives {6,
            // position, 1, 3}, play_times 1 gives {6, position, 0, 1}.
            return KeyMapEntry{kShortTypeMacro, Byte(*position),
                               static_cast<std::uint8_t>(times > 1 ? 1 : 0), times};
        }
        case kFunctionMouse: {
            auto button = MouseButtonCode(a.macro_value);
            if (!button) {
                return KeyMapEntry{kShortTypeMouse, 0, 0, 0};
            }
            // Byte 1 is 1 for a known button; an unknown value writes type 1 with all data zero.
            return KeyMapEntry{kShortTypeMouse, 1, *button, 0};
        }
        case kFunctionKey:
            // macro_value2 goes to byte 1 and macro_value to byte 2, each through ModifierBit and
            // cut to a byte.
            return KeyMapEntry{kShortTypeKey, Byte(ModifierBit(a.macro_value2)),
                               Byte(ModifierBit(a.macro_value)), 0};
        case kFunctionFnRole:
            return KeyMapEntry{kShortTypeKey, 0, Byte(ModifierBit(a.macro_value)), 0};
        case kFunctionDisabled:
            // A disabled key carries 3 in byte 1.
            return KeyMapEntry{kShortTypeDisabled, 3, 0, 0};
        default:
            // Any type not handled above returns nothing, so the caller leaves the slot as it is.
            return std::nullopt;
    }
}

// Modifier keys go to byte 1 through ModifierBit, Fn gets type 0x0D alone, and every other key
// code lands in byte 3 with type 0, keeping only its low byte.
KeyMapEntry LongDefaultEntry(int keyCode) {
    if (IsModifierKey(keyCode)) {
        return KeyMapEntry{0, Byte(ModifierBit(keyCode)), 0, 0};
    }
    if (keyCode == key::Fn) {
        return KeyMapEntry{kLongTypeFn, 0, 0, 0};
    }
    return KeyMapEntry{0, 0, 0, Byte(keyCode)};
}

std::optional<KeyMapEntry> LongKeyMapEntry(const KeyAssignment& a,
                                           const std::vector<MacroDefinition>& macros) {
    switch (a.macro_type) {
        case kFunctionSystem: {
            auto pair = SystemShortcut(a.macro_value);
            if (!pair) {
                return KeyMapEntry{kLongTypeKey, 0, 0, 0};
            }
            // The long family puts the shortcut key in byte 3 instead of byte 2.
            return KeyMapEntry{kLongTypeKey, (*pair)[0], 0, (*pair)[1]};
        }
        case kFunctionMultimedia:
            return KeyMapEntry{kLongTypeMultimedia, 0, 0, ConsumerCode(a.macro_value).value_or(0)};
        case kFunctionMacro: {
            auto position = MacroPosition(macros, a.macro_value);
            if (!position) {
                // A macro missing from the list still writes a macro-type entry with zero data,
                // replacing the slot's default.
                return KeyMapEntry{kLongTypeMacro, 0, 0, 0};
            }
            // Byte 1 is always 1, then the play count, then the list position: the third stored
            // macro with play_times 2 gives {3, 1, 2, 2}.
            return KeyMapEntry{kLongTypeMacro, 1,
                               PlayTimes(macros[static_cast<std::size_t>(*position)]),
                               Byte(*position)};
        }
        case kFunctionMouse:
            return KeyMapEntry{kLongTypeMouse, MouseButtonCode(a.macro_value).value_or(0), 0, 0};
        case kFunctionKey:
            return KeyMapEntry{kLongTypeKey, Byte(ModifierBit(a.macro_value2)), 0,
                               Byte(ModifierBit(a.macro_value))};
        case kFunctionFnRole:
            // The entry carries only the Fn type; macro_value is not used.
            return KeyMapEntry{kLongTypeFn, 0, 0, 0};
        case kFunctionDisabled:
            // Disabled writes an all-zero entry.
            return KeyMapEntry{0, 0, 0, 0};
        default:
            return std::nullopt;
    }
}

}  // namespace vekora
