#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Writes its name and step into a shared log.
class Logged : public Behaviour {
public:
    ENGINE_CLONEABLE(Logged)
    std::string* log = nullptr;
    std::string name;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    void Start() override {
        *log += name + "s ";
        if (onStart) onStart();
    }
    void Update() override {
        *log += name + "u ";
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override { *log += name + "l "; }
};

Logged& Add(GameObject& o, std::string& log, std::string name) {
    auto& b = o.AddComponent<Logged>();
    b.log = &log;
    b.name = std::move(name);
    return b;
}

TEST(BehaviourOrderTest, ABehaviourShownLaterTakesItsPlaceInTheOrderOfRegistration) {
    World world;
    world.SetFixedStep(1.0 / 60);
    std::string log;
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B");
    auto& c = GameObject::Create("C");
    b.SetActive(false);
    Add(a, log, "a");
    Add(b, log, "b");
    Add(c, log, "c");
    world.Step();
    EXPECT_EQ(log, "as cs au cu al cl ");

    log.clear();
    b.SetActive(true);
    world.Step();
    EXPECT_EQ(log, "bs au bu cu al bl cl ");

    // Hidden and shown again: no second Start, same place.
    log.clear();
    a.SetActive(false);
    world.Step();
    a.SetActive(true);
    world.Step();
    EXPECT_EQ(log, "bu cu bl cl au bu cu al bl cl ");
}

TEST(BehaviourOrderTest, AStartThatShowsAnotherStartsItInTheSameFrame) {
    World world;
    world.SetFixedStep(1.0 / 60);
    std::string log;
    auto& early = GameObject::Create("Early");
    auto& starter = GameObject::Create("Starter");
    auto& late = GameObject::Create("Late");
    early.SetActive(false);
    late.SetActive(false);
    Add(early, log, "e");
    auto& s = Add(starter, log, "s");
    Add(late, log, "l");
    s.onStart = [&] {
        late.SetActive(true);
        early.SetActive(true);
        // Made during a Start: starts in the same pass, after the others.
        auto& made = GameObject::Create("Made");
        Add(made, log, "m");
    };
    world.Step();
    // Later in the order than the Start that showed them: the same pass;
    // earlier: the pass before Update.
    EXPECT_EQ(log, "ss ls ms es eu su lu mu el sl ll ml ");
}

TEST(BehaviourOrderTest, AnUpdateThatShowsOthersReachesThoseLaterInTheOrderInTheSamePass) {
    World world;
    world.SetFixedStep(1.0 / 60);
    std::string log;
    GameObject* objects[4];
    Logged* behaviours[4];
    for (int i = 0; i < 4; ++i) {
        objects[i] = &GameObject::Create(std::string(1, static_cast<char>('a' + i)));
        behaviours[i] = &Add(*objects[i], log, std::string(1, static_cast<char>('a' + i)));
    }
    world.Step();
    objects[0]->SetActive(false);
    objects[3]->SetActive(false);
    world.Step();
    log.clear();
    // b shows a (earlier) and d (later), hides c and shows it again, and does
    // the same to itself, which must not run it a second time.
    behaviours[1]->onUpdate = [&] {
        objects[0]->SetActive(true);
        objects[3]->SetActive(true);
        objects[2]->SetActive(false);
        objects[2]->SetActive(true);
        objects[1]->SetActive(false);
        objects[1]->SetActive(true);
    };
    world.Step();
    EXPECT_EQ(log, "bu cu du al bl cl dl ");
}

}  // namespace
