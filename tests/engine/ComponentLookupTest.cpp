#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/PointerHandler.h"

using namespace engine;

namespace {

class Shape : public Behaviour {
public:
    ENGINE_CLONEABLE(Shape)
};
class Square : public Shape {
public:
    ENGINE_CLONEABLE(Square)
};
class Tappable : public Behaviour, public PointerHandler {
public:
    ENGINE_CLONEABLE(Tappable)
};

TEST(ComponentLookupTest, AnswersFollowComponentsAddedAndDestroyed) {
    World world;
    world.SetFixedStep(1.0 / 60);
    auto& o = GameObject::Create("O");
    // Asked before there is one, and asked again: still nothing.
    EXPECT_EQ(o.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(o.GetComponent<PointerHandler>(), nullptr);
    EXPECT_EQ(o.GetComponent<Shape>(), nullptr);

    auto& square = o.AddComponent<Square>();
    EXPECT_EQ(o.GetComponent<Shape>(), &square);  // the first that is one
    EXPECT_EQ(o.GetComponent<Square>(), &square);
    EXPECT_EQ(o.GetComponent<Tappable>(), nullptr);

    auto& shape = o.AddComponent<Shape>();
    auto& tappable = o.AddComponent<Tappable>();
    EXPECT_EQ(o.GetComponent<Shape>(), &square);  // the earlier one still wins
    EXPECT_EQ(o.GetComponent<PointerHandler>(), static_cast<PointerHandler*>(&tappable));
    EXPECT_EQ(o.GetComponent<Behaviour>(), &square);
    EXPECT_EQ(o.GetComponent<Text>(), nullptr);
    EXPECT_EQ(o.GetComponent<Image>(), nullptr);  // more types than are kept

    GameObject::Destroy(&square);
    EXPECT_EQ(o.GetComponent<Shape>(), &square);  // until the frame ends
    world.Step();
    EXPECT_EQ(o.GetComponent<Shape>(), &shape);
    EXPECT_EQ(o.GetComponent<Square>(), nullptr);
    EXPECT_EQ(o.GetComponent<Behaviour>(), &shape);

    GameObject::Destroy(&tappable);
    world.Step();
    EXPECT_EQ(o.GetComponent<PointerHandler>(), nullptr);

    // A copy answers for its own components.
    auto& copy = GameObject::Instantiate(o);
    EXPECT_NE(copy.GetComponent<Shape>(), nullptr);
    EXPECT_NE(copy.GetComponent<Shape>(), &shape);
    EXPECT_EQ(&copy.GetComponent<Shape>()->gameObject(), &copy);
}

}  // namespace
