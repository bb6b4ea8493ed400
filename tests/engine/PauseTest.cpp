// Pausing a subtree: its behaviours and routines stand still, waits of
// seconds are lengthened by the pause, the rest of the world goes on, and
// input still reaches the paused objects.
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    ENGINE_CLONEABLE(Counter)
    int starts = 0, updates = 0, lateUpdates = 0;
    // Zero means that the wait has not ended yet.
    std::uint64_t waitedUntil = 0;

    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    Routine WaitOneSecond() {
        co_await WaitForSeconds(1.0);
        waitedUntil = Time::frameCount();
    }
};

// The counter to be paused sits on a child of the table, so pausing the table shows that a pause
// reaches down the hierarchy; the other counter lies outside it. The step in SetUp gets both
// started before a test begins.
class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetFixedStep(1.0 / 60.0);
        table = &GameObject::Create("Table");
        inner = &GameObject::Create("Inner", table).AddComponent<Counter>();
        other = &GameObject::Create("Other").AddComponent<Counter>();
        world.Step();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step();
    }

    World world;
    GameObject* table = nullptr;
    Counter* inner = nullptr;
    Counter* other = nullptr;
};

}  // namespace

TEST_F(PauseTest, APausedSubtreeStandsStillWhileTheRestGoesOn) {
    table->SetPaused(true);
    EXPECT_TRUE(inner->gameObject().pausedInHierarchy());
    EXPECT_FALSE(other->gameObject().pausedInHierarchy());
    const int updates = inner->updates, lates = inner->lateUpdates, others = other->updates;
    Run(30);
    EXPECT_EQ(inner->updates, updates);
    EXPECT_EQ(inner->lateUpdates, lates);
    EXPECT_EQ(other->updates, others + 30);

    // A behaviour added under the paused subtree starts only when it goes on.
    auto& late = GameObject::Create("Late", table).AddComponent<Counter>();
    Run(5);
    EXPECT_EQ(late.starts, 0);
    table->SetPaused(false);
    Run(1);
    EXPECT_EQ(late.starts, 1);
    // One update for one frame: the 35 frames spent paused are not made up for.
    EXPECT_EQ(inner->updates, updates + 1);
}

TEST_F(PauseTest, AWaitOfSecondsIsLengthenedByThePause) {
    inner->StartRoutine(inner->WaitOneSecond());
    const std::uint64_t start = world.frameCount();
    Run(30);
    table->SetPaused(true);
    Run(120);
    EXPECT_EQ(inner->waitedUntil, 0u);
    table->SetPaused(false);
    // The wait of 60 frames had used 30 before the pause, and the 120 paused ones do not count.
    // After 29 more it is one frame short, and the 3 that follow leave room for rounding around
    // the expected total of 180.
    Run(29);
    EXPECT_EQ(inner->waitedUntil, 0u) << "half a second of the wait is left after the pause";
    Run(3);
    EXPECT_NEAR(static_cast<double>(inner->waitedUntil - start), 60.0 + 120.0, 1.0);
}

TEST_F(PauseTest, InputStillReachesAPausedButtonAndDestroyingAPausedObjectEndsItsPause) {
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& object = GameObject::Create("Button", &canvas);
    object.rect().SetSizeDelta({200, 200});
    object.AddComponent<Image>();
    int clicks = 0;
    object.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    // This frame has to come before the pause, since behaviours under a paused object do not
    // start.
    world.Step();
    canvas.SetPaused(true);
    world.Tap(object.rect().WorldRect().center());
    world.Step();
    EXPECT_EQ(clicks, 1);

    // The canvas goes while still paused. A full pause and release of another object afterwards
    // must leave nothing paused, so the destroyed one's pause may not linger in the world.
    GameObject::Destroy(&canvas);
    world.Step();
    table->SetPaused(true);
    table->SetPaused(false);
    EXPECT_FALSE(other->gameObject().pausedInHierarchy());
}
