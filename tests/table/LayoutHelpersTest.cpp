/*
 * Checks the small static helpers for screen geometry, for setting single coordinates of a
 * transform, for turning screen points into local ones, and for pausing a moving body. Each test
 * makes its own TableTestWorld, and the screen helpers take their size from that world and not
 * from an argument. The placement tests add a canvas with one box, change the box through a
 * helper, and read the result back from its rectangle or body.
 */
#include <gtest/gtest.h>

#include "TableTestWorld.h"
#include "table/EX_RectTransform.h"
#include "table/EX_Rigidbody.h"
#include "table/EX_Screen.h"
#include "table/EX_Transform.h"
#include "table/LayoutKit.h"
#include "table/Rigidbody.h"
#include "table/Utility.h"

namespace {

// GetEdge follows a ray from the screen centre to the border. Angles run counter-clockwise from
// the right with y pointing up, and may be negative or beyond a full turn.
TEST(EX_ScreenTest, EdgePointsOfAPortraitScreen) {
    TableTestWorld t;
    t.world.SetScreen(1080, 1920);
    const struct {
        float degree;
        float x;
        float y;
    } cases[] = {{0, 1080, 960},   {90, 540, 1920},  {180, 0, 960},         {270, 540, 0},  {-90, 540, 0},
                 {360, 1080, 960}, {45, 1080, 1500}, {720 + 90, 540, 1920}, {135, 0, 1500}, {315, 1080, 420}};
    // At 45 degrees the ray from (540, 960) reaches x = 1080 after moving 540 sideways, so y is
    // 960 + 540 = 1500.
    for (const auto& c : cases) {
        const engine::Vector2 p = EX_Screen::GetEdge(c.degree);
        EXPECT_NEAR(p.x, c.x, 0.01f) << c.degree;
        EXPECT_NEAR(p.y, c.y, 0.01f) << c.degree;
    }
    // Steeper than the corner (about 60.6 degrees) meets the top edge.
    EXPECT_NEAR(EX_Screen::GetEdge(61.0f).y, 1920.0f, 0.01f);
    // At 60 degrees the ray climbs 540 * 1.732, about 935, by the time it meets the right edge,
    // still below the 960 to the top. At 61 degrees it would climb about 974, so it meets the top
    // first.
    EXPECT_NEAR(EX_Screen::GetEdge(60.0f).x, 1080.0f, 0.01f);
}

TEST(EX_ScreenTest, OddSizesPutTheCentreHalfAPixelTowardsTheOrigin) {
    TableTestWorld t;
    t.world.SetScreen(1081, 1921);
    // Half of 1081 is taken as 540 and half of 1921 as 960, so the right edge comes out at 540 +
    // 540 = 1080.
    EXPECT_NEAR(EX_Screen::GetEdge(0).x, 1080.0f, 0.01f);
    EXPECT_NEAR(EX_Screen::GetEdge(0).y, 960.0f, 0.01f);
    EXPECT_NEAR(EX_Screen::GetEdge(90).y, 1920.0f, 0.01f);
}

TEST(EX_ScreenTest, PhysicalSizeRatioAndAspect) {
    TableTestWorld t;
    t.world.SetScreen(1080, 1920, 440.0f);
    const engine::Vector2 size = EX_Screen::GetPhyisicalScreenSize();
    // The size is in centimetres: 1080 / 440 inches * 2.54 is about 6.23.
    EXPECT_NEAR(size.x, 6.23f, 0.01f);
    EXPECT_NEAR(size.y, 11.08f, 0.01f);
    // The ratio is height over width, about 1.78; the aspect is its inverse, 0.5625.
    EXPECT_FLOAT_EQ(EX_Screen::GetScreenRatio(), 1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(EX_Screen::GetAspect(), 1080.0f / 1920.0f);
    t.world.SetScreen(1080, 1920, 0.0f);
    // With a density of 0 the result is a zero size, not a division by zero.
    EXPECT_EQ(EX_Screen::GetPhyisicalScreenSize(), (engine::Vector2{0.0f, 0.0f}));
}

TEST(EX_ScreenTest, InitialSizeAndCornersAreFixedAtFirstUse) {
    TableTestWorld t;
    // Read back instead of compared with fixed numbers, because an earlier test in the same
    // process may already have fixed the size.
    const int w = EX_Screen::INITIAL_SCREEN_WIDTH();
    const int h = EX_Screen::INITIAL_SCREEN_HEIGHT();
    t.world.SetScreen(w + 100, h + 100);
    EXPECT_EQ(EX_Screen::INITIAL_SCREEN_WIDTH(), w);
    EXPECT_EQ(EX_Screen::SCR_POS_LB(), (ScreenPixel{0, 0}));
    // Corners are pixel positions counted from 0, so the last row is h - 1.
    EXPECT_EQ(EX_Screen::SCR_POS_LT(), (ScreenPixel{0, h - 1}));
    EXPECT_EQ(EX_Screen::SCR_POS_RB(), (ScreenPixel{w - 1, 0}));
    EXPECT_EQ(EX_Screen::SCR_POS_RT(), (ScreenPixel{w - 1, h - 1}));
}

TEST(EX_ScreenTest, AutoRotateAllAtOnce) {
    TableTestWorld t;
    // Both settings are tried, so at least one of them has to change the flags whatever they were
    // before.
    EX_Screen::SetAllAutoRotate(false);
    for (bool allowed : t.world.autoRotate)
        EXPECT_FALSE(allowed);
    EX_Screen::SetAllAutoRotate(true);
    for (bool allowed : t.world.autoRotate)
        EXPECT_TRUE(allowed);
}

class PlacementTest : public ::testing::Test {
protected:
    // The box already exists when the canvas gets its component; the step then places both on the
    // screen before a test reads positions.
    PlacementTest() {
        canvas.AddComponent<engine::Canvas>();
        t.world.Step();
    }
    TableTestWorld t;
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    // Takes canvas as its parent, so it must be declared after it.
    engine::GameObject& box = table_layout::Box("Box", canvas, {10.0f, 20.0f}, {100.0f, 50.0f});
};

TEST_F(PlacementTest, RectSettersChangeOneCoordinate) {
    auto& rt = box.rect();
    EX_RectTransform::SetAnchoredPositionY(rt, -100.0f);
    EXPECT_EQ(rt.anchoredPosition(), (engine::Vector2{10.0f, -100.0f}));
    EX_RectTransform::SetAnchoredPositionX(rt, 7.0f);
    EXPECT_EQ(rt.anchoredPosition(), (engine::Vector2{7.0f, -100.0f}));
    EX_RectTransform::SetSizeDeltaX(rt, 30.0f);
    EX_RectTransform::SetSizeDeltaY(rt, 40.0f);
    EXPECT_EQ(rt.sizeDelta(), (engine::Vector2{30.0f, 40.0f}));
}

TEST_F(PlacementTest, TransformSettersChangeOneCoordinate) {
    auto& t_ = box.rect();
    EX_Transform::SetPositionX(t_, 300.0f);
    EXPECT_FLOAT_EQ(t_.position().x, 300.0f);
    // Half of the 1920 screen height plus the box's own offset of 20, untouched by the change of
    // x.
    EXPECT_FLOAT_EQ(t_.position().y, 960.0f + 20.0f);
    EX_Transform::SetLPositionY(t_, -5.0f);
    EXPECT_FLOAT_EQ(t_.localPosition().y, -5.0f);
    EXPECT_FLOAT_EQ(t_.position().x, 300.0f);
    EX_Transform::SetLPositionZ(t_, 3.0f);
    EXPECT_FLOAT_EQ(t_.localPosition().z, 3.0f);
    EX_Transform::SetLScaleY(t_, 2.0f);
    EXPECT_EQ(t_.localScale(), (engine::Vector3{1.0f, 2.0f, 1.0f}));
    EX_Transform::SetLScale(t_, -1.0f, -1.0f, 1.0f);
    EXPECT_EQ(t_.localScale(), (engine::Vector3{-1.0f, -1.0f, 1.0f}));
    EX_Transform::SetLScale(t_, 0.5f);
    EXPECT_EQ(t_.localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(EX_Transform::GetUniformLScale(t_), 0.5f);
    canvas.rect().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The lossy scale includes the parents' scales, so the canvas is set to 1 to leave just the
    // box's own 0.5.
    EXPECT_FLOAT_EQ(EX_Transform::GetUniformLossyScale(t_), 0.5f);
    EXPECT_EQ(&EX_Transform::GetRectTransform(t_), &t_);
}

// Negating both axes is a half turn about the pivot. The covered rectangle stays the same only
// when the pivot is in the middle.
TEST_F(PlacementTest, UpsideDownScaleTurnsATextInPlace) {
    auto& text = table_layout::Fill("Text", box);
    const engine::Rect before = text.rect().WorldRect();
    EX_Transform::SetLScale(text.rect(), -1.0f, -1.0f, 1.0f);
    EXPECT_EQ(text.rect().WorldRect(), before);
}

TEST_F(PlacementTest, DestroyChildrenTakesEveryChild) {
    for (const char* name : {"a", "b", "c"})
        engine::GameObject::Create(name, &box);
    EX_Transform::DestroyChildren(box.rect());
    // Destroyed children can remain listed until a frame has run, so they are counted after the
    // step.
    t.world.Step();
    EXPECT_EQ(box.childCount(), 0);
    EXPECT_FALSE(box.IsDestroyed());
}

TEST_F(PlacementTest, ScreenPointToLocalPointAndBack) {
    auto& child = table_layout::Box("Child", box, {0.0f, 0.0f}, {10.0f, 10.0f});
    box.rect().SetLocalScale({2.0f, 2.0f, 1.0f});
    const engine::Vector2 point{700.0f, 1200.0f};
    // The result is in the space of the child's parent, not of the child. The box sits at (550,
    // 980) with scale 2, so (700, 1200) becomes (75, 110).
    const engine::Vector2 local = Utility::GetUILocalPosAtScreenPoint(child.rect(), point);
    EXPECT_EQ(box.rect().LocalToWorld(local), point);
    Utility::SetUIAtScreenPoint(child.rect(), point);
    // A small tolerance covers rounding on the way through local space and back.
    EXPECT_NEAR(child.rect().position().x, point.x, 1e-3);
    EXPECT_NEAR(child.rect().position().y, point.y, 1e-3);
    EXPECT_FLOAT_EQ(child.rect().localPosition().z, 0.0f);
}

TEST_F(PlacementTest, PausedBodyKeepsItsMotionUntilResumed) {
    auto& body = box.AddComponent<Rigidbody>();
    body.velocity = {60.0f, 0.0f, 0.0f};
    body.angularVelocity = {0.0f, 30.0f, 0.0f};
    const float x0 = box.rect().localPosition().x;
    t.world.RunFrames(60);
    // 60 units a second for 60 frames is one second of motion, so the box moves by 60.
    EXPECT_NEAR(box.rect().localPosition().x, x0 + 60.0f, 0.5f);
    EX_Rigidbody::Pause(body);
    EXPECT_TRUE(body.IsSleeping());
    // Pausing zeroes the live velocity, so the motion to be restored has to be held elsewhere
    // until Resume.
    EXPECT_EQ(body.velocity, (engine::Vector3{}));
    const float x1 = box.rect().localPosition().x;
    t.world.RunFrames(30);
    EXPECT_FLOAT_EQ(box.rect().localPosition().x, x1);
    EX_Rigidbody::Resume(body);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_EQ(body.velocity, (engine::Vector3{60.0f, 0.0f, 0.0f}));
    EXPECT_EQ(body.angularVelocity, (engine::Vector3{0.0f, 30.0f, 0.0f}));
    // The component that holds the saved motion is looked for after a frame has passed, when its
    // removal has taken effect.
    t.world.Step();
    EXPECT_EQ(box.GetComponent<EX_Rigidbody::Rigidbody_Velocity>(), nullptr);
    // Resuming again without a pause is reported and changes nothing.
    engine::LogCapture log;
    EX_Rigidbody::Resume(body);
    // Exactly one line is logged, and with no saved motion left the current velocity must stay as
    // it is.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(body.velocity, (engine::Vector3{60.0f, 0.0f, 0.0f}));
}

}  // namespace
