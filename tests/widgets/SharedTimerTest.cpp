#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <wx/app.h>

#include "GuiKit.h"
#include "widgets/SharedTimer.h"

namespace {

using testkit::WaitFor;

constexpr int kPeriodMs = 40;

// A timer owner that records its ticks and whether the first timer's tick of the same
// round was still being handled (its CallAfter not yet run).
struct Owner : wxEvtHandler {
    Owner()
    {
        timer.SetOwner(this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent& event) {
            ++ticks;
            EXPECT_EQ(&event.GetTimer(), &timer);
            if (onTick)
                onTick();
        });
    }
    sonvia::SharedTimer timer;
    int ticks = 0;
    std::function<void()> onTick;
};

} // namespace

// Timers of one period started in one go tick in one round of one toolkit timer: every
// later timer of the round ticks before anything the first one's tick posted has run.
TEST(SharedTimer, TimersStartedTogetherTickInOneRound)
{
    std::vector<std::unique_ptr<Owner>> owners;
    for (int i = 0; i < 3; ++i)
        owners.push_back(std::make_unique<Owner>());
    bool roundOpen = false;
    int sameRound = 0;
    owners[0]->onTick = [&] {
        roundOpen = true;
        wxTheApp->CallAfter([&] { roundOpen = false; });
    };
    for (int i = 1; i < 3; ++i)
        owners[i]->onTick = [&] { sameRound += roundOpen ? 1 : 0; };
    for (auto& owner : owners)
        ASSERT_TRUE(owner->timer.Start(kPeriodMs));
    ASSERT_TRUE(WaitFor([&] { return owners[2]->ticks >= 3; }));
    for (auto& owner : owners) {
        EXPECT_TRUE(owner->timer.IsRunning());
        EXPECT_EQ(owner->timer.GetInterval(), kPeriodMs);
        EXPECT_EQ(owner->timer.Source(), owners[0]->timer.Source());
    }
    EXPECT_EQ(sameRound, owners[1]->ticks + owners[2]->ticks);
    for (auto& owner : owners)
        owner->timer.Stop();
}

// A timer started while another of its period runs ticks first once a whole period has
// passed since its start, however far the running one is into its round; a late tick is
// fine, an early one is the fault.
TEST(SharedTimer, FirstTickComesAWholePeriodAfterTheStart)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kPeriod = 200;
    Owner running;
    Clock::time_point lastTick;
    running.onTick = [&] { lastTick = Clock::now(); };
    ASSERT_TRUE(running.timer.Start(kPeriod));
    // Sixteenths of the period after one of the running timer's ticks: right after it the
    // running clock's next tick may be put off for the new timer, near the end of the round
    // the new timer may skip that tick, in between it takes a clock of its own.
    for (int sixteenths : {0, 2, 8, 12, 15}) {
        const int before = running.ticks;
        ASSERT_TRUE(WaitFor([&] { return running.ticks > before; })) << sixteenths;
        const Clock::time_point at = lastTick + std::chrono::milliseconds(kPeriod * sixteenths / 16);
        ASSERT_TRUE(WaitFor([&] { return Clock::now() >= at; })) << sixteenths;
        Owner late;
        Clock::time_point first;
        late.onTick = [&] {
            if (late.ticks == 1)
                first = Clock::now();
        };
        const Clock::time_point started = Clock::now();
        ASSERT_TRUE(late.timer.Start(kPeriod));
        ASSERT_TRUE(WaitFor([&] { return late.ticks > 0; })) << sixteenths;
        EXPECT_GE(first - started, std::chrono::milliseconds(kPeriod)) << sixteenths << "/16 into the round";
        late.timer.Stop();
    }
    running.timer.Stop();
}

// Stopping leaves the clock: a stopped timer ticks no more, the others go on, a restart
// keeps the period, and a timer destroyed by an earlier tick of the round is skipped.
TEST(SharedTimer, StopRestartAndDestroyWithinARound)
{
    auto first = std::make_unique<Owner>();
    auto second = std::make_unique<Owner>();
    auto third = std::make_unique<Owner>();
    first->timer.Start(kPeriodMs);
    second->timer.Start(kPeriodMs);
    third->timer.Start(kPeriodMs);

    second->timer.Stop();
    EXPECT_FALSE(second->timer.IsRunning());
    EXPECT_EQ(second->timer.GetInterval(), kPeriodMs);
    ASSERT_TRUE(WaitFor([&] { return first->ticks >= 2; }));
    EXPECT_EQ(second->ticks, 0);

    ASSERT_TRUE(second->timer.Start());
    EXPECT_EQ(second->timer.GetInterval(), kPeriodMs);
    ASSERT_TRUE(WaitFor([&] { return second->ticks >= 1; }));

    // The first timer's tick destroys the third: the round skips it (a tick of the
    // destroyed timer would touch freed memory).
    bool destroyed = false;
    first->onTick = [&] {
        if (!destroyed)
            third.reset();
        destroyed = true;
    };
    const int secondTicks = second->ticks;
    ASSERT_TRUE(WaitFor([&] { return destroyed && second->ticks >= secondTicks + 2; }));
    first->timer.Stop();
    second->timer.Stop();
}
