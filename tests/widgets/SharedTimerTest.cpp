#include <gtest/gtest.h>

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

// Timers of one period tick in one round of one toolkit timer, whenever each was started:
// every later timer of the round ticks before anything the first one's tick posted has run.
TEST(SharedTimer, TimersOfOnePeriodTickInOneRound)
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
    ASSERT_TRUE(owners[0]->timer.Start(kPeriodMs));
    // The others start half a period later, from a one-shot timer of their own.
    Owner starter;
    starter.onTick = [&] {
        for (int i = 1; i < 3; ++i)
            owners[i]->timer.Start(kPeriodMs);
    };
    ASSERT_TRUE(starter.timer.StartOnce(kPeriodMs / 2));
    ASSERT_TRUE(WaitFor([&] { return owners[2]->ticks >= 3; }));
    EXPECT_EQ(starter.ticks, 1);
    EXPECT_FALSE(starter.timer.IsRunning());
    for (auto& owner : owners) {
        EXPECT_TRUE(owner->timer.IsRunning());
        EXPECT_EQ(owner->timer.GetInterval(), kPeriodMs);
    }
    EXPECT_EQ(sameRound, owners[1]->ticks + owners[2]->ticks);
    for (auto& owner : owners)
        owner->timer.Stop();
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
