// The periodic timer thread behind the animation timer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "vkui/core/CMTimer.h"

namespace VKUI::test {
namespace {

// When killAfter is 0, it counts every tick of any timer. Otherwise it counts only ticks of selfId
// and kills that timer from inside its own tick once the count reaches killAfter.
class Counter : public CMTimer {
public:
    // Stops every timer before the counters the ticks update are destroyed.
    ~Counter() override { KillTimer(); }
    void OnMTimer(unsigned id) override {
        if (killAfter == 0) {
            ++ticks;
            return;
        }
        // selfId stays 0 until SetTimer has returned, so ticks arriving before then are ignored.
        if (id != selfId.load())
            return;  // ticks before the test learnt the id
        if (++ticks >= killAfter)
            KillTimer(id);
    }
    void OnMTimer(unsigned, CString name) override { lastName = name; }
    std::atomic<int> ticks{0};
    int killAfter = 0;
    std::atomic<unsigned> selfId{0};
    CString lastName;
};

// Polls every 5 ms, up to 400 times (about two seconds), then returns the predicate's final value.
bool WaitFor(const std::function<bool()>& pred) {
    for (int i = 0; i < 400 && !pred(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pred();
}

TEST(CMTimer, TicksQueriesAndKillByName) {
    Counter c;
    // The last argument matches what IsAppTimer reports below: 1 for a, 0 for b.
    unsigned a = c.SetTimer(2, L"anim", 1);
    unsigned b = c.SetTimer(2, L"", 0);
    ASSERT_NE(a, 0u);
    ASSERT_NE(a, b);
    EXPECT_TRUE(c.GetTimerIsRun(a));
    EXPECT_TRUE(c.GetTimerIsRun(L"anim"));
    EXPECT_TRUE(c.IsAppTimer(a));
    EXPECT_FALSE(c.IsAppTimer(b));
    EXPECT_EQ(c.GetTimerName(a), L"anim");
    EXPECT_EQ(CMTimer::GetDRTimer(b), &c);
    // ticks counts the ticks of both timers together.
    EXPECT_TRUE(WaitFor([&] { return c.ticks >= 3; }));
    c.KillTimer(L"anim");
    EXPECT_FALSE(c.GetTimerIsRun(a));
    EXPECT_TRUE(c.GetTimerIsRun(b));
    c.KillTimer();
    EXPECT_FALSE(c.GetTimerIsRun(b));
    EXPECT_EQ(CMTimer::GetDRTimer(b), nullptr);
    int after = c.ticks;
    // With 2 ms periods, 20 ms would allow several more ticks if either timer still ran.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(c.ticks, after) << "no tick after the kill";
}

TEST(CMTimer, TimerCanKillItselfFromItsTick) {
    Counter c;
    c.killAfter = 2;
    c.selfId = c.SetTimer(1, L"", 0);
    EXPECT_TRUE(WaitFor([&] { return !c.GetTimerIsRun(c.selfId.load()); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Exactly 2: the kill made inside the second tick prevents a third.
    EXPECT_EQ(c.ticks, 2);
}

}  // namespace
}  // namespace VKUI::test
