/*
 * Reads and writes the profile and game-mode bytes of the library's device table; fetching and
 * sending the table is left to the caller.
 */
#include "app/device/libformats/DeviceTable.h"

namespace vekora {

// Profiles 1..5 are stored zero-based. An out-of-range profile leaves the table unchanged and
// returns false.
bool SetTableProfile(DeviceTable& table, int profile) {
    if (profile < 1 || profile > 5) {
        return false;
    }
    table[kTableProfileOffset] = static_cast<std::uint8_t>(profile - 1);
    return true;
}

void SetTableGameMode(DeviceTable& table, bool windowsKeyDisabled, bool altTabDisabled,
                      bool altF4Disabled) {
    table[kTableWindowsKeyOffset] = windowsKeyDisabled ? 1 : 0;
    table[kTableAltTabOffset] = altTabDisabled ? 1 : 0;
    table[kTableAltF4Offset] = altF4Disabled ? 1 : 0;
}

std::optional<int> TableProfile(const DeviceTable& table) {
    // The byte is unsigned, so the profile is at least 1. A stored 7 gives 8, which is rejected.
    const int profile = table[kTableProfileOffset] + 1;
    if (profile < 1 || profile > 5) {
        return std::nullopt;
    }
    return profile;
}

}  // namespace vekora
