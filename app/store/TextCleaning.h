// Names that come from outside (imported files) or go to a terminal must not carry characters
// that act instead of showing: control characters (C0, DEL, C1 such as U+009B, which a
// terminal takes for the start of an escape sequence) and the bidirectional embedding,
// override and isolate controls (U+202E turns "exe.txt" into "txt.exe" on screen).
#pragma once

#include <string>
#include <string_view>

namespace vekora {

// C0 controls, DEL and C1 controls.
constexpr bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The invisible characters that reorder text on screen: the bidirectional marks (U+200E,
// U+200F, U+061C), embeddings and overrides (U+202A..U+202E) and isolates (U+2066..U+2069).
constexpr bool IsBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// A name read from an imported file, cleaned the same way whatever the file's encoding:
// tab, line feed and carriage return become a space, every other control character and
// every bidirectional control is removed. Everything else stays as it was.
std::wstring CleanImportedName(std::wstring_view name);

// UTF-8 text made safe to print on a terminal: control characters and bidirectional
// controls are written as escapes ("\x1b", "\u202e"), a backslash as "\\"; other characters
// pass unchanged. Invalid UTF-8 bytes are written as "\xNN" too.
std::string EscapeControlCharacters(std::string_view utf8);

}  // namespace vekora
