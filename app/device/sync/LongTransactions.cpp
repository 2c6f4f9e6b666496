/*
 * Runs the long-family command sequences over a ReportLink. Settings writes follow one pattern:
 * ReadLongBlock fetches the current key map or light block, an Apply helper changes the wanted
 * bytes, a Prepare helper readies the block, and WriteLongReport sends it back. A failed read ends
 * that step before any write. The user-light, macro, music, reset and polling functions add
 * pauses, on/off map writes or input-report checks around this pattern.
 */
#include "app/device/sync/LongTransactions.h"

namespace vekora {

std::optional<LongReport> ReadLongBlock(ReportLink& link, const LongReport& request) {
    // The exchange works on a copy of the request, so the copy can be compared with the original
    // afterwards to see whether anything came back.
    LongReport answer = request;
    if (!link.ExchangeLongReport(answer)) {
        return std::nullopt;
    }
    // A fetch that failed leaves the request in place; no keyboard answers a read with the
    // request itself, whose data part is all zeros.
    if (answer == request || answer[kLongIdOffset] != kLongReportId) {
        return std::nullopt;
    }
    return answer;
}

bool SendLongKeyMap(ReportLink& link, DeviceModel model,
                    const std::vector<KeyAssignment>& assignments,
                    const std::vector<MacroDefinition>& macros) {
    auto map = ReadLongBlock(link, BuildReadKeyMap());
    if (!map) {
        return false;
    }
    // The default slots and the profile's assignments are applied to the same block in that order,
    // with the 80 ms pause between them.
    ApplyLongDefaultSlots(*map, model);
    link.Pause(kLongStepPauseMs);
    ApplyLongAssignments(*map, model, assignments, macros);
    PrepareLongKeyMapWrite(*map);
    link.WriteLongReport(*map);
    return true;
}

bool SendLongLightMode(ReportLink& link, int lightMode) {
    auto block = ReadLongBlock(link, BuildReadLightBlock());
    if (!block) {
        return false;
    }
    ApplyLongLightMode(*block, lightMode);
    PrepareLongLightBlockWrite(*block);
    link.WriteLongReport(*block);
    return true;
}

void SendLongUserLight(ReportLink& link, DeviceModel model, int slot,
                       const std::vector<KeyColour>& colours) {
    // If the light block cannot be read, its write is skipped, but the on/off map steps below
    // still run.
    if (auto block = ReadLongBlock(link, BuildReadLightBlock())) {
        ApplyLongCustomLight(*block, slot);
        PrepareLongLightBlockWrite(*block);
        link.WriteLongReport(*block);
    }
    link.Pause(kLongStepPauseMs);
    // The on/off map read only paces the sequence; its result is not used.
    ReadLongBlock(link, BuildReadOnOffMap());
    link.Pause(kLongStepPauseMs);
    link.WriteLongReport(BuildOnOffWrite(slot, BuildOnOffMapFromColours(model, colours)));
}

void ClearLongUserLights(ReportLink& link) {
    // Slots are cleared one after another with no pauses. Each gets an all-zero OnOffMap whether
    // or not its light block was read.
    for (int slot = 0; slot < 5; ++slot) {
        if (auto block = ReadLongBlock(link, BuildReadLightBlock())) {
            ApplyLongCustomLight(*block, slot);
            PrepareLongLightBlockWrite(*block);
            link.WriteLongReport(*block);
        }
        link.WriteLongReport(BuildOnOffWrite(slot, OnOffMap{}));
    }
}

std::optional<int> SelectLongProfile(ReportLink& link, int profile) {
    // The select is written without checking its result; the light-block read that follows decides
    // the return value.
    link.WriteLongReport(BuildSelectProfile(profile));
    auto block = ReadLongBlock(link, BuildReadLightBlock());
    if (!block) {
        return std::nullopt;
    }
    return LightModeFromLightBlock(*block);
}

bool SendLongGameMode(ReportLink& link, GameModeSwitches switches) {
    auto block = ReadLongBlock(link, BuildReadLightBlock());
    if (!block) {
        return false;
    }
    ApplyLongGameMode(*block, switches);
    PrepareLongLightBlockWrite(*block);
    link.WriteLongReport(*block);
    return true;
}

LongMacroArea SendLongMacros(ReportLink& link, const std::vector<StoredMacro>& macros) {
    auto area = BuildLongMacroArea(macros);
    const int chunks = LongMacroChunkCount(area);
    for (int i = 0; i < chunks; ++i) {
        link.WriteLongReport(BuildLongMacroChunk(area, i));
        // The pause follows every chunk, the last one included, and the area is returned whether
        // or not the writes succeeded.
        link.Pause(kLongMacroChunkPauseMs);
    }
    return area;
}

void SendLongMusicFrame(ReportLink& link, DeviceModel model, std::span<const KeyLight> keys) {
    link.WriteLongReport(BuildLongMusicFrame(BuildOnOffMapFromView(model, keys)));
}

void SendLongFactoryReset(ReportLink& link) {
    link.WriteLongReport(BuildFactoryReset());
}

std::optional<LongDeviceChange> PollLongDeviceChange(ReportLink& link) {
    InputReport input{};
    // The read's result is not checked, so the zero-initialised report is tested as it stands.
    link.ReadInputReport(input);
    if (!IsProfileChangeInput(input)) {
        return std::nullopt;
    }
    auto block = ReadLongBlock(link, BuildReadLightBlock());
    // The block must also be recognised as an answer to the light-block read before the profile
    // and mode are taken from it.
    if (!block || !IsLongAnswerTo(*block, LongCommand::ReadLightBlock)) {
        return std::nullopt;
    }
    return LongDeviceChange{ProfileFromLightBlock(*block), LightModeFromLightBlock(*block)};
}

}  // namespace vekora
