/*
 * Checks two helpers of the show request: StartupIdTime, which reads the digits after the last
 * _TIME in a startup id, and the request line that FormatShowRequest writes and ParseShowRequest
 * reads back, where fields with unprintable bytes, spaces or too many characters are left out.
 */
#include <gtest/gtest.h>

#include "app/platform/instance/SingleInstance.h"

namespace vekora {
namespace {

TEST(StartupIdTime, ReadsTheLaunchTimeAtTheEnd) {
    EXPECT_EQ(StartupIdTime("openbox-123-host-VekoraDriver-1_TIME98765"), 98765u);
    // With several markers only the last one counts; an empty, non-digit or oversized tail gives
    // 0.
    EXPECT_EQ(StartupIdTime("a_TIME1_TIME2"), 2u);
    EXPECT_EQ(StartupIdTime("no-time-here"), 0u);
    EXPECT_EQ(StartupIdTime("x_TIME"), 0u);
    EXPECT_EQ(StartupIdTime("x_TIME12ab"), 0u);
    EXPECT_EQ(StartupIdTime("x_TIME99999999999"), 0u);  // beyond 32 bits
    EXPECT_EQ(StartupIdTime(""), 0u);
}

TEST(ShowRequestLine, RoundTripsAndDropsUnsafeFields) {
    ShowRequest request{"launcher_TIME42", "token-abc", 42};
    ShowRequest parsed;
    ASSERT_TRUE(ParseShowRequest(FormatShowRequest(request), parsed));
    EXPECT_EQ(parsed.startupId, "launcher_TIME42");
    EXPECT_EQ(parsed.activationToken, "token-abc");
    EXPECT_EQ(parsed.time, 42u);

    ASSERT_TRUE(ParseShowRequest("show", parsed));
    EXPECT_TRUE(parsed.startupId.empty());
    EXPECT_EQ(parsed.time, 0u);

    // Fields that are not plain printable ASCII never reach the window manager.
    ASSERT_TRUE(
        ParseShowRequest("show startup_id=a\x01"
                         "b token=ok",
                         parsed));
    EXPECT_TRUE(parsed.startupId.empty());
    EXPECT_EQ(parsed.activationToken, "ok");
    ASSERT_TRUE(ParseShowRequest("show startup_id=" + std::string(300, 'x'), parsed));
    EXPECT_TRUE(parsed.startupId.empty());
    // A startup id containing a space is left out by the formatter, leaving only the show keyword
    // and a newline.
    EXPECT_EQ(FormatShowRequest(ShowRequest{"with space", "", 0}), "show\n");

    EXPECT_FALSE(ParseShowRequest("quit", parsed));
    EXPECT_FALSE(ParseShowRequest("", parsed));
}

}  // namespace
}  // namespace vekora
