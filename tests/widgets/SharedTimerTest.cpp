#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuiKit.h"
#include "ManualTimers.h"
#include "widgets/SharedTimer.h"

namespace {

using Clock = sonvia::TimerSource::Clock;
using testkit::ManualTimers;
using testkit::WaitFor;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// One tick of the toolkit's own timer: the step the shared clocks' toolkit timers are set in.
constexpr Clock::duration kTick = sonvia::TimerSource::kTick;

std::string Ms(Clock::duration span)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", std::chrono::duration<double, std::milli>(span).count());
    return text;
}

// A timer owner that records the time of each of its timer's ticks.
struct Owner : wxEvtHandler {
    explicit Owner(sonvia::TimerSource* on = nullptr) : source(on)
    {
        timer.SetOwner(this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent& event) {
            EXPECT_EQ(&event.GetTimer(), &timer);
            ticks.push_back(source ? source->Now() : Clock::now());
            if (onTick)
                onTick();
        });
    }
    void Start(int period)
    {
        started = source ? source->Now() : Clock::now();
        ASSERT_TRUE(timer.Start(period));
    }

    sonvia::TimerSource* source;
    sonvia::SharedTimer timer;
    Clock::time_point started;
    std::vector<Clock::time_point> ticks;
    std::function<void()> onTick;
};

// Every tick of a timer up to `until`: the first a whole period after its start and at most
// one toolkit tick later, then one each period, none missed.
void ExpectEveryTick(const Owner& owner, milliseconds period, Clock::time_point until, const std::string& what)
{
    ASSERT_FALSE(owner.ticks.empty()) << what << ": no tick";
    const Clock::duration first = owner.ticks.front() - owner.started;
    EXPECT_GE(first, period) << what << ": first tick " << Ms(first) << " after the start";
    EXPECT_LE(first, period + kTick) << what << ": first tick " << Ms(first) << " after the start";
    for (size_t i = 1; i < owner.ticks.size(); ++i)
        EXPECT_EQ(owner.ticks[i] - owner.ticks[i - 1], period)
            << what << ": interval " << i << " " << Ms(owner.ticks[i] - owner.ticks[i - 1]);
    EXPECT_GT(owner.ticks.back() + period, until) << what << ": ticks missing before " << Ms(until - owner.started);
}

// A timer started at any phase of a running clock of its period ticks first a whole period
// after its start, and the running timer's ticks stay a period apart: starting a timer
// moves no other timer's tick.
TEST(SharedTimer, StartingATimerMovesNoTick)
{
    for (const int periodMs : {80, 500, 1000}) {
        const milliseconds period(periodMs);
        // After the running timer's first tick; -1: started in that tick's handler.
        const Clock::duration phases[] = {Clock::duration(-1), Clock::duration(0), microseconds(1), kTick / 2,
                                          kTick, kTick + microseconds(1), period / 8, period / 2,
                                          period * 9 / 10, period - kTick, period - microseconds(1)};
        for (const Clock::duration phase : phases) {
            const std::string what = std::to_string(periodMs) + " ms timer, started " +
                                     (phase < Clock::duration(0) ? "in the tick" : Ms(phase) + " after the tick");
            ManualTimers time;
            Owner running(&time);
            Owner later(&time);
            if (phase < Clock::duration(0))
                running.onTick = [&] {
                    if (!later.timer.IsRunning())
                        later.Start(periodMs);
                };
            running.Start(periodMs);
            ASSERT_TRUE(time.RunUntil([&] { return !running.ticks.empty(); }, running.started + period + kTick))
                << what;
            if (phase >= Clock::duration(0)) {
                time.RunTo(running.ticks.front() + phase);
                later.Start(periodMs);
            }
            const Clock::time_point until = later.started + 4 * period;
            time.RunTo(until);
            ExpectEveryTick(running, period, until, what + ": the running timer");
            ExpectEveryTick(later, period, until, what + ": the timer started later");
            running.timer.Stop();
            later.timer.Stop();
            EXPECT_EQ(time.Pending(), 0u) << what << ": a toolkit timer still set";
        }
    }
}

// Timers started one after the other before any of them ticks, as a window's pages and
// panels start theirs, each tick on their own phase: none waits for a later one.
TEST(SharedTimer, TimersStartedOneAfterTheOtherKeepTheirPhases)
{
    struct Case {
        int period;
        std::vector<Clock::duration> gaps;
    };
    const Case cases[] = {
        {1000, {milliseconds(300), milliseconds(300)}},
        {1000, {kTick / 2, kTick / 2, kTick / 2, kTick / 2}},
        {80, {milliseconds(3), milliseconds(10), milliseconds(25), milliseconds(79)}},
    };
    for (const Case& c : cases) {
        const milliseconds period(c.period);
        ManualTimers time;
        std::vector<std::unique_ptr<Owner>> owners;
        owners.push_back(std::make_unique<Owner>(&time));
        owners.back()->Start(c.period);
        for (const Clock::duration gap : c.gaps) {
            time.RunFor(gap);
            owners.push_back(std::make_unique<Owner>(&time));
            owners.back()->Start(c.period);
        }
        const Clock::time_point until = owners.back()->started + 3 * period;
        time.RunTo(until);
        for (size_t i = 0; i < owners.size(); ++i) {
            ExpectEveryTick(*owners[i], period, until,
                            std::to_string(c.period) + " ms, timer " + std::to_string(i) + " of " +
                                std::to_string(owners.size()) + " started " + Ms(owners[i]->started - owners[0]->started) +
                                " after the first");
            owners[i]->timer.Stop();
        }
    }
}

