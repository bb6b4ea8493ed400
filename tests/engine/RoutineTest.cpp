/*
 * Drives coroutines on a headless world with a fixed step of 1/60 second and checks the exact
 * frame in which each wait ends. The Host's routines append strings with the current frame number
 * to its trace, and the tests start them between steps, advance the world and compare the trace.
 * The same setup covers stopping routines by handle, by name or through their object, waits held
 * by a pause or a stopped clock, and the clock itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

class Host : public Behaviour {
public:
    ENGINE_CLONEABLE(Host)
    std::vector<std::string> trace;

    // Leaves n "frame" entries, one before each wait, and writes "done" in the frame that ends the
    // last wait.
    Routine CountFrames(int n) {
        for (int i = 0; i < n; ++i) {
            trace.push_back("frame " + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
        trace.push_back("done " + std::to_string(Time::frameCount()));
    }
    Routine Seconds(double s) {
        trace.push_back("wait from " + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(s);
        trace.push_back("waited until " + std::to_string(Time::frameCount()));
    }
    // The child starts inside the co_await, in the same frame, and the parent goes on in the frame
    // in which the child finishes.
    Routine Parent() {
        trace.push_back("parent begins");
        co_await CountFrames(2);
        trace.push_back("parent ends " + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;)
            co_await NextFrame();
    }
    // Takes a pointer because a bool parameter would be copied into the coroutine, which would
    // then miss a later change. The flag must outlive the wait.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        trace.push_back("until " + std::to_string(Time::frameCount()));
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        trace.push_back("end of frame " + std::to_string(Time::frameCount()));
    }
    Routine StopsItself() {
        trace.push_back("before");
        // Called from inside the running body, which goes on to the next co_await and is not
        // resumed from there.
        StopAllRoutines();
        co_await NextFrame();
        trace.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetFixedStep(1.0 / 60.0);
        host = &GameObject::Create("Host").AddComponent<Host>();
    }
    World world;
    Host* host = nullptr;
};

// The body runs up to its first wait inside StartRoutine, so "frame 1" is there before another
// step. Three waits then end in frames 2, 3 and 4.
TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    world.Step();  // frame 1
    (void)host->StartRoutine(host->CountFrames(3));
    EXPECT_EQ(host->trace, (std::vector<std::string>{"frame 1"}));
    world.RunFrames(3);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"frame 1", "frame 2", "frame 3", "done 4"}));
}

// A wait adds up scaled frame time: at scale 0 a hundred frames add nothing, and at scale 2 each
// frame adds 2/60 s, so 0.1 s takes three.
TEST_F(RoutineTest, WaitForSecondsCountsScaledGameTime) {
    (void)host->StartRoutine(host->Seconds(0.5));
    world.RunFrames(29);
    EXPECT_EQ(host->trace.size(), 1u);
    world.Step();  // 30 frames of 1/60 s = 0.5 s
    EXPECT_EQ(host->trace.back(), "waited until 30");

    host->trace.clear();
    world.SetTimeScale(0.0f);
    (void)host->StartRoutine(host->Seconds(0.1));
    world.RunFrames(100);
    EXPECT_EQ(host->trace.size(), 1u) << "paused time never ends a wait";
    world.SetTimeScale(2.0f);
    world.RunFrames(2);
    EXPECT_EQ(host->trace.size(), 1u);
    world.Step();  // three frames at double speed make 0.1 s
    EXPECT_EQ(host->trace.size(), 2u);
}

// No frame is lost at either end of the child: it starts in frame 0 with the parent, and "done 2"
// and "parent ends 2" share a frame.
TEST_F(RoutineTest, AwaitingAChildWaitsForItsEnd) {
    (void)host->StartRoutine(host->Parent());
    world.RunFrames(2);
    EXPECT_EQ(host->trace,
              (std::vector<std::string>{"parent begins", "frame 0", "frame 1", "done 2", "parent ends 2"}));
}

// A name may be shared by several routines. Stopping "Named" ends both of them, so the count goes
// from 4 to 3 by the handle and then to 1 by the name.
TEST_F(RoutineTest, StopByHandleAndByName) {
    RoutineHandle a = host->StartRoutine(host->Forever());
    (void)host->StartRoutine("Named", host->Forever());
    (void)host->StartRoutine("Named", host->Forever());
    RoutineHandle keep = host->StartRoutine("Other", host->Forever());
    world.Step();
    EXPECT_EQ(world.RunningRoutineCount(), 4);
    host->StopRoutine(a);
    EXPECT_FALSE(host->IsRoutineRunning(a));
    host->StopRoutine("Named");
    EXPECT_EQ(world.RunningRoutineCount(), 1);
    EXPECT_TRUE(host->IsRoutineRunning(keep));
    world.Step();
    EXPECT_TRUE(host->IsRoutineRunning(keep));
}

// Deactivating the object ends its routines at once, while destroying it ends them with the frame.
TEST_F(RoutineTest, RoutinesEndWithTheirObject) {
    RoutineHandle h = host->StartRoutine(host->Forever());
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->IsRoutineRunning(h));
    host->gameObject().SetActive(true);
    h = host->StartRoutine(host->Forever());
    GameObject::Destroy(&host->gameObject());
    world.Step();
    // Asks the world by id, since the host has been destroyed by now and must not be touched.
    EXPECT_FALSE(world.IsRoutineRunning(h.id));
    EXPECT_EQ(world.RunningRoutineCount(), 0);
}

// The refusal is an invalid handle and one log line, not an exception.
TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    LogCapture log;
    host->gameObject().SetActive(false);
    RoutineHandle h = host->StartRoutine(host->Forever());
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrame) {
    bool flag = false;
    (void)host->StartRoutine(host->Until(&flag));
    world.RunFrames(5);
    EXPECT_TRUE(host->trace.empty());
    flag = true;
    world.Step();
    EXPECT_EQ(host->trace, (std::vector<std::string>{"until 6"}));
}

// The routine is started before the step, yet its entry follows the one from LateUpdate of the
// same frame 2.
TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterDrawing) {
    world.Step();
    struct Late : Behaviour {
        ENGINE_CLONEABLE(Late)
        Host* host = nullptr;
        void LateUpdate() override { host->trace.push_back("late " + std::to_string(Time::frameCount())); }
    };
    GameObject::Create("L").AddComponent<Late>().host = host;
    (void)host->StartRoutine(host->EndOfFrame());
    world.Step();
    EXPECT_EQ(host->trace, (std::vector<std::string>{"late 2", "end of frame 2"}));
}

// Frames 2 to 4 pass under the pause, so the first wait ends in frame 5. Frames 6 and 7 have
// nothing waiting, and the wait started after them must still be served in frame 8.
TEST_F(RoutineTest, AnEndOfFrameWaitHeldByAPauseResumesAfterItAndEveryFrameThatAsks) {
    world.Step();
    (void)host->StartRoutine(host->EndOfFrame());
    host->gameObject().SetPaused(true);
    world.RunFrames(3);
    EXPECT_TRUE(host->trace.empty());
    host->gameObject().SetPaused(false);
    world.Step();
    // Frames without any end-of-frame wait in between, then another.
    world.RunFrames(2);
    (void)host->StartRoutine(host->EndOfFrame());
    world.Step();
    EXPECT_EQ(host->trace, (std::vector<std::string>{"end of frame 5", "end of frame 8"}));
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    (void)host->StartRoutine(host->StopsItself());
    world.RunFrames(2);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"before"}));
    EXPECT_EQ(world.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, CustomWaitIsAskedEveryFrame) {
    struct Countdown : CustomWait {
        int* left;
        explicit Countdown(int* l) : left(l) {}
        // First asked in the frame after the start: 3 falls to 2, then 1, then 0, so the wait ends
        // in the third frame. The count lives in the User, and the wait holds a pointer to it.
        bool keepWaiting() override { return --*left > 0; }
    };
    struct User : Behaviour {
        ENGINE_CLONEABLE(User)
        bool done = false;
        int left = 3;
        Routine Run() {
            co_await Countdown(&left);
            done = true;
        }
    };
    auto& u = GameObject::Create("U").AddComponent<User>();
    (void)u.StartRoutine(u.Run());
    world.RunFrames(2);
    EXPECT_FALSE(u.done);
    world.Step();
    EXPECT_TRUE(u.done);
}

TEST(ClockTest, HeadlessClockStepsExactlyOneSixtieth) {
    World world;
    world.SetFixedStep(1.0 / 60.0);
    world.RunFrames(60);
    EXPECT_EQ(Time::frameCount(), 60u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Time::time(), 1.0, 1e-9);
    // The time scale changes deltaTime, here to 0.5/60, but leaves unscaledDeltaTime at 1/60.
    Time::SetTimeScale(0.5f);
    world.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
}

}  // namespace
