/*
 * Tests each step that turns a HID interface into a known keyboard model, one pure function at a
 * time. FindSupported picks a start-up supported entry by its id pair. ClassifyVendorInterface
 * sorts an interface by usage page, usage and report lengths, and PathHasInterfaceTag looks for
 * the interface tag in a device path. FindKeyboardFor and the local ModelFor match product strings
 * against the known records in list order. FindHotplugRecord matches hot-plug interface names to
 * records, and SetsRevisionFlag decides a per-record flag from the model and the ids.
 */
#include "app/device/Identification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vekora {
namespace {

// ---- Candidates and the vendor-interface test ------------------------------------------------

struct CandidateCase {
    const char* name;
    std::uint16_t vendorId;
    std::uint16_t productId;
    int expectedEntry;  // index into the start-up list, -1: not a candidate
};

class Candidate : public ::testing::TestWithParam<CandidateCase> {};

// FindSupported returns a pointer into the vector it was given, so identity is checked against
// that vector's element and not against an equal copy.
TEST_P(Candidate, OnlyIdsOfASupportedEntryAreCandidates) {
    const auto supported = StartupSupportedDevices();
    const CandidateCase& c = GetParam();
    const SupportedDevice* found = FindSupported(supported, c.vendorId, c.productId);
    if (c.expectedEntry < 0)
        EXPECT_EQ(found, nullptr);
    else
        EXPECT_EQ(found, &supported[static_cast<std::size_t>(c.expectedEntry)]);
}

// K87 and K98 share the first entry's ids, so the first of them, index 0, is the one found; a
// vendor of one family paired with a product of the other matches nothing.
INSTANTIATE_TEST_SUITE_P(Ids, Candidate,
                         ::testing::Values(CandidateCase{"RgbIdsFirstEntry", 0x258A, 0x010C, 0},
                                           CandidateCase{"ShortFamilyIds", 0x0C45, 0x8075, 2},
                                           CandidateCase{"OtherProduct", 0x258A, 0x010D, -1},
                                           CandidateCase{"MixedPair", 0x0C45, 0x010C, -1},
                                           CandidateCase{"Zero", 0, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VendorCase {
    const char* name;
    InterfaceTraits traits;
    VendorInterfaceRole role;
};

class VendorInterface : public ::testing::TestWithParam<VendorCase> {};

TEST_P(VendorInterface, ClassifiesByCollectionAndReportLength) {
    EXPECT_EQ(ClassifyVendorInterface(GetParam().traits), GetParam().role);
}

// Going by the case names, the fields are usage page, usage, feature report length and input
// report length. Usage page 0xFF00 with usage 1 is required. A feature length of exactly 520 makes
// a keyboard whatever the input length. No feature report with a 4-byte input gives Secondary.
// Lengths 519 and 65 are ignored, although 65 counts as an arrival length further down.
INSTANTIATE_TEST_SUITE_P(
    Traits, VendorInterface,
    ::testing::Values(
        VendorCase{"Keyboard", {0xFF00, 1, 520, 0}, VendorInterfaceRole::Keyboard},
        VendorCase{
            "KeyboardEvenWithShortInput", {0xFF00, 1, 520, 4}, VendorInterfaceRole::Keyboard},
        VendorCase{"Secondary", {0xFF00, 1, 0, 4}, VendorInterfaceRole::Secondary},
        VendorCase{"WrongUsagePage", {0xFF01, 1, 520, 0}, VendorInterfaceRole::Ignore},
        VendorCase{"StandardKeyboardPage", {0x0001, 6, 520, 8}, VendorInterfaceRole::Ignore},
        VendorCase{"WrongUsage", {0xFF00, 2, 520, 0}, VendorInterfaceRole::Ignore},
        VendorCase{"ShortFeatureReports", {0xFF00, 1, 65, 0}, VendorInterfaceRole::Ignore},
        VendorCase{"FeatureOneByteShort", {0xFF00, 1, 519, 0}, VendorInterfaceRole::Ignore},
        VendorCase{"NoReports", {0xFF00, 1, 0, 0}, VendorInterfaceRole::Ignore}),
    [](const auto& info) { return std::string(info.param.name); });

// The vendor of the short family must pass the interface-tag test; the RGB vendor is identified
// without it.
TEST(Identification, OnlyThePrimaryVendorSkipsTheTagTest) {
    EXPECT_FALSE(IdentifiedByInterfaceTag(0x258A));
    EXPECT_TRUE(IdentifiedByInterfaceTag(0x0C45));
}

struct TagCase {
    const char* name;
    const wchar_t* path;
    const wchar_t* tag;
    bool found;
};

class InterfaceTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(InterfaceTag, IsACaseSensitiveSubstringOfThePath) {
    EXPECT_EQ(PathHasInterfaceTag(GetParam().path, GetParam().tag), GetParam().found);
}

// The match is case-sensitive, so an upper-case path misses the lower-case tag, and an empty tag
// matches nothing rather than everything.
INSTANTIATE_TEST_SUITE_P(
    Paths, InterfaceTag,
    ::testing::Values(
        TagCase{"LowerCasePath", L"\\\\?\\hid#vid_0c45&pid_8075&mi_01#7&1&0000", L"mi_01", true},
        TagCase{"UpperCasePathMisses", L"\\\\?\\HID#VID_0C45&PID_8075&MI_01#7&1&0000", L"mi_01",
                false},
        TagCase{"OtherInterface", L"\\\\?\\hid#vid_0c45&pid_8075&mi_00#7&1&0000", L"mi_01", false},
        TagCase{"EmptyTagAdmitsNothing", L"\\\\?\\hid#vid_0c45&pid_8075&mi_01", L"", false},
        TagCase{"EmptyPath", L"", L"mi_01", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Matching the known records ----------------------------------------------------------------

struct MatchCase {
    const char* name;
    std::uint16_t vendorId;
    std::uint16_t productId;
    const wchar_t* product;
    DeviceModel model;  // None: no record matches
};

class KnownMatch : public ::testing::TestWithParam<MatchCase> {};

// The model of the first record the keyboard matches, as the scan handler assigns it.
DeviceModel ModelFor(const std::vector<KnownDevice>& records, const KeyboardIdentity& kb) {
    // A one-element span yields index 0 exactly when that keyboard matches the record, so the
    // first record in list order that matches gives the model.
    for (const KnownDevice& r : records) {
        if (FindKeyboardFor(r, std::span(&kb, 1)) == 0)
            return r.model;
    }
    return DeviceModel::None;
}

TEST_P(KnownMatch, ProductStringPicksTheModelExactly) {
    const MatchCase& c = GetParam();
    const KeyboardIdentity kb{c.vendorId, c.productId, c.product};
    EXPECT_EQ(ModelFor(StartupKnownDevices(), kb), c.model);
}

// The product string must match exactly: case, trailing spaces and the id pair all count, so a
// right name on the other family's ids gives None.
INSTANTIATE_TEST_SUITE_P(
    Keyboards, KnownMatch,
    ::testing::Values(
        MatchCase{"K87Rgb", 0x258A, 0x010C, L"VEKORA K87-1980", DeviceModel::K87Rgb},
        MatchCase{"K98Rgb", 0x258A, 0x010C, L"VEKORA K98-1980", DeviceModel::K98Rgb},
        MatchCase{"LowerCaseName", 0x258A, 0x010C, L"vekora k87-1980", DeviceModel::None},
        MatchCase{"TrailingSpace", 0x258A, 0x010C, L"VEKORA K87-1980 ", DeviceModel::None},
        MatchCase{"OtherName", 0x258A, 0x010C, L"Gaming Keyboard", DeviceModel::None},
        MatchCase{"RightNameWrongProduct", 0x258A, 0x010D, L"VEKORA K87-1980", DeviceModel::None},
        MatchCase{"K61", 0x0C45, 0x8075, L"VEKORA K61", DeviceModel::K61},
        MatchCase{"K68", 0x0C45, 0x8075, L"VEKORA K68", DeviceModel::K68},
        MatchCase{"K61SingleLight", 0x0C45, 0x8075, L"VEKORA K61 SL", DeviceModel::K61SingleLight},
        MatchCase{"K61SE", 0x258A, 0x010C, L"VEKORA K61SE", DeviceModel::K61SE},
        MatchCase{"K87SingleLight", 0x258A, 0x010C, L"VEKORA K87 SL", DeviceModel::K87SingleLight},
        MatchCase{"ShortNameOnLongIds", 0x258A, 0x010C, L"VEKORA K61", DeviceModel::None},
        MatchCase{"LongNameOnShortIds", 0x0C45, 0x8075, L"VEKORA K61SE", DeviceModel::None}),
    [](const auto& info) { return std::string(info.param.name); });

// Record 1 of the start-up list is K98. The duplicate K98 at index 2 never counts, because the
// first match, index 1, is returned. Cutting the list down to the K87 entry, or passing an empty
// span, gives -1.
TEST(Identification, TheFirstMatchingKeyboardGivesTheIndex) {
    const KnownDevice k98 = StartupKnownDevices()[1];
    const std::vector<KeyboardIdentity> keyboards = {
        {0x258A, 0x010C, L"VEKORA K87-1980"},
        {0x258A, 0x010C, L"VEKORA K98-1980"},
        {0x258A, 0x010C, L"VEKORA K98-1980"},
    };
    EXPECT_EQ(FindKeyboardFor(k98, keyboards), 1);
    EXPECT_EQ(FindKeyboardFor(k98, std::span(keyboards).first(1)), -1);
    EXPECT_EQ(FindKeyboardFor(k98, {}), -1);
}

// ---- Hot-plug names ----------------------------------------------------------------------------

struct HotplugCase {
    const char* name;
    const wchar_t* interfaceName;
    int record;  // index in the start-up known list, -1: ignored
};

class Hotplug : public ::testing::TestWithParam<HotplugCase> {};

TEST_P(Hotplug, MatchesIdsAndTagInTheUpperCasedName) {
    const auto records = StartupKnownDevices();
    EXPECT_EQ(FindHotplugRecord(GetParam().interfaceName, records), GetParam().record);
}

// The name is upper-cased before matching, unlike PathHasInterfaceTag, so lower-case names are
// found too. K87 and K98 share ids and tag, so an RGB name always gives record 0, and the short
// family gives record 2, its first record. A different interface number, product or missing
// product id gives -1.
INSTANTIATE_TEST_SUITE_P(
    Names, Hotplug,
    ::testing::Values(
        HotplugCase{"RgbUpper", L"\\\\?\\HID#VID_258A&PID_010C&MI_01#8&2&0000#{4d1e55b2}", 0},
        HotplugCase{"RgbLowerIsUpperCasedFirst", L"\\\\?\\hid#vid_258a&pid_010c&mi_01#8&2&0000", 0},
        HotplugCase{"ShortFamily", L"\\\\?\\usb#vid_0c45&pid_8075&mi_01#7&1", 2},
        HotplugCase{"OtherInterfaceNumber", L"\\\\?\\hid#vid_258a&pid_010c&mi_00#8&2", -1},
        HotplugCase{"OtherProduct", L"\\\\?\\hid#vid_258a&pid_010d&mi_01#8&2", -1},
        HotplugCase{"VendorOnly", L"\\\\?\\hid#vid_258a&mi_01", -1}, HotplugCase{"Empty", L"", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Only 520 and 65 are accepted; the neighbours 64 and 521 and zero are refused.
TEST(Identification, ArrivalNeedsOneOfTheTwoFeatureReportLengths) {
    EXPECT_TRUE(IsArrivalFeatureReportLength(520));
    EXPECT_TRUE(IsArrivalFeatureReportLength(65));
    EXPECT_FALSE(IsArrivalFeatureReportLength(64));
    EXPECT_FALSE(IsArrivalFeatureReportLength(0));
    EXPECT_FALSE(IsArrivalFeatureReportLength(521));
}

// ---- Revision flag -----------------------------------------------------------------------------

struct RevisionCase {
    const char* name;
    DeviceModel model;
    std::uint16_t vendorId;
    std::uint16_t productId;
    bool sets;
};

class Revision : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(Revision, FollowsModelAndIds) {
    const RevisionCase& c = GetParam();
    // Only five fields are given and the rest take their defaults; the product string "any" does
    // not matter to the flag.
    const KnownDevice record{L"any", c.model, c.vendorId, c.productId, L"MI_01"};
    EXPECT_EQ(SetsRevisionFlag(record), c.sets);
}

// K61 sets the flag only with the short family's ids; K68, K61Cnc and NewModel never set it. The
// single-light models, K61SE and both RGB models set it, the first three even with zero ids.
INSTANTIATE_TEST_SUITE_P(
    Records, Revision,
    ::testing::Values(RevisionCase{"K61Revised", DeviceModel::K61, 0x0C45, 0x8075, true},
                      RevisionCase{"K61OtherIds", DeviceModel::K61, 0x258A, 0x010C, false},
                      RevisionCase{"K61OtherProduct", DeviceModel::K61, 0x0C45, 0x8076, false},
                      RevisionCase{"K68NeverSets", DeviceModel::K68, 0x0C45, 0x8075, false},
                      RevisionCase{"K61Cnc", DeviceModel::K61Cnc, 0x0C45, 0x8075, false},
                      RevisionCase{"K61SingleLight", DeviceModel::K61SingleLight, 0, 0, true},
                      RevisionCase{"K61SE", DeviceModel::K61SE, 0, 0, true},
                      RevisionCase{"K87SingleLight", DeviceModel::K87SingleLight, 0, 0, true},
                      RevisionCase{"K87Rgb", DeviceModel::K87Rgb, 0x258A, 0x010C, true},
                      RevisionCase{"K98Rgb", DeviceModel::K98Rgb, 0x258A, 0x010C, true},
                      RevisionCase{"NewModel", DeviceModel::NewModel, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vekora
