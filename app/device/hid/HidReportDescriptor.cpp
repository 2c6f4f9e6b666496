/*
 * Parses a HID report descriptor into the usage page and usage of each top-level collection, plus
 * the longest input, output and feature report of each collection and of the whole descriptor.
 * ParseReportDescriptor walks the bytes one item at a time. It keeps the global state (with a
 * push/pop stack), the local usages waiting for the next main item, and the collection depth. Each
 * input, output or feature item adds report size times report count bits to its report id, both in
 * a descriptor-wide tally and in the tally of the newest top-level collection. LongestReport turns
 * these bit tallies into byte lengths, and any structural error returns a default
 * HidDescriptorInfo instead of one with valid set.
 */
#include "app/device/hid/HidReportDescriptor.h"

#include <array>
#include <map>
#include <vector>

namespace vekora {
namespace {

// Item tags (bits 7..4) with their type (bits 3..2) of short items.
enum : std::uint8_t {
    kTypeMain = 0,
    kTypeGlobal = 1,
    kTypeLocal = 2,
};
enum : std::uint8_t {
    kMainInput = 0x8,
    kMainOutput = 0x9,
    kMainCollection = 0xA,
    kMainFeature = 0xB,
    kMainEndCollection = 0xC,
};
enum : std::uint8_t {
    kGlobalUsagePage = 0x0,
    kGlobalReportSize = 0x7,
    kGlobalReportId = 0x8,
    kGlobalReportCount = 0x9,
    kGlobalPush = 0xA,
    kGlobalPop = 0xB,
};
constexpr std::uint8_t kLocalUsage = 0x0;
constexpr std::uint8_t kLongItemPrefix = 0xFE;
constexpr std::uint32_t kCollectionApplication = 0x01;
// No HID report can be longer than a 16-bit length field allows; longer ones are malformed.
constexpr std::uint64_t kMaxReportBytes = 0xFFFF;

// The global items that matter for lengths; Push saves a copy of all of it and Pop restores it, so
// a report id or size set after a Push ends at the matching Pop.
struct GlobalState {
    std::uint16_t usagePage = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportId = 0;
};

// Index into BitCounts; the parser maps the Input, Output and Feature main tags to these.
enum ReportKind { kInput = 0, kOutput = 1, kFeature = 2 };

// Report data bits per (kind, report id); the id byte is added at the end.
using BitCounts = std::array<std::map<std::uint8_t, std::uint64_t>, 3>;

// Tally of one top-level collection; usage is the first Usage item pending before its Collection
// item, 0 when there was none.
struct CollectionBits {
    std::uint32_t usage = 0;  // page in the high half
    BitCounts bits;
};

// -1 when a report is implausibly long.
int LongestReport(const std::map<std::uint8_t, std::uint64_t>& bits) {
    // Each report id's bit count is rounded up to whole bytes. For example, 64 fields of 8 bits
    // under id 1 give 512 bits, which is 64 bytes and a length of 65 with the id byte. The id byte
    // is counted even for unnumbered reports (id 0), so only a kind with no reports at all has
    // length 0.
    std::uint64_t longest = 0;
    for (const auto& [id, count] : bits) {
        longest = std::max(longest, (count + 7) / 8);
    }
    // Compared before the cast to int, so an oversized sum cannot turn into a negative or small
    // length.
    if (longest > kMaxReportBytes) {
        return -1;
    }
    return bits.empty() ? 0 : static_cast<int>(longest + 1);
}

}  // namespace

HidDescriptorInfo ParseReportDescriptor(std::span<const std::uint8_t> d) {
    HidDescriptorInfo info;
    GlobalState global;
    std::vector<GlobalState> stack;
    std::vector<std::uint32_t> usages;  // local usages of the next main item
    BitCounts bits;
    std::vector<CollectionBits> topLevel;
    int depth = 0;

    std::size_t i = 0;
    // i always points at an item prefix; each branch advances it past the whole item or returns.
    while (i < d.size()) {
        const std::uint8_t prefix = d[i];
        // A long item is prefix, data size, tag, then that many data bytes, hence the 3 + size
        // skip; a size running past the end just ends the loop.
        if (prefix == kLongItemPrefix) {
            // Long items carry their size in the next byte; none of them matters here.
            if (i + 1 >= d.size()) {
                return {};
            }
            const std::size_t size = d[i + 1];
            i += 3 + size;
            continue;
        }
        // The low two bits code a data size of 0, 1, 2 or 4. For example, prefix 0x75 has size
        // code 1, type 1 (global) and tag 7 (Report Size), so 0x75 0x08 sets a report size of 8
        // bits.
        const std::size_t size = (prefix & 0x3) == 3 ? 4 : (prefix & 0x3);
        if (i + 1 + size > d.size()) {
            return {};  // item runs past the end
        }
        // Data is little-endian and read unsigned: a 1-byte 0x80 becomes 128, not -128.
        std::uint32_t value = 0;
        for (std::size_t b = 0; b < size; ++b) {
            value |= static_cast<std::uint32_t>(d[i + 1 + b]) << (8 * b);
        }
        const std::uint8_t type = (prefix >> 2) & 0x3;
        const std::uint8_t tag = prefix >> 4;
        i += 1 + size;

        if (type == kTypeGlobal) {
            switch (tag) {
                case kGlobalUsagePage:
                    // Only the low 16 bits are kept; a wider value loses its high half.
                    global.usagePage = static_cast<std::uint16_t>(value);
                    break;
                case kGlobalReportSize:
                    global.reportSize = value;
                    break;
                case kGlobalReportCount:
                    global.reportCount = value;
                    break;
                case kGlobalReportId:
                    if (value == 0 || value > 0xFF) {
                        return {};  // report id 0 is reserved
                    }
                    global.reportId = static_cast<std::uint8_t>(value);
                    // One Report ID item anywhere marks the descriptor's reports as numbered,
                    // which decides in HidapiConnection whether reads carry an id byte.
                    info.numberedReports = true;
                    break;
                case kGlobalPush:
                    // A Push needs no matching Pop by the end; only a Pop on an empty stack is
                    // rejected.
                    stack.push_back(global);
                    break;
                case kGlobalPop:
                    if (stack.empty()) {
                        return {};
                    }
                    global = stack.back();
                    stack.pop_back();
                    break;
                default:
                    break;
            }
        } else if (type == kTypeLocal) {
            // For example, usage page 0x01 with a 1-byte usage 0x06 gives 0x00010006; the page is
            // the one current at the Usage item, not at the main item.
            if (tag == kLocalUsage) {
                // A 4-byte usage carries its own page in the high half.
                usages.push_back(size == 4 ? value : (global.usagePage << 16) | value);
            }
        } else if (type == kTypeMain) {
            switch (tag) {
                case kMainCollection:
                    // Only a collection opened at depth 0 starts a new topLevel entry; nested ones
                    // just deepen.
                    if (depth == 0) {
                        if (value != kCollectionApplication) {
                            return {};  // top-level collections are application collections
                        }
                        topLevel.push_back({usages.empty() ? 0 : usages.front(), {}});
                    }
                    ++depth;
                    break;
                case kMainEndCollection:
                    if (depth == 0) {
                        return {};
                    }
                    --depth;
                    break;
                case kMainInput:
                case kMainOutput:
                case kMainFeature: {
                    const ReportKind kind = tag == kMainInput    ? kInput
                                            : tag == kMainOutput ? kOutput
                                                                 : kFeature;
                    // This check comes before back() below, so topLevel is never empty when it is
                    // used.
                    if (depth == 0) {
                        return {};  // reports live inside a collection
                    }
                    // Widened to 64 bits so the product of two 32-bit values cannot overflow.
                    const std::uint64_t n =
                        static_cast<std::uint64_t>(global.reportSize) * global.reportCount;
                    // Bits for the same kind and id add up across items and collections, so a
                    // report split over several main items gets its full length.
                    bits[kind][global.reportId] += n;
                    topLevel.back().bits[kind][global.reportId] += n;
                    break;
                }
                default:
                    break;
            }
            // Cleared after every main item, End Collection included, so usages never carry into a
            // later collection.
            usages.clear();  // local items apply to one main item only
        }
    }
    // Rejecting an unclosed descriptor or one with no collection also guarantees that
    // collections.front() below has an element.
    if (depth != 0 || topLevel.empty()) {
        return {};
    }
    for (const CollectionBits& c : topLevel) {
        info.collections.push_back({static_cast<std::uint16_t>(c.usage >> 16),
                                    static_cast<std::uint16_t>(c.usage & 0xFFFF),
                                    LongestReport(c.bits[kInput]), LongestReport(c.bits[kOutput]),
                                    LongestReport(c.bits[kFeature])});
    }
    // The descriptor-wide usage is that of the first top-level collection, while the lengths below
    // span all collections.
    info.usagePage = info.collections.front().usagePage;
    info.usage = info.collections.front().usage;
    info.inputReportLength = LongestReport(bits[kInput]);
    info.outputReportLength = LongestReport(bits[kOutput]);
    info.featureReportLength = LongestReport(bits[kFeature]);
    // Checking the descriptor-wide lengths also covers each collection, because every
    // per-collection tally is part of the matching descriptor-wide one.
    if (info.inputReportLength < 0 || info.outputReportLength < 0 || info.featureReportLength < 0) {
        return {};
    }
    info.valid = true;
    return info;
}

}  // namespace vekora
