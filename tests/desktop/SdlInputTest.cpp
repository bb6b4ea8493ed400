/*
 * Feeds hand-made SDL mouse, finger and wheel events to the input translator and checks what the
 * engine's world makes of them: clicks, pointers held down, the primary release and the scroll
 * amount. Events go in through Handle, and world.Step must run before their outcome can be read.
 * Widget centres take the opposite way, from screen pixels to window units, so that an event lands
 * on the button it is meant for. Two counters in the fixture, one for each button, record the
 * clicks.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Engine.h"
#include "platform/sdl/SdlInput.h"

namespace {

using namespace engine;
using sdl::SdlInput;

// A high-density window: 540 × 960 window units drawn on 1080 × 1920 pixels,
// with one button in each half of the screen, as the two players of a versus
// match have their cards.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetFixedStep(1.0 / 60.0);
        world.SetScreen(1080, 1920);
        input.SetGeometry(540, 960, 1080, 1920);
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        lower = &MakeButton(canvas, "Lower", {0, -600}, &lowerClicks);
        upper = &MakeButton(canvas, "Upper", {0, 600}, &upperClicks);
        world.Step();
    }
    static GameObject& MakeButton(GameObject& parent, const char* name, Vector2 pos, int* clicks) {
        auto& o = GameObject::Create(name, &parent);
        o.rect().SetAnchoredPosition(pos);
        o.rect().SetSizeDelta({300, 300});
        o.AddComponent<Image>();
        // The listener keeps the pointer and counts through it, so `clicks` must stay valid for as
        // long as the button can be clicked.
        o.AddComponent<Button>().onClick.AddListener([clicks] { ++*clicks; });
        return o;
    }
    // Centre of a widget in window units (origin top left).
    Vector2 WindowPoint(const GameObject& o) const { return input.ToWindow(o.rect().WorldRect().center()); }

    // `which` is the mouse the event comes from; SDL_TOUCH_MOUSEID marks one that SDL made up from
    // a touch. Handle has to return true for those as well, although they cause no click.
    void Mouse(Uint32 type, Vector2 at, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        EXPECT_TRUE(input.Handle(e, world));
    }
    void Finger(Uint32 type, SDL_FingerID id, Vector2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, unlike the mouse's window units:
        // the lower button's centre at (270, 780) becomes (0.5, 0.8125).
        e.tfinger.x = at.x / 540.0f;
        e.tfinger.y = at.y / 960.0f;
        EXPECT_TRUE(input.Handle(e, world));
    }

    World world;
    SdlInput input;
    GameObject* lower = nullptr;
    GameObject* upper = nullptr;
    int lowerClicks = 0;
    int upperClicks = 0;
};

TEST_F(SdlInputTest, WindowUnitsMapToPixelsWithTheOriginAtTheBottom) {
    EXPECT_EQ(input.ToScreen(0, 0), (Vector2{0, 1920}));
    EXPECT_EQ(input.ToScreen(540, 960), (Vector2{1080, 0}));
    // Two pixels to a window unit, with y turned over: x is 100 · 2 = 200 and y is 1920 - 300 · 2
    // = 1320.
    EXPECT_EQ(input.ToScreen(100, 300), (Vector2{200, 1320}));
    EXPECT_EQ(input.ToWindow({200, 1320}), (Vector2{100, 300}));
}

TEST_F(SdlInputTest, MouseClickPressesTheButtonUnderIt) {
    Mouse(SDL_MOUSEBUTTONDOWN, WindowPoint(*lower));
    Mouse(SDL_MOUSEBUTTONUP, WindowPoint(*lower));
    world.Step();
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(upperClicks, 0);
    EXPECT_TRUE(world.primaryReleased());
    // Pressed on one button and released on the other: no click.
    Mouse(SDL_MOUSEBUTTONDOWN, WindowPoint(*lower));
    Mouse(SDL_MOUSEBUTTONUP, WindowPoint(*upper));
    world.Step();
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(upperClicks, 0);
}

TEST_F(SdlInputTest, TwoFingersAtTheSameMomentBothClick) {
    // All four events arrive before a single step, so neither press may be lost to the other. The
    // fingers lift in the reverse order, so a release has to be matched by its finger id and not
    // by its turn.
    Finger(SDL_FINGERDOWN, 11, WindowPoint(*lower));
    Finger(SDL_FINGERDOWN, 12, WindowPoint(*upper));
    Finger(SDL_FINGERUP, 12, WindowPoint(*upper));
    Finger(SDL_FINGERUP, 11, WindowPoint(*lower));
    world.Step();
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(input.activeFingers(), 0);
}

TEST_F(SdlInputTest, FirstFingerIsThePrimaryPointerAndJoiningFingersAreNot) {
    Finger(SDL_FINGERDOWN, 5, WindowPoint(*lower));
    world.Step();
    EXPECT_TRUE(world.IsPointerDown(0));
    Finger(SDL_FINGERDOWN, 6, WindowPoint(*upper));
    world.Step();
    // SDL's ids 5 and 6 become the pointers 0 and 1, in the order the fingers came down.
    EXPECT_TRUE(world.IsPointerDown(1));
    Finger(SDL_FINGERUP, 6, WindowPoint(*upper));
    world.Step();
    EXPECT_FALSE(world.primaryReleased()) << "the second finger is not the primary pointer";
    EXPECT_EQ(upperClicks, 1);
    Finger(SDL_FINGERUP, 5, WindowPoint(*lower));
    world.Step();
    EXPECT_TRUE(world.primaryReleased());
    EXPECT_EQ(lowerClicks, 1);
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreIgnored) {
    Finger(SDL_FINGERDOWN, 3, WindowPoint(*lower));
    // Taken as a real mouse, this pair would press and release the same button a second time
    // beside the finger.
    Mouse(SDL_MOUSEBUTTONDOWN, WindowPoint(*lower), SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONUP, WindowPoint(*lower), SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, 3, WindowPoint(*lower));
    world.Step();
    EXPECT_EQ(lowerClicks, 1) << "one touch, one click";
}

TEST_F(SdlInputTest, ReleaseAllLetsGoWithoutClicking) {
    Mouse(SDL_MOUSEBUTTONDOWN, WindowPoint(*lower));
    Finger(SDL_FINGERDOWN, 9, WindowPoint(*upper));
    world.Step();
    // Both pointers are held over their buttons here, where an ordinary up would count as a click.
    input.ReleaseAll(world);
    world.Step();
    EXPECT_FALSE(world.IsPointerDown(0));
    EXPECT_FALSE(world.IsPointerDown(1));
    EXPECT_EQ(lowerClicks + upperClicks, 0);
    // An up that arrives afterwards is harmless.
    Mouse(SDL_MOUSEBUTTONUP, WindowPoint(*lower));
    Finger(SDL_FINGERUP, 9, WindowPoint(*upper));
    world.Step();
    EXPECT_EQ(lowerClicks + upperClicks, 0);
}

TEST_F(SdlInputTest, WheelScrollsAtTheMousePosition) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 270;
    move.motion.y = 480;
    input.Handle(move, world);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.0f;
    input.Handle(wheel, world);
    // A flipped wheel reports its movement with the sign reversed, so 3 counts as -3. Both events
    // fall into one step and add up: 1 - 3 = -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseY = 3.0f;
    input.Handle(wheel, world);
    world.Step();
    EXPECT_FLOAT_EQ(world.scrollDelta(), -2.0f);
}

TEST_F(SdlInputTest, OtherEventsAreLeftToTheWindow) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(input.Handle(key, world));
}

}  // namespace
