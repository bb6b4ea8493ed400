/*
 * Covers the time-related helpers: the repeating timer, the skippable wait, time scale,
 * performance log and frame rate display, and also the assert and logging helpers. World-based
 * tests run at a fixed step of 1/60 second, so elapsed time follows from the number of frames.
 * PerformanceCheck keeps its records in a static list, so its tests clear that list before and
 * after use.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "foundation/ConditionalLog.h"
#include "foundation/EX_Time.h"
#include "foundation/FPS_Viewer.h"
#include "foundation/MyAssert.h"
#include "foundation/PerformanceCheck.h"
#include "foundation/SkippableWaitForSeconds.h"
#include "foundation/Timer.h"

TEST(TimerTest, FirstIntervalThenRepeatingInterval) {
    Timer timer(1.0f, 0.5f);
    std::vector<int> firedAt;
    int step = 0;
    // Captures step by reference, so the loop below has to count with this same variable for the
    // right step to be recorded.
    timer.listeners.push_back([&] { firedAt.push_back(step); });
    for (step = 1; step <= 14; ++step)
        timer.Update(0.25f);
    // 1.25 > 1.0 at the fifth step (not at exactly 1.0), then 0.75 > 0.5 every third step.
    EXPECT_EQ(firedAt, (std::vector<int>{5, 8, 11, 14}));
}

TEST(TimerTest, ListenersRunInOrderAndResetStartsOver) {
    Timer timer(0.5f, 10.0f);
    std::string order;
    timer.listeners.push_back([&] { order += "a"; });
    timer.listeners.push_back([&] { order += "b"; });
    timer.Update(2.0f);  // one firing per call, overshoot dropped
    EXPECT_EQ(order, "ab");
    EXPECT_FALSE(timer.first);
    // The time beyond the interval is not carried over: 2.0 would cover the 0.5 interval four
    // times, yet the timer fires once and starts again from zero.
    EXPECT_EQ(timer.elapsedTime, 0.0f);
    // Now the 10 second interval applies, so another 2.0 is not enough.
    timer.Update(2.0f);
    EXPECT_EQ(order, "ab");
    timer.Reset();
    EXPECT_TRUE(timer.first);
    // Reset brings back the first interval of 0.5, which 0.6 exceeds.
    timer.Update(0.6f);
    EXPECT_EQ(order, "abab");
}

namespace {

// Runs one SkippableWaitForSeconds as a routine and notes the game time on both sides of it. A
// value of -1 means that point was not reached yet.
class Waiter : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Waiter)
    float seconds = 3.0f;
    std::function<bool()> skip;
    double startedAt = -1.0;
    double endedAt = -1.0;

    // The wait begins in Start and not when the component is added, so tests can still set skip
    // after AddComponent.
    void Start() override { StartRoutine(Wait()); }

private:
    engine::Routine Wait() {
        startedAt = engine::Time::time();
        co_await SkippableWaitForSeconds(seconds, skip);
        endedAt = engine::Time::time();
    }
};

struct TimingWorldTest : ::testing::Test {
    TimingWorldTest() { world.SetFixedStep(1.0 / 60); }
    engine::World world;
};

using SkippableWaitTest = TimingWorldTest;

}  // namespace

TEST_F(SkippableWaitTest, EndsWhenTheTimeIsUp) {
    auto& waiter = engine::GameObject::Create("W").AddComponent<Waiter>();
    world.RunSeconds(2.9);
    EXPECT_LT(waiter.endedAt, 0.0);
    world.RunSeconds(0.2);
    // The first frame whose game time reaches the end.
    EXPECT_GE(waiter.endedAt - waiter.startedAt, 3.0);
    // The wait is only looked at once per frame, so it may end up to one frame late but no later.
    EXPECT_LT(waiter.endedAt - waiter.startedAt, 3.0 + 1.0 / 60);
}

TEST_F(SkippableWaitTest, ThePredicateCutsItShort) {
    auto& waiter = engine::GameObject::Create("W").AddComponent<Waiter>();
    waiter.skip = [] { return engine::Time::time() >= 1.0; };
    world.RunSeconds(1.5);
    EXPECT_GE(waiter.endedAt, 1.0);
    EXPECT_LT(waiter.endedAt, 1.0 + 1.0 / 60);
}

TEST_F(SkippableWaitTest, AtTimeScaleZeroOnlyThePredicateEndsIt) {
    bool skip = false;
    auto& waiter = engine::GameObject::Create("W").AddComponent<Waiter>();
    waiter.skip = [&] { return skip; };
    // One step lets Start run, so the wait is already under way when time stops.
    world.Step();
    EX_Time::Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // 600 frames would be ten seconds at normal speed, well past the three seconds of the wait,
    // but game time stands still.
    world.RunFrames(600);
    EXPECT_LT(waiter.endedAt, 0.0);
    skip = true;
    world.Step();
    world.Step();
    EXPECT_GE(waiter.endedAt, 0.0);
    // The time scale is global, so it is put back to 1 here.
    EX_Time::Resume();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SkippableWaitTest, PredicateIsAskedBeforeTheClock) {
    engine::Time::SetTimeScale(1.0f);
    int asked = 0;
    // The time is already up at zero seconds, so only the counter can show that the predicate was
    // still asked, and just once.
    SkippableWaitForSeconds wait(0.0f, [&] { return ++asked > 0; });
    EXPECT_FALSE(wait.keepWaiting());
    EXPECT_EQ(asked, 1);
    // Without a predicate only the clock decides, and five seconds have not passed.
    SkippableWaitForSeconds noPredicate(5.0f, nullptr);
    EXPECT_TRUE(noPredicate.keepWaiting());
}

TEST_F(TimingWorldTest, TimeScaleRefusesNonsense) {
    engine::LogCapture log;
    EX_Time::SetTimeScale(2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    EX_Time::SetTimeScale(-1.0f);
    // The refused value leaves the earlier scale in force; it is not replaced by zero or one.
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "-1は範囲外"));
}

TEST(PerformanceCheckTest, StopLogsAndKeepsTheMeasurement) {
    PerformanceCheck::ClearLog();
    engine::LogCapture log;
    PerformanceCheck::Start();
    PerformanceCheck::Stop("deal");
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "**********PERFORMANCE CHECK**********");
    EXPECT_EQ(log.Lines()[2].text, "*************************************");
    ASSERT_EQ(PerformanceCheck::listLog.size(), 1u);
    const auto& record = PerformanceCheck::listLog[0];
    // Zero is a valid result, as so short a measurement can round down to 0 ms.
    EXPECT_GE(record.m_Milliseconds, 0);
    EXPECT_EQ(record.m_strComment, "deal:" + std::to_string(record.m_Milliseconds) + "ms");
    EXPECT_EQ(log.Lines()[1].text, record.m_strComment);
    PerformanceCheck::ClearLog();
    EXPECT_TRUE(PerformanceCheck::listLog.empty());
}

TEST(PerformanceCheckTest, SummaryWithShares) {
    PerformanceCheck::ClearLog();
    // Records are put in by hand, since measured times would vary. The shares follow from the
    // total of 40 ms: 30 is 75% and 10 is 25%.
    PerformanceCheck::listLog.push_back({30, "A:30ms"});
    PerformanceCheck::listLog.push_back({10, "B:10ms"});
    engine::LogCapture log;
    PerformanceCheck::ShowLog();
    std::vector<std::string> lines;
    for (const auto& l : log.Lines())
        lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"**********PERFORMANCE CHECK LOG**********",
                                               "Log 0000: 30ms(75.00%) A:30ms",
                                               "Log 0001: 10ms(25.00%) B:10ms", "Total Milliseconds:40ms",
                                               "*****************************************"}));
    PerformanceCheck::ClearLog();
    // With a total of zero the share would be 0 / 0, so this case must print 0.00%.
    PerformanceCheck::listLog.push_back({0, "C:0ms"});
    log.Clear();
    PerformanceCheck::ShowLog();
    EXPECT_TRUE(log.Contains("Log 0000: 0ms(0.00%) C:0ms"));
    PerformanceCheck::ClearLog();
}

TEST_F(TimingWorldTest, FrameRateDisplay) {
    engine::Scenes::Register("FpsTestScene", [](engine::World&) {});
    auto& holder = engine::GameObject::Create("Fps");
    auto& text = holder.AddComponent<engine::Text>();
    auto& viewer = holder.AddComponent<FPS_Viewer>();
    viewer.m_Text = &text;
    world.Step();
    EXPECT_TRUE(holder.survivesSceneLoad());
    // The ring has its full 30 slots from the start, with zeros in those not yet written.
    ASSERT_EQ(viewer.m_listDeltaTime.size(), 30u);
    // Searching backwards from position 0 can match only at the beginning, so this tests the
    // prefix and leaves the average open.
    EXPECT_EQ(text.text.rfind("FPS:60.00\nAveFPS:", 0), 0u) << text.text;
    EXPECT_NE(text.text, "FPS:60.00\nAveFPS:60.00");  // the zeros still in the ring read high
    // Together with the first step this fills 29 slots, so one zero still distorts the average.
    world.RunFrames(28);
    EXPECT_NE(text.text, "FPS:60.00\nAveFPS:60.00");
    world.Step();  // the thirtieth frame
    EXPECT_EQ(text.text, "FPS:60.00\nAveFPS:60.00");
    // After 30 frames the write position has wrapped round to the first slot.
    EXPECT_EQ(viewer.m_nIndex, 0);
    ASSERT_TRUE(world.LoadSceneNow("FpsTestScene"));
    EXPECT_FALSE(holder.IsDestroyed());
}

TEST(MyAssertTest, ChecksAreInertAndMessagesSayWhere) {
    engine::LogCapture log;
    // The checks below are given conditions that do not hold, and still nothing is logged.
    MyAssert::IsTrue(false, "never");
    MyAssert::IsFalse(true, "never");
    int* none = nullptr;
    MyAssert::IsNotNull(none, "never");
    MyAssert::IsNull(&log, "never");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(MyAssert::ConvertMessage("broken", "Deal", "/src/match/GC_Deal.cpp", 42),
              "Deal in GC_Deal.cpp at 42 line\nbroken");
    // The file name starts after the last separator, whether slash or backslash; a path without
    // one is used whole.
    EXPECT_EQ(MyAssert::ConvertMessage("m", "F", "C:\\game\\x.cs", 1), "F in x.cs at 1 line\nm");
    EXPECT_EQ(MyAssert::ConvertMessage("m", "F", "plain.cpp", 7), "F in plain.cpp at 7 line\nm");
}

TEST(ConditionalLogTest, WritesAnyValueAsText) {
    engine::LogCapture log;
    ConditionalLog::Log(42);
    ConditionalLog::Log(std::string("情報"));
    ConditionalLog::LogError("壊れた");
    ConditionalLog::LogError(1.5);
    // The comparison is just a way to pass a bool, which is written as "True" with a capital
    // letter.
    ConditionalLog::Log(engine::LogLevel::Warning == engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "42"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "情報"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "壊れた"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "1.5"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "True"));
}
