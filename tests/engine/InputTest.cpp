/*
 * Drives pointer input through whole frames of a world and checks what buttons, drop-downs and
 * rectangles make of it. The fixture gives its tests a world and a canvas; a test adds boxes under
 * the canvas, pushes pointer events or taps, steps the world, and only then reads its click
 * counters. Unless a test resizes the screen, one canvas unit is one pixel and the canvas centre
 * is at (540, 960), with y growing upwards; the expected positions are worked out from that. The
 * last test does without the fixture, because it needs a scene that is loaded while the world
 * runs.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetFixedStep(1.0 / 60.0);
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // Takes the canvas through one frame before a test puts boxes under it and measures them.
        world.Step();
    }
    // Builds a box that can be clicked, under the canvas unless a parent is given. The Image is
    // what a pointer hits and the Button turns the hit into a click, so both are needed. The
    // listener keeps the `clicks` pointer itself, so the counter has to live as long as the button
    // can be tapped.
    GameObject& MakeButton(const char* name, Vector2 pos, Vector2 size, int* clicks,
                           GameObject* parent = nullptr) {
        auto& o = GameObject::Create(name, parent ? parent : canvas);
        o.rect().SetAnchoredPosition(pos);
        o.rect().SetSizeDelta(size);
        o.AddComponent<Image>();
        o.AddComponent<Button>().onClick.AddListener([clicks] { ++*clicks; });
        return o;
    }
    static Vector2 Center(const GameObject& o) { return o.rect().WorldRect().center(); }

    World world;
    GameObject* canvas = nullptr;
};

TEST_F(InputTest, CanvasMapsReferenceUnitsToScreenPixels) {
    // Half the reference size of 1080 by 1920, so a canvas unit is half a pixel: the 200 by 100
    // button measures 100 by 50 pixels and its left edge is 50 pixels left of the centre at 270.
    world.SetScreen(540, 960);
    world.Step();
    int clicks = 0;
    auto& b = MakeButton("B", {0, 0}, {200, 100}, &clicks);
    Rect r = b.rect().WorldRect();
    EXPECT_FLOAT_EQ(r.x, 270 - 50);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 50);
    // A wider window letterboxes: the canvas keeps its proportions, centred.
    world.SetScreen(1920, 1920);
    world.Step();
    Rect c = world.canvasRect();
    // The height limits the scale to 1920 / 1920 = 1, so the canvas is 1080 pixels wide, and the
    // 840 left over are split into 420 on each side.
    EXPECT_FLOAT_EQ(c.width, 1080);
    EXPECT_FLOAT_EQ(c.x, 420);
}

TEST_F(InputTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    int a = 0, b = 0;
    auto& left = MakeButton("Left", {-300, 0}, {200, 200}, &a);
    auto& right = MakeButton("Right", {300, 0}, {200, 200}, &b);
    world.Tap(Center(left));
    world.Step();
    EXPECT_EQ(a, 1);
    // The boxes span 140 to 340 and 740 to 940 across, so the release is clearly outside the
    // pressed button. Press and release arrive in one frame, and neither button may count a click:
    // the left one stays at 1 from the tap before.
    world.PushPointer({0, PointerPhase::Down, Center(left)});
    world.PushPointer({0, PointerPhase::Up, Center(right)});
    world.Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(InputTest, TopmostTargetWinsAndDisabledButtonsSwallowPresses) {
    int below = 0, above = 0;
    auto& under = MakeButton("Under", {0, 0}, {300, 300}, &below);
    // Made later under the same parent, so it lies on top. Both boxes share their centre, and each
    // tap below therefore falls on the two of them at once.
    auto& over = MakeButton("Over", {0, 0}, {200, 200}, &above);
    world.Tap(Center(over));
    world.Step();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    over.GetComponent<Button>()->interactable = false;
    world.Tap(Center(over));
    world.Step();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0) << "a disabled button on top still blocks";
    // With its image no longer a target, the upper button stops catching the pointer altogether,
    // unlike a disabled one, and the tap reaches the button below.
    over.GetComponent<Image>()->raycastTarget = false;
    world.Tap(Center(over));
    world.Step();
    EXPECT_EQ(below, 1);
    // Bring the lower one to the front: now it is hit first.
    over.GetComponent<Image>()->raycastTarget = true;
    over.GetComponent<Button>()->interactable = true;
    under.SetAsLastSibling();
    world.Tap(Center(over));
    world.Step();
    EXPECT_EQ(below, 2);
}

TEST_F(InputTest, HiddenButtonsAreNotHit) {
    int clicks = 0;
    auto& b = MakeButton("B", {0, 0}, {200, 200}, &clicks);
    b.SetActive(false);
    world.Tap(Center(b));
    world.Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, TwoPointersAtOnceBothClick) {
    int a = 0, b = 0;
    auto& top = MakeButton("Top", {0, 600}, {200, 200}, &a);
    auto& bottom = MakeButton("Bottom", {0, -600}, {200, 200}, &b);
    world.PushPointer({0, PointerPhase::Down, Center(bottom)});
    world.PushPointer({1, PointerPhase::Down, Center(top)});
    world.Step();
    EXPECT_TRUE(Input::IsPointerDown(0));
    EXPECT_TRUE(Input::IsPointerDown(1));
    // The fingers are lifted in the opposite order to the presses. Each release has to be matched
    // with the press of its own pointer id, not with the latest press.
    world.PushPointer({1, PointerPhase::Up, Center(top)});
    world.PushPointer({0, PointerPhase::Up, Center(bottom)});
    world.Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(InputTest, PrimaryReleaseIsSeenForOneFrame) {
    world.PushPointer({1, PointerPhase::Down, {10, 10}});
    world.PushPointer({1, PointerPhase::Up, {10, 10}});
    world.Step();
    EXPECT_FALSE(Input::primaryPointerReleased()) << "only the primary pointer counts";
    world.Tap({10, 10});
    world.Step();
    EXPECT_TRUE(Input::primaryPointerReleased());
    // A step without new input has to clear the flag, or code that polls it each frame would see
    // one release several times.
    world.Step();
    EXPECT_FALSE(Input::primaryPointerReleased());
}

TEST_F(InputTest, ListenersCanBeReplaced) {
    int first = 0, second = 0;
    auto& b = MakeButton("B", {0, 0}, {200, 200}, &first);
    auto& button = *b.GetComponent<Button>();
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([&] { ++second; });
    world.Tap(Center(b));
    world.Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(InputTest, DropdownOpensAndPicksAnOptionByTaps) {
    auto& o = GameObject::Create("Level", canvas);
    o.rect().SetSizeDelta({300, 100});
    o.AddComponent<Image>();
    GameObject::Create("Label", &o).AddComponent<Text>();
    auto& dd = o.AddComponent<Dropdown>();
    dd.options = {"Lv.1", "Lv.2", "Lv.3"};
    dd.RefreshShownValue();
    // No option has the index -1, so a listener that was never called cannot pass for one that
    // reported a choice.
    int changed = -1;
    dd.onValueChanged.AddListener([&](int v) { changed = v; });

    world.Tap(Center(o));
    world.Step();
    ASSERT_TRUE(dd.IsExpanded());
    GameObject* item = dd.ItemObject(2);
    ASSERT_NE(item, nullptr);
    world.Tap(Center(*item));
    world.Step();
    EXPECT_EQ(dd.value(), 2);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(o.Find<Text>("Label")->text, "Lv.3");
    // The choice and the label are checked right after the tap's own frame, but the list is given
    // one more frame to close.
    world.Step();
    EXPECT_FALSE(dd.IsExpanded());
}

TEST_F(InputTest, AnOpenDropdownListFollowsAResizeAndMayBeLeftOpenAtTheEnd) {
    auto& o = GameObject::Create("Level", canvas);
    o.rect().SetSizeDelta({300, 100});
    o.AddComponent<Image>();
    auto& dd = o.AddComponent<Dropdown>();
    dd.options = {"Lv.1", "Lv.2", "Lv.3"};
    world.Tap(Center(o));
    world.Step();
    ASSERT_TRUE(dd.IsExpanded());
    world.SetScreen(1920, 1080);
    world.Step();
    // The list is allowed a second frame to settle after the resize before its place is measured.
    world.Step();
    ASSERT_TRUE(dd.IsExpanded());
    // The list still hangs right below the drop-down.
    const Rect own = o.rect().WorldRect();
    const Rect first = dd.ItemObject(0)->rect().WorldRect();
    EXPECT_NEAR(first.x + first.width * 0.5f, own.x + own.width * 0.5f, 1.0f);
    // With y growing upwards, this compares the top edge of the first item with the bottom edge of
    // the drop-down; up to 6 pixels of gap or overlap are accepted.
    EXPECT_NEAR(first.y + first.height, own.y, 6.0f);
    // The world then closes with the list still open: its root may go first.
}

TEST_F(InputTest, LocalPointOfABoxRoundTrips) {
    auto& panel = GameObject::Create("Panel", canvas);
    panel.rect().SetAnchoredPosition({100, -200});
    panel.rect().SetLocalScale({2, 2, 1});
    Vector2 world_ = panel.rect().LocalToWorld({10, 20});
    Vector2 back = panel.rect().WorldToLocal(world_);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 20, 1e-3);
    // Canvas centre 540, plus the panel's offset of 100, plus the local 10 doubled by the panel's
    // scale. The round trip alone would also pass if both directions left out the same term.
    EXPECT_NEAR(world_.x, 540 + 100 + 20, 1e-3);
}

TEST_F(InputTest, StretchedChildFillsParentWithAnchors) {
    auto& panel = GameObject::Create("Panel", canvas);
    panel.rect().SetSizeDelta({400, 200});
    auto& fill = GameObject::Create("Fill", &panel);
    fill.rect().SetAnchors({0, 0}, {1, 1});
    // With anchors on the parent's corners, the size delta is added to the parent's size: 400 - 20
    // = 380 wide and 200 - 20 = 180 high.
    fill.rect().SetSizeDelta({-20, -20});
    Rect r = fill.rect().WorldRect();
    EXPECT_FLOAT_EQ(r.width, 380);
    EXPECT_FLOAT_EQ(r.height, 180);
    EXPECT_FLOAT_EQ(r.center().x, 540);
    // Anchored to the top-left corner with a top-left pivot.
    auto& corner = GameObject::Create("Corner", &panel);
    corner.rect().SetAnchors({0, 1}, {0, 1});
    corner.rect().SetPivot({0, 1});
    corner.rect().SetSizeDelta({50, 50});
    Rect cr = corner.rect().WorldRect();
    // The panel is 400 by 200 around (540, 960), so its left edge is at 340 and its top edge at
    // 1060.
    EXPECT_FLOAT_EQ(cr.x, 540 - 200);
    EXPECT_FLOAT_EQ(cr.y + cr.height, 960 + 100);
}

TEST_F(InputTest, TurnAboutVerticalAxisNarrowsTheBox) {
    auto& card = GameObject::Create("Card", canvas);
    card.rect().SetSizeDelta({200, 280});
    card.rect().SetLocalRotationY(60);
    // The width shrinks with the cosine of the angle: 200 * cos 60° = 100, and nothing at 90°. The
    // tolerance covers a cosine that is not exactly zero in floating point.
    EXPECT_NEAR(card.rect().WorldRect().width, 100, 1e-3);
    card.rect().SetLocalRotationY(90);
    EXPECT_NEAR(card.rect().WorldRect().width, 0, 1e-3);
}

}  // namespace

namespace {
// The listener is attached only in Start, so a click is counted only if the new scene's Start runs
// before the pointer events of the same frame are handed out. With the order reversed, the first
// tap on a new scene would be lost and `clicks` would stay 0.
TEST(FrameOrderTest, ANewSceneHasStartedBeforeItsFirstTap) {
    struct WiresInStart : Behaviour {
        ENGINE_CLONEABLE(WiresInStart)
        int clicks = 0;
        void Start() override {
            gameObject().GetComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        }
    };
    World world;
    world.SetFixedStep(1.0 / 60.0);
    WiresInStart* wired = nullptr;
    Scenes::Register("TestSceneWiredInStart", [&](World&) {
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        auto& b = GameObject::Create("B", &canvas);
        b.AddComponent<Image>();
        b.AddComponent<Button>();
        wired = &b.AddComponent<WiresInStart>();
    });
    Scenes::Load("TestSceneWiredInStart");
    world.Step();  // the scene is built at the end of this frame
    world.Tap(world.canvasRect().center());
    world.Step();
    ASSERT_NE(wired, nullptr);
    EXPECT_EQ(wired->clicks, 1);
}
}  // namespace
