/*
 * Builds and patches the 520-byte long-family reports. Reads are fresh zeroed reports with a
 * single-transfer header; for key-map and light-block writes, the Apply helpers change their own
 * data bytes in a block the keyboard returned and the Prepare helpers rewrite its header into the
 * write command, leaving the other bytes as read. On/off maps, music frames, profile selection and
 * reset are built from zero.
 */
#include "app/device/protocol/LongReports.h"

#include <algorithm>

#include "app/device/SlotTables.h"
#include "app/device/protocol/KeyMapEntries.h"

namespace vekora {

namespace {

// Slot n covers report bytes 8 + 4n through 11 + 4n, so slot 125 ends at byte 511.
void PutEntry(LongReport& report, int slot, const KeyMapEntry& entry) {
    std::copy(entry.begin(), entry.end(), report.begin() + kLongDataOffset + slot * 4);
}

}  // namespace

// The byte count goes low byte first: 504 gives 0xF8 then 0x01.
void SetLongHeader(LongReport& report, LongCommand command, std::uint8_t subIndex,
                   std::uint8_t chunkCount, int byteCount) {
    report[kLongIdOffset] = kLongReportId;
    report[kLongCommandOffset] = static_cast<std::uint8_t>(command);
    report[kLongSubIndexOffset] = subIndex;
    report[kLongChunkCountOffset] = chunkCount;
    report[kLongByteCountOffset] = LowByte(byteCount);
    report[kLongByteCountOffset + 1] = HighByte(byteCount);
}

LongReport BuildLongReport(LongCommand command, std::uint8_t subIndex, std::uint8_t chunkCount,
                           std::uint8_t chunkIndex, int byteCount) {
    LongReport r{};
    SetLongHeader(r, command, subIndex, chunkCount, byteCount);
    r[kLongChunkIndexOffset] = chunkIndex;
    return r;
}

LongReport BuildReadKeyMap() {
    return BuildLongReport(LongCommand::ReadKeyMap, 0, 1, 0, kLongKeyMapBytes);
}

LongReport BuildReadLightBlock() {
    return BuildLongReport(LongCommand::ReadLightBlock, kLightBlockSubIndex, 1, 0,
                           kLongLightBlockBytes);
}

LongReport BuildReadOnOffMap() {
    return BuildLongReport(LongCommand::ReadOnOffMap, kLightBlockSubIndex, 1, 0, kLongOnOffBytes);
}

// Only the report id and command byte are compared; sub-index and byte count of the answer are not
// checked.
bool IsLongAnswerTo(const LongReport& answer, LongCommand readCommand) {
    return answer[kLongIdOffset] == kLongReportId &&
           answer[kLongCommandOffset] == static_cast<std::uint8_t>(readCommand);
}

DeviceModel LongDefaultTableModel(DeviceModel model) {
    return model == DeviceModel::K87SingleLight ? DeviceModel::K87SingleLight
                                                : DeviceModel::K61SingleLight;
}

void ApplyLongDefaultSlots(LongReport& report, DeviceModel model) {
    const DeviceModel table = LongDefaultTableModel(model);
    for (int slot = 0; slot < kLongDefaultedSlots; ++slot) {
        const int code = DefaultKeyOfSlot(table, slot);
        // A zero in the default table writes an all-zero entry instead of going through
        // LongDefaultEntry.
        PutEntry(report, slot, code == 0 ? KeyMapEntry{} : LongDefaultEntry(code));
    }
}

void ApplyLongAssignments(LongReport& report, DeviceModel model,
                          const std::vector<KeyAssignment>& assignments,
                          const std::vector<MacroDefinition>& macros) {
    // Assignments are written in list order, so when two fall on the same slot the later one wins.
    for (const auto& a : assignments) {
        auto slot = PlacedSlotOfKey(model, a.key_code);
        if (!slot) {
            continue;
        }
        if (auto entry = LongKeyMapEntry(a, macros)) {
            PutEntry(report, *slot, *entry);
        }
    }
}

void PrepareLongKeyMapWrite(LongReport& report) {
    SetLongHeader(report, LongCommand::WriteKeyMap, 0, 1, kLongKeyMapBytes);
}

// Choosing a preset mode clears the custom flag that ApplyLongCustomLight sets.
void ApplyLongLightMode(LongReport& block, int lightMode) {
    block[kLightModeOffset] = static_cast<std::uint8_t>(lightMode & 0xFF);
    block[kLightCustomFlagOffset] = 0;
}

// User slot 2 gives selector 0x22; the mode byte is left as it is.
void ApplyLongCustomLight(LongReport& block, int slot) {
    block[kLightCustomFlagOffset] = 1;
    block[kLightCustomSelectorOffset] = static_cast<std::uint8_t>(kCustomSelectorBase + slot);
}

void ApplyLongGameMode(LongReport& block, GameModeSwitches switches) {
    block[kLightGameModeOffset] = switches.Bits();
}

void PrepareLongLightBlockWrite(LongReport& block) {
    SetLongHeader(block, LongCommand::WriteLightBlock, kLightBlockSubIndex, 1,
                  kLongLightBlockBytes);
}

int ProfileFromLightBlock(const LongReport& block) {
    const int p = block[kLightProfileOffset];
    // A stored 0 means profile 5, the inverse of BuildSelectProfile.
    return p == 0 ? 5 : p;
}

int LightModeFromLightBlock(const LongReport& block) {
    return block[kLightModeOffset];
}

// Each colour sets its own slot whether lit or black, so for a key listed twice the last entry
// decides.
OnOffMap BuildOnOffMapFromColours(DeviceModel model, const std::vector<KeyColour>& colours) {
    OnOffMap map{};
    for (const auto& c : colours) {
        if (auto slot = PlacedSlotOfKey(model, c.key_code)) {
            map[static_cast<std::size_t>(*slot)] =
                IsLit(static_cast<std::uint32_t>(c.key_rgb)) ? kOnOffLit : 0;
        }
    }
    return map;
}

// Black keys are never written here, so a key listed twice stays lit if any of its entries is lit.
OnOffMap BuildOnOffMapFromView(DeviceModel model, std::span<const KeyLight> keys) {
    OnOffMap map{};
    for (const auto& k : keys) {
        if (auto slot = PlacedSlotOfKey(model, k.keyCode); slot && IsLit(k.colour)) {
            map[static_cast<std::size_t>(*slot)] = kOnOffLit;
        }
    }
    return map;
}

LongReport BuildOnOffWrite(int slot, const OnOffMap& map) {
    // The on/off slot travels in the sub-index byte.
    LongReport r = BuildLongReport(LongCommand::WriteOnOffMap, static_cast<std::uint8_t>(slot), 1,
                                   0, kLongOnOffBytes);
    std::copy(map.begin(), map.end(), r.begin() + kLongDataOffset);
    return r;
}

LongReport BuildLongMusicFrame(const OnOffMap& map) {
    LongReport r = BuildLongReport(LongCommand::MusicFrame, 0, 1, 0, kLongOnOffBytes);
    std::copy(map.begin(), map.end(), r.begin() + kLongDataOffset);
    return r;
}

LongReport BuildSelectProfile(int profile) {
    LongReport r = BuildLongReport(LongCommand::SelectProfile, 0, 1, 0, 1);
    // Profile 5 goes out as 0; any other value goes out as its own byte.
    r[kLongDataOffset] = static_cast<std::uint8_t>(profile == 5 ? 0 : profile);
    return r;
}

LongReport BuildFactoryReset() {
    // Chunk count and byte count are both zero: the reset carries no data.
    return BuildLongReport(LongCommand::FactoryReset, 0, 0, 0, 0);
}

bool IsProfileChangeInput(std::span<const std::uint8_t> input) {
    // The size check comes first, so an input shorter than two bytes is never indexed.
    return input.size() >= 2 && input[0] == 0x03 && input[1] == 0x08;
}

}  // namespace vekora