// Timers whose first ticks fall due within one toolkit tick share one toolkit timer and
// tick in one round; a timer due later than that has a toolkit timer of its own, and one
// started in a shared tick's handler joins the clock it started from.
TEST(SharedTimer, TimersDueWithinOneToolkitTickShareOneToolkitTimer)
{
    constexpr int kPeriodMs = 1000;
    const milliseconds period(kPeriodMs);
    ManualTimers time;
    Owner first(&time), half(&time), whole(&time), past(&time), inTick(&time);
    first.Start(kPeriodMs);
    time.RunFor(kTick / 2);
    half.Start(kPeriodMs);
    time.RunFor(kTick / 2);
    whole.Start(kPeriodMs);
    time.RunFor(microseconds(1));
    past.Start(kPeriodMs);
    first.onTick = [&] {
        if (!inTick.timer.IsRunning())
            inTick.Start(kPeriodMs);
    };
    EXPECT_EQ(half.timer.Source(), first.timer.Source());
    EXPECT_EQ(whole.timer.Source(), first.timer.Source());
    EXPECT_NE(past.timer.Source(), first.timer.Source());
    EXPECT_EQ(time.Pending(), 2u);

    const Clock::time_point until = first.started + 5 * period;
    time.RunTo(until);
    EXPECT_EQ(inTick.timer.Source(), first.timer.Source());
    EXPECT_EQ(half.ticks, first.ticks);
    EXPECT_EQ(whole.ticks, first.ticks);
    EXPECT_EQ(time.Rings(), static_cast<int>(first.ticks.size() + past.ticks.size()));
    for (Owner* owner : {&first, &half, &whole, &past, &inTick}) {
        ExpectEveryTick(*owner, period, until, "timer started " + Ms(owner->started - first.started) + " after the first");
        owner->timer.Stop();
    }
    EXPECT_EQ(time.Pending(), 0u);
}

// Stopping leaves the clock: a stopped timer ticks no more, the others go on, a restart
// keeps the period, and a timer destroyed by an earlier tick of the round is skipped. A
// one-shot start runs on the timer itself.
TEST(SharedTimer, StopRestartAndDestroyWithinARound)
{
    constexpr int kPeriodMs = 40;
    const milliseconds period(kPeriodMs);
    ManualTimers time;
    auto first = std::make_unique<Owner>(&time);
    auto second = std::make_unique<Owner>(&time);
    auto third = std::make_unique<Owner>(&time);
    first->Start(kPeriodMs);
    second->Start(kPeriodMs);
    third->Start(kPeriodMs);
    ASSERT_EQ(third->timer.Source(), first->timer.Source());

    second->timer.Stop();
    EXPECT_FALSE(second->timer.IsRunning());
    EXPECT_EQ(second->timer.GetInterval(), kPeriodMs);
    time.RunFor(2 * period + kTick);
    EXPECT_EQ(first->ticks.size(), 2u);
    EXPECT_TRUE(second->ticks.empty());

    second->started = time.Now();
    ASSERT_TRUE(second->timer.Start());
    EXPECT_TRUE(second->timer.IsRunning());
    EXPECT_EQ(second->timer.GetInterval(), kPeriodMs);

    // The first timer's tick destroys the third: the round skips it (a tick of the
    // destroyed timer would touch freed memory).
    first->onTick = [&] { third.reset(); };
    time.RunUntil([&] { return !third; }, time.Now() + period);
    first->onTick = nullptr;
    const Clock::time_point until = time.Now() + 3 * period;
    time.RunTo(until);
    ExpectEveryTick(*first, period, until, "the first timer");
    ExpectEveryTick(*second, period, until, "the restarted timer");
    first->timer.Stop();
    second->timer.Stop();
    EXPECT_EQ(time.Pending(), 0u) << "a toolkit timer still set with no timer on it";

    ASSERT_TRUE(first->timer.Start(kPeriodMs, true));
    EXPECT_EQ(first->timer.Source(), &first->timer);
    EXPECT_TRUE(first->timer.IsRunning());
    first->timer.Stop();
    EXPECT_FALSE(first->timer.IsRunning());
}

// On the toolkit's own timers: the ticks come, none before a whole period has passed since
// the start (a late tick is the machine's, an early one the fault), and stop on Stop.
TEST(SharedTimer, TicksOnTheToolkitsTimers)
{
    constexpr int kPeriodMs = 40;
    Owner a, b;
    a.Start(kPeriodMs);
    b.Start(kPeriodMs);
    ASSERT_TRUE(WaitFor([&] { return a.ticks.size() >= 3 && b.ticks.size() >= 3; }));
    for (const Owner* owner : {&a, &b}) {
        EXPECT_GE(owner->ticks.front() - owner->started, milliseconds(kPeriodMs));
        EXPECT_TRUE(owner->timer.IsRunning());
    }
    a.timer.Stop();
    const size_t stoppedAt = a.ticks.size();
    const size_t bAt = b.ticks.size();
    ASSERT_TRUE(WaitFor([&] { return b.ticks.size() >= bAt + 2; }));
    EXPECT_EQ(a.ticks.size(), stoppedAt);
    b.timer.Stop();
}

} // namespace
