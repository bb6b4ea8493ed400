/*
 * Follows singleton components through their life: creation on first access, adoption of one
 * already in the scene, refusal when there are several, destruction and scene loads.
 * CountingManager is built on Manager and survives a scene load, while SceneSingleton is built on
 * SingletonMono directly and does not. Their static counters show how often each was initialised,
 * and the captured log shows which path was taken. Destruction has two stages: an object is marked
 * at once and goes away at the end of the frame, so several tests step the world in between.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "foundation/FindObject.h"
#include "foundation/Manager.h"
#include "foundation/SingletonMono.h"

namespace {

// Counts how often it is initialised. The counter is static, so it adds up over successive
// instances within one test.
class CountingManager : public Manager<CountingManager> {
public:
    static constexpr const char* kClassName = "CountingManager";
    ENGINE_CLONEABLE(CountingManager)
    static inline int initializations = 0;

protected:
    void InitializeInternal() override {
        // The override replaces Manager's version, so without this call Manager's own part of the
        // set-up would be skipped.
        Manager::InitializeInternal();
        ++initializations;
    }
};

// A scene-local singleton: does not survive scene loads.
class SceneSingleton : public SingletonMono<SceneSingleton> {
public:
    static constexpr const char* kClassName = "SceneSingleton";
    ENGINE_CLONEABLE(SceneSingleton)
    static inline int initializations = 0;

protected:
    void InitializeInternal() override { ++initializations; }
};

// A plain component without singleton behaviour; tag tells one instance from another.
class Marker : public engine::Component {
public:
    ENGINE_CLONEABLE(Marker)
    int tag = 0;
};

// Gives each test a fresh world and log. The log is declared after the world, so it is built
// second and destroyed first.
class SingletonMonoTest : public ::testing::Test {
protected:
    SingletonMonoTest() {
        world.SetFixedStep(1.0 / 60);
        // The counters are static and would otherwise carry over from the test before.
        CountingManager::initializations = 0;
        SceneSingleton::initializations = 0;
    }
    engine::World world;
    engine::LogCapture log;
};

// Counts root objects with this name. Objects already marked as destroyed can still be in the list
// until the frame ends, so they are left out; children are not looked at.
int LiveRoots(const engine::World& world, const std::string& name) {
    int count = 0;
    for (const auto& root : world.roots())
        if (root->name() == name && !root->IsDestroyed()) ++count;
    return count;
}

}  // namespace

TEST_F(SingletonMonoTest, FirstAccessCreatesOneObjectNamedAfterTheClass) {
    CountingManager* first = CountingManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "CountingManager");
    EXPECT_EQ(LiveRoots(world, "CountingManager"), 1);
    EXPECT_EQ(CountingManager::initializations, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SingletonMono (CountingManager)を作成しました。"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Manager: CountingManagerを初期化しました。"));

    // Emptied so that the check below proves the second access logged nothing.
    log.Clear();
    EXPECT_EQ(CountingManager::instance(), first);
    EXPECT_EQ(CountingManager::initializations, 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonMonoTest, AdoptsTheOnePlacedInTheScene) {
    auto& placed = engine::GameObject::Create("Scene");
    // The manager sits on a child here, because a root object would not show the move to the top
    // level.
    auto& child = engine::GameObject::Create("Music", &placed);
    CountingManager& existing = child.AddComponent<CountingManager>();
    std::size_t roots = world.roots().size();

    EXPECT_EQ(CountingManager::instance(), &existing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "SingletonMono (CountingManager)が一つだけあったので、それを使用する。"));
    EXPECT_EQ(CountingManager::initializations, 1);
    // Nothing new; the manager moved to the root to survive scene loads.
    EXPECT_EQ(existing.gameObject().parent(), nullptr);
    // The one extra root is "Music" itself after leaving its parent. It keeps its name, so no root
    // is called "CountingManager".
    EXPECT_EQ(world.roots().size(), roots + 1);
    EXPECT_EQ(LiveRoots(world, "CountingManager"), 0);
}

TEST_F(SingletonMonoTest, InactiveObjectsAreNotAdopted) {
    auto& hidden = engine::GameObject::Create("Hidden");
    hidden.AddComponent<SceneSingleton>();
    hidden.SetActive(false);
    SceneSingleton* made = SceneSingleton::instance();
    ASSERT_NE(made, nullptr);
    // The search passes over the inactive object, so a second SceneSingleton is created beside it.
    EXPECT_NE(&made->gameObject(), &hidden);
    EXPECT_TRUE(log.Contains("SingletonMono (SceneSingleton)を作成しました。"));
}

TEST_F(SingletonMonoTest, SeveralObjectsGiveNoInstance) {
    engine::GameObject::Create("A").AddComponent<SceneSingleton>();
    engine::GameObject::Create("B").AddComponent<SceneSingleton>();
    // With two candidates neither is picked: the result is null, an error is logged and nothing is
    // initialised.
    EXPECT_EQ(SceneSingleton::instance(), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "SingletonMono (SceneSingleton)が複数存在しています。"));
    EXPECT_EQ(SceneSingleton::initializations, 0);
    EXPECT_TRUE(SceneSingleton::IsNull());
}

TEST_F(SingletonMonoTest, IsNullNeverCreates) {
    // IsNull only looks, while instance() creates on demand. Code that must not bring a manager to
    // life has to ask IsNull first.
    EXPECT_TRUE(CountingManager::IsNull());
    EXPECT_EQ(LiveRoots(world, "CountingManager"), 0);
    EXPECT_TRUE(log.Lines().empty());
    CountingManager::instance()->Setup();
    EXPECT_FALSE(CountingManager::IsNull());
}

TEST_F(SingletonMonoTest, DestroyThenAccessMakesAFreshInitialisedInstance) {
    CountingManager* first = CountingManager::instance();
    CountingManager::Destroy();
    EXPECT_TRUE(CountingManager::IsNull());
    // The pointer may still be read here, because the object is only marked until the frame ends.
    EXPECT_TRUE(first->gameObject().IsDestroyed());

    log.Clear();
    CountingManager* second = CountingManager::instance();
    ASSERT_NE(second, nullptr);
    // The old object still exists at this point, so the new one cannot share its address.
    EXPECT_NE(second, first);
    EXPECT_EQ(CountingManager::initializations, 2);
    EXPECT_TRUE(log.Contains("SingletonMono (CountingManager)を作成しました。"));
    EXPECT_TRUE(log.Contains("Manager: CountingManagerを初期化しました。"));

    // The old object goes at the end of the frame and says so; the new
    // instance stays the instance and is not initialised again.
    world.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SingletonMono (CountingManager)が破棄された。"));
    EXPECT_FALSE(CountingManager::IsNull());
    log.Clear();
    EXPECT_EQ(CountingManager::instance(), second);
    EXPECT_EQ(CountingManager::initializations, 2);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonMonoTest, DestroyingTheObjectAnotherWayClearsTheInstance) {
    CountingManager* first = CountingManager::instance();
    engine::GameObject::Destroy(&first->gameObject());
    // The singleton has to notice the mark on its object at once, before the step and without its
    // own Destroy being called.
    EXPECT_TRUE(CountingManager::IsNull());
    world.Step();
    EXPECT_TRUE(log.Contains("SingletonMono (CountingManager)が破棄された。"));
    EXPECT_NE(CountingManager::instance(), nullptr);
    EXPECT_EQ(CountingManager::initializations, 2);
}

TEST_F(SingletonMonoTest, DestroyingAStraySecondObjectKeepsTheInstance) {
    CountingManager* live = CountingManager::instance();
    auto& stray = engine::GameObject::Create("Stray");
    // Added directly and not through instance(), so it is never initialised and the count stays at
    // 1.
    stray.AddComponent<CountingManager>();
    engine::GameObject::Destroy(&stray);
    world.Step();
    // The message carries the name of the object, not of the class; the two are the same only for
    // objects the singleton made itself.
    EXPECT_TRUE(log.Contains("SingletonMono (Stray)が破棄された。"));
    // Destroying a component that is not the current instance must not clear the shared pointer.
    EXPECT_FALSE(CountingManager::IsNull());
    EXPECT_EQ(CountingManager::instance(), live);
    EXPECT_EQ(CountingManager::initializations, 1);
}

TEST_F(SingletonMonoTest, ManagersSurviveSceneLoadsPlainSingletonsDoNot) {
    // An empty scene is enough, since only the effect of loading it matters.
    engine::Scenes::Register("SingletonMonoTestScene", [](engine::World&) {});
    CountingManager* manager = CountingManager::instance();
    SceneSingleton* local = SceneSingleton::instance();
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(world.LoadSceneNow("SingletonMonoTestScene"));
    EXPECT_FALSE(CountingManager::IsNull());
    EXPECT_EQ(CountingManager::instance(), manager);
    EXPECT_TRUE(SceneSingleton::IsNull());
    EXPECT_TRUE(log.Contains("SingletonMono (SceneSingleton)が破棄された。"));
}

TEST_F(SingletonMonoTest, EndOfTheWorldLeavesNoDanglingInstance) {
    {
        engine::World inner;
        ASSERT_NE(SceneSingleton::instance(), nullptr);
    }
    // The static instance outlives any world, so the end of the inner world has to clear it, or it
    // would point to a freed object.
    EXPECT_TRUE(SceneSingleton::IsNull());
}

TEST_F(SingletonMonoTest, FindObjectReturnsTheFirstListedComponentOfTheType) {
    auto& a = engine::GameObject::Create("A");
    auto& b = engine::GameObject::Create("B");
    auto& c = engine::GameObject::Create("C");
    b.AddComponent<Marker>().tag = 2;
    c.AddComponent<Marker>().tag = 3;
    auto& finder = engine::GameObject::Create("Finder").AddComponent<FindObject>();
    // Markers exist in the world already, but the search covers only m_list, which is still empty.
    EXPECT_EQ(finder.SearchType<Marker>(), nullptr);
    finder.m_list = {&a, &b, &c};
    ASSERT_NE(finder.SearchType<Marker>(), nullptr);
    // Object a has no Marker and is skipped; b comes before c in the list and wins.
    EXPECT_EQ(finder.SearchType<Marker>()->tag, 2);
    EXPECT_EQ(finder.SearchType<SceneSingleton>(), nullptr);

    engine::GameObject::Destroy(&b);
    // No step is needed: b is still listed but marked as destroyed, so the search moves on to c.
    EXPECT_EQ(finder.SearchType<Marker>()->tag, 3);

    finder.Delete();
    EXPECT_TRUE(finder.gameObject().IsDestroyed());
}
