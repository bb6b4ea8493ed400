#include <gtest/gtest.h>

#include <functional>
#include <string>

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
    void Start() override {
        *log += name + "s ";
        if (onStart) onStart();
    }
    void Update() override { *log += name + "u "; }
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

}  // namespace
