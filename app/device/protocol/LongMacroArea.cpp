/*
 * Lays out the long-family macro area in memory and slices it into 0x05 chunk reports.
 * BuildLongMacroArea first measures each macro's encoded events to find how many fit the limit,
 * then writes the directory and the data behind it. BuildLongMacroChunk and LongMacroChunkCount
 * read only the area's length and bytes, so the area must be built before any chunk is made.
 */
#include "app/device/protocol/LongMacroArea.h"

#include <algorithm>

#include "app/device/VirtualKeys.h"

namespace vekora {

std::vector<std::array<std::uint8_t, 4>> LongMacroEvents(const std::vector<MacroEvent>& events) {
    std::vector<std::array<std::uint8_t, 4>> out;
    // The delay is carried over between events and not reset after use: a 50 ms delay followed by
    // key down and key up gives both events 50 ms.
    int delay = kLongMacroDefaultDelayMs;
    for (const auto& e : events) {
        if (e.type == kMacroEventDelay) {
            // Clamped to 16 bits so HighByte and LowByte carry it whole.
            delay = std::clamp(e.value, 0, 0xFFFF);
            continue;
        }
        if (e.type != kMacroEventKeyDown && e.type != kMacroEventKeyUp) {
            continue;  // mouse events are not played by these keyboards
        }
        out.push_back({e.type == kMacroEventKeyDown ? kLongEventPress : kLongEventRelease,
                       HighByte(delay), LowByte(delay),
                       static_cast<std::uint8_t>(KeyCodeOfVirtualKey(e.value) & 0xFF)});
    }
    return out;
}

LongMacroArea BuildLongMacroArea(const std::vector<StoredMacro>& macros) {
    LongMacroArea area;
    std::vector<std::vector<std::array<std::uint8_t, 4>>> encoded;
    int dataBytes = 0;
    for (const auto& m : macros) {
        auto events = LongMacroEvents(m.events);
        // One zero byte plus 4 per key event, e.g. 3 key events give 13 bytes.
        const int length = 1 + 4 * static_cast<int>(events.size());
        // Directory size if this macro is accepted: 4 bytes for each macro already accepted plus
        // this one.
        const int directory = 4 * (static_cast<int>(encoded.size()) + 1);
        if (directory + dataBytes + length > kLongMacroAreaLimit) {
            // The first macro that does not fit ends the walk, so later macros are not tried even
            // when smaller.
            break;
        }
        dataBytes += length;
        encoded.push_back(std::move(events));
    }
    const int count = static_cast<int>(encoded.size());
    // Data starts right after the directory: two macros of 13 and 9 bytes get offsets 8 and 21,
    // and the area length becomes 30.
    int offset = 4 * count;
    for (int i = 0; i < count; ++i) {
        const auto& events = encoded[static_cast<std::size_t>(i)];
        const int length = 1 + 4 * static_cast<int>(events.size());
        const auto dir = static_cast<std::size_t>(i) * 4;
        // Offset and length are stored low byte first; the leading zero byte of each macro is not
        // written because the area's bytes start zeroed.
        area.bytes[dir] = LowByte(offset);
        area.bytes[dir + 1] = HighByte(offset);
        area.bytes[dir + 2] = LowByte(length);
        area.bytes[dir + 3] = HighByte(length);
        auto at = static_cast<std::size_t>(offset) + 1;  // the leading zero byte
        for (const auto& ev : events) {
            std::copy(ev.begin(), ev.end(), area.bytes.begin() + static_cast<std::ptrdiff_t>(at));
            at += 4;
        }
        offset += length;
    }
    area.length = offset;
    area.macrosWritten = count;
    area.macrosLeftOut = static_cast<int>(macros.size()) - count;
    return area;
}

int LongMacroChunkCount(const LongMacroArea& area) {
    // Rounds up: length 1030 gives 3 chunks, and an empty area of length 0 gives 0.
    return (area.length + kLongMacroChunkBytes - 1) / kLongMacroChunkBytes;
}

LongReport BuildLongMacroChunk(const LongMacroArea& area, int index) {
    const int start = index * kLongMacroChunkBytes;
    // The last chunk carries only what remains, e.g. 6 bytes for length 1030 at index 2; an index
    // at or past the end gives 0 bytes.
    const int bytes = std::clamp(area.length - start, 0, kLongMacroChunkBytes);
    LongReport r = BuildLongReport(LongCommand::WriteMacroChunk, 0,
                                   static_cast<std::uint8_t>(LongMacroChunkCount(area)),
                                   static_cast<std::uint8_t>(index), bytes);
    std::copy_n(area.bytes.begin() + start, bytes, r.begin() + kLongDataOffset);
    return r;
}

}  // namespace vekora
