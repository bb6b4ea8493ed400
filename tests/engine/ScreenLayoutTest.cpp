/*
 * Checks how the canvas, the safe area and full-screen backgrounds adapt to screens of many
 * shapes. PlaceCanvas is tested alone on a table of shapes; the other tests feed sizes and safe
 * areas to a World, step it and read back the clamped values, the log, the layout version or world
 * rectangles. Comparisons of placed rectangles allow a small slack, since scaling does not give
 * exact floats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/CanvasPlacement.h"
#include "engine/CoverScreen.h"
#include "engine/Engine.h"

namespace {

using engine::Rect;

// A screen in pixels with the part of it free of insets. The placement test picks entries of
// kShapes by index (1 for the tall phone, 3 for the landscape window), so their order matters.
struct Shape {
    const char* name;
    int width;
    int height;
    Rect safe;  // origin bottom left
};

// The screens the game meets: phones from 9:16 to 9:21 with their insets,
// a tablet, desktop windows and full screens, and a narrow strip.
const std::vector<Shape> kShapes = {
    {"540x960", 540, 960, {0, 0, 540, 960}},
    {"notched 1170x2532", 1170, 2532, {0, 102, 1170, 2532 - 141 - 102}},
    {"9:21 1080x2520", 1080, 2520, {0, 60, 1080, 2400}},
    {"landscape 2340x1080", 2340, 1080, {0, 0, 2340, 1080}},
    {"landscape notch 2340x1080", 2340, 1080, {141, 0, 2340 - 141 - 102, 1080}},
    {"tablet 1536x2048", 1536, 2048, {0, 0, 1536, 2048}},
    {"360x640", 360, 640, {0, 0, 360, 640}},
    {"laptop 1366x768", 1366, 768, {0, 0, 1366, 768}},
    {"strip 10000x100", 10000, 100, {0, 0, 10000, 100}},
};

// The slack widens the outer rectangle on all four sides, so an edge off by a rounding error still
// counts as inside.
bool Inside(const Rect& inner, const Rect& outer, float slack = 0.01f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

TEST(CanvasPlacementTest, TheSafePartOfTheCanvasHoldsTheWholeReferenceLayoutOnEveryShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const engine::CanvasPlacement p = engine::PlaceCanvas(s.width, s.height, s.safe);
        // Stops here on a bad scale, because the safe height is divided by it further down.
        ASSERT_GT(p.scale, 0.0f);
        EXPECT_FLOAT_EQ(p.size.x, engine::kReferenceWidth);
        EXPECT_GE(p.size.y, engine::kReferenceHeight);
        EXPECT_LE(p.size.y, engine::kMaxCanvasHeight);
        EXPECT_NEAR(p.rect.width, p.size.x * p.scale, 0.01f);
        EXPECT_NEAR(p.rect.height, p.size.y * p.scale, 0.01f);
        // The canvas stands on the screen and within the safe area's width;
        // what of it is safe is at least the 1080 x 1920 reference.
        EXPECT_TRUE(Inside(p.rect, {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}));
        // If the safe area cut the canvas at a side, this overlap would be narrower than the
        // canvas. Above and below, the canvas may reach past the safe area.
        const Rect safe = engine::Intersection(s.safe, p.rect);
        EXPECT_NEAR(safe.width, p.rect.width, 0.01f);
        // Dividing by the scale turns pixels into canvas units. At 2340 x 1080, the 1080 pixels of
        // height must hold 1920 units, so the scale can be at most 0.5625 and the canvas at most
        // 607.5 pixels wide.
        EXPECT_GE(safe.height / p.scale, engine::kReferenceHeight - 0.01f);
    }
    // A tall phone's canvas reaches both ends of the screen: panels sit at its edges.
    const auto tall = engine::PlaceCanvas(1170, 2532, kShapes[1].safe);
    // The safe area of this phone starts at 102, but the canvas starts at 0 and takes the full
    // height.
    EXPECT_FLOAT_EQ(tall.rect.y, 0.0f);
    EXPECT_FLOAT_EQ(tall.rect.height, 2532.0f);
    // A landscape window shows the portrait canvas whole, centred.
    const auto wide = engine::PlaceCanvas(2340, 1080, kShapes[3].safe);
    EXPECT_FLOAT_EQ(wide.rect.height, 1080.0f);
    EXPECT_NEAR(wide.rect.center().x, 1170.0f, 0.01f);
}

// Sizes that are extreme but valid, such as 1x1, pass without a word. Impossible ones are replaced
// by usable values, and a safe area keeps at least one pixel each way even if it was given wholly
// outside the screen.
TEST(ScreenBoundsTest, BadScreensAreClampedWithOneLogLineAndNothingDividesByZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int width;
        int height;
        // Tells a case that gives no safe area from one that gives a rectangle of zeros.
        bool setSafe;
        Rect safe;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"1x1", 1, 1, false, {}, false},
        {"10000x100", 10000, 100, false, {}, false},
        {"zero", 0, -5, false, {}, true},
        {"huge", 100000, 200, false, {}, true},
        {"safe larger than the screen", 540, 960, true, {-50, -50, 700, 1100}, true},
        {"safe outside the screen", 540, 960, true, {600, 0, 100, 100}, true},
        {"NaN inset", 540, 960, true, {0, nan, 540, 900}, true},
        {"infinite", 540, 960, true, {0, 0, std::numeric_limits<float>::infinity(), 960}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        world.SetFixedStep(1.0 / 60);
        engine::LogCapture log;
        // The same bad values come three times, yet one log line is expected: a repeat is not
        // reported again.
        for (int repeat = 0; repeat < 3; ++repeat) {
            world.SetScreen(c.width, c.height);
            if (c.setSafe) world.SetSafeArea(c.safe);
            world.Step();
        }
        EXPECT_EQ(log.Lines().size(), c.warns ? 1u : 0u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_GE(world.screenWidth(), 1);
        EXPECT_GE(world.screenHeight(), 1);
        const Rect safe = world.safeArea();
        EXPECT_TRUE(std::isfinite(safe.x) && std::isfinite(safe.y) && safe.width >= 1.0f &&
                    safe.height >= 1.0f);
        EXPECT_TRUE(Inside(
            safe, {0, 0, static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight())}));
        EXPECT_GT(world.canvasScale(), 0.0f);
        EXPECT_TRUE(std::isfinite(world.canvasRect().x) && std::isfinite(world.canvasRect().y));
    }
}

// A phone turning with a notch: each new shape comes with its own safe area,
// which the old shape's would not fit.
TEST(ScreenBoundsTest, ATurningScreenTakesItsSafeAreaWithoutAWarningAndIsLaidOutOnce) {
    struct Shape {
        int width;
        int height;
        Rect safe;
    };
    const std::vector<Shape> turns = {
        {720, 1280, {0, 60, 720, 1160}},
        {1280, 720, {80, 0, 1120, 720}},
        {720, 1280, {0, 60, 720, 1160}},
        {2340, 1080, {0, 0, 2340, 1080}},
    };
    engine::World world;
    world.SetFixedStep(1.0 / 60);
    engine::LogCapture log;
    for (const Shape& s : turns) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const auto before = world.layoutVersion();
        // Size and safe area go in together. Set one after the other, the safe area for 720x1280,
        // which reaches up to 1220, would be checked against a height of 720 and logged.
        world.SetScreen(s.width, s.height, 192.0f, s.safe);
        world.Step();
        // One step after the change adds exactly one layout, not one for the size and another for
        // the safe area.
        EXPECT_EQ(world.layoutVersion(), before + 1);
        EXPECT_EQ(world.screenWidth(), s.width);
        EXPECT_EQ(world.safeArea(), s.safe);
    }
    // The message is evaluated only when the check fails, and then there is at least one line to
    // index.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    // A safe area that does not fit the new shape is still brought back inside it.
    world.SetScreen(540, 960, 0.0f, {0, 0, 1280, 720});
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(Inside(world.safeArea(), {0, 0, 540, 960}));
}

// On a wide screen the canvas is narrower than the screen, so stretching to the parent alone would
// leave the sides bare. The world rectangle must match the screen at each size, down to a single
// pixel.
TEST(CoverScreenTest, ABackgroundCoversTheScreenAroundALetterboxedCanvasAndFollowsResizes) {
    engine::World world;
    world.SetFixedStep(1.0 / 60);
    world.SetScreen(2340, 1080);
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& felt = engine::GameObject::Create("Felt", &canvas);
    felt.rect().Stretch();
    felt.AddComponent<engine::CoverScreen>();
    const std::vector<std::pair<int, int>> sizes = {{2340, 1080}, {540, 960}, {1, 1}, {1366, 768}};
    for (auto [w, h] : sizes) {
        world.SetScreen(w, h);
        world.Step();
        const Rect r = felt.rect().WorldRect();
        EXPECT_NEAR(r.x, 0.0f, 0.05f) << w << "x" << h;
        EXPECT_NEAR(r.y, 0.0f, 0.05f) << w << "x" << h;
        EXPECT_NEAR(r.width, static_cast<float>(w), 0.05f) << w << "x" << h;
        EXPECT_NEAR(r.height, static_cast<float>(h), 0.05f) << w << "x" << h;
    }
}

// The first three moves change the panel and not the dialog, the backdrop's direct parent, so the
// backdrop has to follow changes further up the tree.
TEST(CoverScreenTest, ABackdropInsideAMovingPanelStillCoversTheScreen) {
    engine::World world;
    world.SetFixedStep(1.0 / 60);
    world.SetScreen(540, 960);
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& panel = engine::GameObject::Create("Panel", &canvas);
    auto& dialog = engine::GameObject::Create("Dialog", &panel);
    auto& backdrop = engine::GameObject::Create("Backdrop", &dialog);
    backdrop.AddComponent<engine::CoverScreen>();
    world.Step();
    // The panel two levels up slides, grows and shrinks; the dialog is
    // moved to another panel: each time the backdrop covers the screen again.
    auto& other = engine::GameObject::Create("Other", &canvas);
    other.rect().SetAnchoredPosition({-30.0f, 12.0f});
    // The moves add up, since none is undone: the panel is still shifted when it is scaled. At
    // half scale the backdrop must double to span 540 pixels, and the last move takes it out of
    // that scale into a parent with another offset.
    const std::function<void()> moves[] = {
        [&] {
            panel.rect().SetAnchoredPosition({120.0f, -40.0f});
        },
        [&] {
            panel.rect().SetLocalScale({0.5f, 0.5f, 1.0f});
        },
        [&] {
            panel.rect().SetSizeDelta({10.0f, 700.0f});
        },
        [&] { dialog.SetParent(&other); },
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        moves[i]();
        world.Step();
        const Rect r = backdrop.rect().WorldRect();
        EXPECT_NEAR(r.x, 0.0f, 0.05f) << i;
        EXPECT_NEAR(r.y, 0.0f, 0.05f) << i;
        EXPECT_NEAR(r.width, 540.0f, 0.05f) << i;
        EXPECT_NEAR(r.height, 960.0f, 0.05f) << i;
    }
}

}  // namespace
