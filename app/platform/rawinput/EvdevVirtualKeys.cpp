#include "app/platform/rawinput/EvdevVirtualKeys.h"

#include <array>
#include <utility>

namespace vekora {
namespace {

// X keycodes are Linux input codes plus 8.
constexpr int kKeycodeOffset = 8;

// (Linux input code, virtual key) for every key a keyboard of ours can send.
constexpr std::pair<int, int> kKeys[] = {
    {1, 0x1B},  // Esc
    {2, 0x31},   {3, 0x32},   {4, 0x33},   {5, 0x34},   {6, 0x35},   {7, 0x36},
    {8, 0x37},   {9, 0x38},   {10, 0x39},  {11, 0x30},  // 1..9, 0
    {12, 0xBD},                                         // -
    {13, 0xBB},                                         // =
    {14, 0x08},                                         // Backspace
    {15, 0x09},                                         // Tab
    {16, 'Q'},   {17, 'W'},   {18, 'E'},   {19, 'R'},   {20, 'T'},   {21, 'Y'},
    {22, 'U'},   {23, 'I'},   {24, 'O'},   {25, 'P'},   {26, 0xDB},  // [
    {27, 0xDD},                                                      // ]
    {28, 0x0D},                                                      // Enter
    {29, 0x11},                                                      // left Ctrl
    {30, 'A'},   {31, 'S'},   {32, 'D'},   {33, 'F'},   {34, 'G'},   {35, 'H'},
    {36, 'J'},   {37, 'K'},   {38, 'L'},   {39, 0xBA},  // ;
    {40, 0xDE},                                         // '
    {41, 0xC0},                                         // `
    {42, 0x10},                                         // left Shift
    {43, 0xDC},                                         // backslash
    {44, 'Z'},   {45, 'X'},   {46, 'C'},   {47, 'V'},   {48, 'B'},   {49, 'N'},
    {50, 'M'},   {51, 0xBC},  // ,
    {52, 0xBE},               // .
    {53, 0xBF},               // /
    {54, 0x10},               // right Shift
    {55, 0x6A},               // Num *
    {56, 0x12},               // left Alt
    {57, 0x20},               // Space
    {58, 0x14},               // Caps Lock
    {59, 0x70},  {60, 0x71},  {61, 0x72},  {62, 0x73},  {63, 0x74},  {64, 0x75},
    {65, 0x76},  {66, 0x77},  {67, 0x78},  {68, 0x79},  // F1..F10
    {69, 0x90},                                         // Num Lock
    {70, 0x91},                                         // Scroll Lock
    {71, 0x67},  {72, 0x68},  {73, 0x69},               // Num 7 8 9
    {74, 0x6D},                                         // Num -
    {75, 0x64},  {76, 0x65},  {77, 0x66},               // Num 4 5 6
    {78, 0x6B},                                         // Num +
    {79, 0x61},  {80, 0x62},  {81, 0x63},               // Num 1 2 3
    {82, 0x60},                                         // Num 0
    {83, 0x6E},                                         // Num Del
    {86, 0xE2},               // the extra key beside left Shift on ISO keyboards
    {87, 0x7A},  {88, 0x7B},  // F11, F12
    {96, 0x0D},               // Num Enter
    {97, 0x11},               // right Ctrl
    {98, 0x6F},               // Num /
    {99, 0x2C},               // Print Screen
    {100, 0x12},              // right Alt (AltGr)
    {102, 0x24},              // Home
    {103, 0x26},              // Up
    {104, 0x21},              // Page Up
    {105, 0x25},              // Left
    {106, 0x27},              // Right
    {107, 0x23},              // End
    {108, 0x28},              // Down
    {109, 0x22},              // Page Down
    {110, 0x2D},              // Insert
    {111, 0x2E},              // Delete
    {113, 0xAD},              // Mute
    {114, 0xAE},              // Volume Down
    {115, 0xAF},              // Volume Up
    {119, 0x13},              // Pause
    {125, 0x5B},              // left Windows
    {126, 0x5C},              // right Windows
    {127, 0x5D},              // Application (menu)
    {163, 0xB0},              // Next Track
    {164, 0xB3},              // Play/Pause
    {165, 0xB1},              // Previous Track
    {166, 0xB2},              // Stop
    {183, 0x7C}, {184, 0x7D}, {185, 0x7E}, {186, 0x7F}, {187, 0x80}, {188, 0x81},
    {189, 0x82}, {190, 0x83}, {191, 0x84}, {192, 0x85}, {193, 0x86}, {194, 0x87},  // F13..F24
};

constexpr int kLargestCode = 194;

constexpr std::array<int, kLargestCode + 1> BuildTable() {
    std::array<int, kLargestCode + 1> table{};
    for (const auto& [code, vk] : kKeys) {
        table[code] = vk;
    }
    return table;
}

constexpr std::array<int, kLargestCode + 1> kTable = BuildTable();

}  // namespace

int VirtualKeyOfXKeycode(int keycode) {
    const int code = keycode - kKeycodeOffset;
    if (code < 0 || code > kLargestCode) {
        return 0;
    }
    return kTable[code];
}

bool NamedByLayout(int virtualKey) {
    return (virtualKey >= 0x30 && virtualKey <= 0x39) ||
           (virtualKey >= 0x41 && virtualKey <= 0x5A) ||
           (virtualKey >= 0xBA && virtualKey <= 0xC0) ||
           (virtualKey >= 0xDB && virtualKey <= 0xDF) || virtualKey == 0xE2;
}

}  // namespace vekora
