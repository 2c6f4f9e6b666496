/*
 * Runs each upload hook of SyncUploads against a recording link and compares the link's trace of
 * transactions with an expected list. Each case sets a model, then calls one or two DeviceUploads
 * methods through a std::function. The test asserts the whole sequence in order, so an empty list
 * means the link saw no traffic at all.
 */
#include "app/core/SyncUploads.h"

#include <gtest/gtest.h>

#include <functional>

#include "SyncFixture.h"

namespace vekora {
namespace {

using testing::SyncFixture;
using Trace = std::vector<std::string>;

// One case. Its name becomes the test name, call drives the hooks, and expected is the full link
// trace in order.
struct HookCase {
    std::string name;
    DeviceModel model;
    std::function<void(DeviceUploads&)> call;
    Trace expected;
};

class UploadHooks : public SyncFixture, public ::testing::WithParamInterface<HookCase> {};

// Each hook runs the transaction of the path it names, whatever the model.
TEST_P(UploadHooks, RunTheNamedPath) {
    // The state holds profile 2. Cases that pass another profile, such as 4, check a hook argument
    // that differs from the state.
    UseModel(GetParam().model, 2);
    // Primes the link's read answers with 2 and 3; the long profile select expects 3 back from
    // them.
    link.AnswerReads(2, 3);
    // Built over the fixture's sync; the case's call sees it only through the DeviceUploads
    // interface.
    SyncUploads uploads(sync);
    GetParam().call(uploads);
    EXPECT_EQ(link.trace, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, UploadHooks,
    ::testing::Values(
        HookCase{"ShortKeyMapForProfile4",
                 DeviceModel::K61,
                 [](DeviceUploads& u) { u.UploadKeyMap(UploadFamily::ShortReports, 4); },
                 {"S18", "S11:04x9", "B9", "S02", "SF0"}},
        HookCase{"LongKeyMap",
                 DeviceModel::K61SE,
                 [](DeviceUploads& u) { u.UploadKeyMap(UploadFamily::LongReports, 2); },
                 {"R83", "p80", "W03"}},
        HookCase{"ShortEffect",
                 DeviceModel::K68,
                 [](DeviceUploads& u) { u.UploadEffect(UploadFamily::ShortReports, 3, 128); },
                 {"S18", "S13:03x1", "P nc", "S02", "SF0"}},
        HookCase{"LongEffect",
                 DeviceModel::K87SingleLight,
                 [](DeviceUploads& u) { u.UploadEffect(UploadFamily::LongReports, 2, 32); },
                 {"R84:01", "W04:01"}},
        HookCase{"ShortUserLightSlot5",
                 DeviceModel::K61,
                 [](DeviceUploads& u) { u.UploadUserLight(UploadFamily::ShortReports, 1, 5, 1); },
                 {"S18", "S23:85x9", "B9", "S02", "SF0"}},
        HookCase{"LongUserLightSlot1",
                 DeviceModel::K61SE,
                 [](DeviceUploads& u) { u.UploadUserLight(UploadFamily::LongReports, 1, 1, 1); },
                 {"R84:01", "W04:01", "p80", "R86:01", "p80", "W06"}},
        HookCase{"ShortMacros",
                 DeviceModel::K61SingleLight,
                 [](DeviceUploads& u) { u.UploadMacros(UploadFamily::ShortReports); },
                 {"S19", "S15x8", "p30", "B8", "S02"}},
        HookCase{"LongMacrosWithoutAnyAreNothing",
                 DeviceModel::K61SE,
                 [](DeviceUploads& u) { u.UploadMacros(UploadFamily::LongReports); },
                 {}},
        HookCase{"LongProfileSelectAnswersTheModeByte",
                 DeviceModel::K61SE,
                 [](DeviceUploads& u) {
                     // The returned value is checked inside the lambda, while the test checks the
                     // trace afterwards.
                     EXPECT_EQ(u.SelectProfileOnDevice(UploadFamily::LongReports, 5), 3);
                 },
                 {"W0D", "R84:01"}},
        HookCase{"ShortProfileSelectSendsNothing",
                 DeviceModel::K61,
                 [](DeviceUploads& u) {
                     // The short family yields no answer, and the empty expected trace shows that
                     // it sends no transaction.
                     EXPECT_EQ(u.SelectProfileOnDevice(UploadFamily::ShortReports, 3),
                               std::nullopt);
                 },
                 {}},
        HookCase{"LibraryWithoutBindingSendsNothing",
                 DeviceModel::K98Rgb,
                 [](DeviceUploads& u) {
                     // With the DeviceLibrary family neither call reaches the link for this model.
                     u.UploadKeyMap(UploadFamily::DeviceLibrary, 1);
                     u.UploadMacros(UploadFamily::DeviceLibrary);
                 },
                 {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vekora
