// The doubles the window's tests use behave like the services: nothing reaches the program
// before Dispatch(), and raw input only while reading runs.
#include <gtest/gtest.h>

#include "tests/support/platform/FakeDesktopServices.h"

namespace vekora {
namespace {

using testing::FakeFileDialogs;
using testing::FakeRawInputSource;
using testing::FakeTrayIcon;
using testing::RecordingLinkOpener;

// Each double queues what Click, SetHost, Open and Ask set off, and the callbacks run only inside
// PumpUntil, which is why the counters are checked once before pumping and again after.
TEST(DesktopServiceDoubles, DeliverOnlyFromDispatch) {
    int activations = 0;
    std::vector<TrayHost> hosts;
    TrayCallbacks callbacks;
    callbacks.activate = [&](const TrayActivation&) { ++activations; };
    callbacks.hostChanged = [&](TrayHost h) { hosts.push_back(h); };
    FakeTrayIcon tray(callbacks);
    tray.Click();
    tray.SetHost(TrayHost::NoTray);
    EXPECT_EQ(activations, 0);
    EXPECT_TRUE(PumpUntil(
        tray, [&] { return activations == 1 && hosts.size() == 1; }, 1000));
    EXPECT_EQ(tray.Host(), TrayHost::NoTray);

    RecordingLinkOpener opener;
    // next sets the result the opener reports; the address is still recorded in opened even though
    // that result is a failure.
    opener.next = OpenResult{false, "no browser"};
    std::string error;
    opener.Open("https://www.vekora.com/", [&](const OpenResult& r) { error = r.error; });
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(PumpUntil(
        opener, [&] { return !error.empty(); }, 1000));
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://www.vekora.com/"});

    FakeFileDialogs dialogs;
    dialogs.Answer(FileDialogOutcome::Chosen, "/tmp/a.xml");
    std::optional<FileDialogResult> answer;
    ASSERT_TRUE(dialogs.Ask(FileDialogRequest{}, [&](const FileDialogResult& r) { answer = r; }));
    // A second Ask while the first is still unanswered is refused, so only one dialog is
    // outstanding at a time.
    EXPECT_FALSE(dialogs.Ask(FileDialogRequest{}, [](const FileDialogResult&) {}));
    EXPECT_TRUE(PumpUntil(
        dialogs, [&] { return answer.has_value(); }, 1000));
    EXPECT_EQ(answer->path, "/tmp/a.xml");
}

TEST(DesktopServiceDoubles, RawInputReachesTheProgramOnlyWhileReading) {
    std::vector<RawInputRecord> seen;
    FakeRawInputSource input([&](const RawInputRecord& r) { seen.push_back(r); });
    input.Key(0x10, false);  // before Start(): dropped
    // The predicate never holds, so this pump runs to its limit and gives any queued record the
    // chance to arrive; the later count of exactly 2 would then expose a record that was kept.
    PumpUntil(
        input, [] { return false; }, 20);
    ASSERT_TRUE(input.Start());
    input.Key(0x10, false);
    input.Button(mouse_flags::kLeftDown, 5, 6);
    EXPECT_TRUE(PumpUntil(
        input, [&] { return seen.size() == 2; }, 1000));
    // The key given as 0x10 comes back as code 0xA0 with the name Shift, not as the value passed
    // in.
    EXPECT_EQ(seen[0].event.code, 0xA0);
    EXPECT_EQ(seen[0].event.name, L"Shift");
    EXPECT_EQ(seen[1].event.name, L"mouse_left");
    EXPECT_EQ(seen[1].rootX, 5);
}

}  // namespace
}  // namespace vekora
