// The press button of reaction play: it acts on the press, and a drag of a
// press that did not act reports where it was let go.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/PressButton.h"

using namespace engine;

namespace {

class PressButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetFixedStep(1.0 / 60.0);
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        auto& o = GameObject::Create("Card", &canvas);
        o.rect().SetSizeDelta({200, 300});
        o.AddComponent<Image>();
        button = &o.AddComponent<PressButton>();
        button->onClick.AddListener([this] { ++clicks; });
        button->onDrop.AddListener([this](Vector2 p) { drops.push_back(p); });
        world.Step();
        center = o.rect().WorldRect().center();
    }
    void Push(PointerPhase phase, Vector2 at, int id = 0) { world.PushPointer({id, phase, at}); }

    World world;
    PressButton* button = nullptr;
    Vector2 center;
    int clicks = 0;
    std::vector<Vector2> drops;
};

}  // namespace

TEST_F(PressButtonTest, ClicksInTheFrameThePointerGoesDownAndNotAgainOnRelease) {
    Push(PointerPhase::Down, center);
    world.Step();
    EXPECT_EQ(clicks, 1);
    for (int i = 0; i < 10; ++i)
        world.Step();
    Push(PointerPhase::Up, center);
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(drops.empty());
}

TEST_F(PressButtonTest, ADragOfAPressThatClickedDropsNothing) {
    Push(PointerPhase::Down, center);
    Push(PointerPhase::Move, center + Vector2{0, 200});
    Push(PointerPhase::Up, center + Vector2{0, 300});
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(drops.empty());
}

TEST_F(PressButtonTest, APressWhileDisabledClicksNothingButItsDragIsDropped) {
    button->interactable = false;
    Push(PointerPhase::Down, center);
    world.Step();
    button->interactable = true;  // ready while the pointer is held
    Push(PointerPhase::Move, center + Vector2{0, 200});
    world.Step();
    Push(PointerPhase::Up, center + Vector2{5, 300});
    world.Step();
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_FLOAT_EQ(drops[0].y, center.y + 300);
    // Held without moving it is neither a click nor a drop.
    button->interactable = false;
    Push(PointerPhase::Down, center);
    world.Step();
    button->interactable = true;
    Push(PointerPhase::Up, center);
    world.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(drops.size(), 1u);
}
