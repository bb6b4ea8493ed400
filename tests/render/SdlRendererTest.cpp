/*
 * Builds small scenes in code, draws them offscreen with SdlRenderer and checks the pixels read
 * back, along with the renderer's text counters and the log. RendererFixture holds the world and
 * the renderer: a test opens them, adds its objects, and calls Frame to step the world once and
 * fetch the picture. A later change to an object is seen by calling Frame again. The parameterised
 * tests run at two screen sizes, so they name points in reference pixels, and OnScreen and AtRef
 * map these through the world's canvas rectangle and scale.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "platform/sdl/SavePng.h"
#include "platform/sdl/SdlRenderer.h"
#include "render/RenderTestScene.h"

namespace {

using namespace render_test;
namespace fs = std::filesystem;

const fs::path ASSETS = SPEED_ASSET_DIR;
// As bytes this is (26, 102, 51), well away from the red, blue, white and black the scenes are
// drawn in.
const engine::Color kBackground{0.1f, 0.4f, 0.2f, 1.0f};

struct ScreenSize {
    int width;
    int height;
};

// Kept apart from the gtest base classes so that both the parameterised and the plain suite can
// inherit it.
class RendererFixture {
protected:
    // If a scene is already open, call Close first. Otherwise the new World would be built while
    // the old one still exists.
    void Open(int width, int height) {
        world = std::make_unique<engine::World>();
        world->SetFixedStep(1.0 / 60);
        world->SetScreen(width, height);
        renderer = sdl::SdlRenderer::CreateOffscreen(ASSETS);
        world->SetRenderer(renderer.get());
    }
    // The world holds a bare pointer to the renderer, so the pointer is cleared before the
    // renderer goes, and the world goes last. Calling this with nothing open, or twice, does
    // nothing.
    void Close() {
        if (world) world->SetRenderer(nullptr);
        renderer.reset();
        world.reset();
    }
    engine::PixelImage Frame() {
        world->Step();
        return renderer->ReadPixels();
    }
    // A box given in reference pixels, on the screen.
    engine::Rect OnScreen(float x, float y, float w, float h) const {
        // With a scale of 0.5 and the canvas at the screen's origin, the box 100, 1200, 240, 336
        // becomes 50, 600, 120, 168. The canvas offset matters when bars stand beside the canvas.
        float s = world->canvasScale();
        engine::Rect c = world->canvasRect();
        return {c.x + x * s, c.y + y * s, w * s, h * s};
    }
    // Takes the pixel that contains the point, without blending its neighbours. At does not check
    // bounds, so the point must lie on the screen.
    Rgba AtRef(const engine::PixelImage& image, float x, float y) const {
        engine::Rect p = OnScreen(x, y, 0, 0);
        return At(image, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    std::unique_ptr<engine::World> world;
    std::unique_ptr<sdl::SdlRenderer> renderer;
};

// Mean colour difference between the frame inside `area` and a picture
// stretched over it (composited over the background), upright or upside down.
double DifferenceFromPicture(const engine::PixelImage& frame, engine::Rect area, SDL_Surface* picture,
                             bool upsideDown) {
    // The picture must be RGBA32, as its bytes are read below in the order red, green, blue,
    // alpha.
    const Rgba bg = ToRgba(kBackground);
    double total = 0.0;
    int samples = 0;
    const int left = static_cast<int>(std::lround(area.x));
    // `area` counts up from the bottom, picture rows count down from the top. In a frame 1920
    // high, a box from 1200 to 1536 has its top row at 1920 - 1536 = 384.
    const int top = frame.height - static_cast<int>(std::lround(area.y + area.height));
    const int w = static_cast<int>(std::lround(area.width));
    const int h = static_cast<int>(std::lround(area.height));
    // Takes every third pixel and leaves out a rim of 3, where the box's edge may be rounded or
    // blended differently.
    for (int yi = 3; yi < h - 3; yi += 3) {
        for (int xi = 3; xi < w - 3; xi += 3) {
            // Nearest picture pixel with no filtering, so even a well drawn card differs a little.
            // The callers' limits leave room for that.
            int u = (xi * picture->w) / w;
            int v = (yi * picture->h) / h;
            if (upsideDown) v = picture->h - 1 - v;
            auto* px = static_cast<const Uint8*>(picture->pixels) + v * picture->pitch + u * 4;
            float a = px[3] / 255.0f;
            Rgba expected{static_cast<int>(px[0] * a + bg.r * (1 - a)),
                          static_cast<int>(px[1] * a + bg.g * (1 - a)),
                          static_cast<int>(px[2] * a + bg.b * (1 - a)), 255};
            // At counts from the bottom again: row 387 of 1920 is y = 1532, which At turns back
            // into row 387.
            Rgba got = At(frame, left + xi, frame.height - 1 - (top + yi));
            // The three channels are added, so the mean runs from 0 to 765, not to 255.
            total +=
                std::abs(got.r - expected.r) + std::abs(got.g - expected.g) + std::abs(got.b - expected.b);
            ++samples;
        }
    }
    // A box of 6 pixels or fewer either way yields no sample. The huge value then fails the check
    // for a match instead of passing it.
    return samples ? total / samples : 1e9;
}

// Opens a new world and renderer for each test and size, so no texture or object carries over.
class SceneAtScreenSize : public ::testing::TestWithParam<ScreenSize>, public RendererFixture {
protected:
    void SetUp() override { Open(GetParam().width, GetParam().height); }
    void TearDown() override { Close(); }
};

TEST_P(SceneAtScreenSize, CardsBoxesAndTaggedTextAppearWhereTheirBoxesAre) {
    auto& canvas = AddCanvas("Canvas", kBackground);
    AddBox(canvas, "Ace", 100, 1200, 240, 336, engine::Color::White(), "s01");
    AddBox(canvas, "Back", 400, 1200, 240, 336, engine::Color::White(), "z02");
    AddBox(canvas, "Blue", 700, 1200, 200, 200, engine::Color::Blue());
    auto& text =
        AddText(canvas, "Label", 100, 800, 880, 200, "日本語の<color=#FF0000FF>赤い</color>文字", 80);
    text.bestFit = false;
    auto frame = Frame();
    ASSERT_EQ(frame.width, GetParam().width);
    ASSERT_EQ(frame.height, GetParam().height);

    // The ace is drawn upright: it matches its picture, and not the picture upside down.
    SDL_Surface* loaded = IMG_Load((ASSETS / "cards" / "s01.png").c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    engine::Rect ace = OnScreen(100, 1200, 240, 336);
    double upright = DifferenceFromPicture(frame, ace, picture, false);
    double flipped = DifferenceFromPicture(frame, ace, picture, true);
    SDL_FreeSurface(picture);
    EXPECT_LT(upright, 30.0);
    // The margin grows with the upright difference: if that is 10, the flipped one must exceed 40.
    // A blank or wrong picture, which differs about equally both ways, fails.
    EXPECT_GT(flipped, 2.0 * upright + 20.0);

    // The back covers its box and differs from the background.
    const Rgba bg = ToRgba(kBackground);
    engine::Rect back = OnScreen(400, 1200, 240, 336);
    // Area of the whole box, while the count below looks 20 reference pixels inside it. At scale 1
    // that allows 80640 / 20 = 4032 background-like pixels among 59200.
    int backPixels = static_cast<int>(back.width * back.height);
    EXPECT_LT(CountNear(frame, OnScreen(420, 1220, 200, 296), bg, 8), backPixels / 20);

    EXPECT_TRUE(Near(AtRef(frame, 800, 1300), ToRgba(engine::Color::Blue()), 0));
    EXPECT_TRUE(Near(AtRef(frame, 690, 1300), bg, 0)) << "left of the blue box";
    EXPECT_TRUE(Near(AtRef(frame, 910, 1300), bg, 0)) << "right of the blue box";

    // The tagged word is red, the rest of the text black, nothing red outside the text's box.
    engine::Rect textArea = OnScreen(100, 800, 880, 200);
    // The ink covers an area, so the expected counts shrink with the square of the scale: at 0.5,
    // 300 becomes 75 and 1000 becomes 250.
    float s = world->canvasScale();
    EXPECT_GT(CountNear(frame, textArea, {255, 0, 0, 255}, 60), static_cast<int>(300 * s * s));
    EXPECT_GT(CountNear(frame, textArea, {0, 0, 0, 255}, 60), static_cast<int>(1000 * s * s));
    // The strip runs from 1000 to 1190 and ends short of the cards at 1200, whose own red would be
    // counted otherwise.
    EXPECT_EQ(CountNear(frame, OnScreen(0, 1000, 1080, 190), {255, 0, 0, 255}, 60), 0);
    EXPECT_EQ(CountNear(frame, OnScreen(0, 600, 1080, 190), {255, 0, 0, 255}, 60), 0);

    // Only one size writes the picture, so the two runs do not overwrite each other's file. It is
    // left in the temporary folder for looking at.
    if (GetParam().width == 1080) {
        const std::string path = (fs::temp_directory_path() / "speed-render-scene.png").string();
        EXPECT_TRUE(sdl::SavePng(frame, path));
    }
}

TEST_P(SceneAtScreenSize, HiddenObjectsAndDisabledImagesAreNotDrawn) {
    auto& canvas = AddCanvas("Canvas", kBackground);
    auto& hiddenParent = engine::GameObject::Create("Hidden", &canvas);
    hiddenParent.rect().Stretch();
    AddBox(hiddenParent, "Red", 100, 100, 200, 200, engine::Color::Red());
    // Only the parent is switched off. The red box in it stays active itself and must vanish all
    // the same.
    hiddenParent.SetActive(false);
    AddBox(canvas, "Off", 400, 100, 200, 200, engine::Color::Red()).enabled = false;
    auto& shown = AddBox(canvas, "Shown", 700, 100, 200, 200, engine::Color::Red());
    auto frame = Frame();
    EXPECT_TRUE(Near(AtRef(frame, 200, 200), ToRgba(kBackground), 0));
    EXPECT_TRUE(Near(AtRef(frame, 500, 200), ToRgba(kBackground), 0));
    EXPECT_TRUE(Near(AtRef(frame, 800, 200), ToRgba(engine::Color::Red()), 0));

    // Swapping which boxes are shown proves that the state is read again for each frame.
    shown.gameObject().SetActive(false);
    hiddenParent.SetActive(true);
    frame = Frame();
    EXPECT_TRUE(Near(AtRef(frame, 200, 200), ToRgba(engine::Color::Red()), 0));
    EXPECT_TRUE(Near(AtRef(frame, 800, 200), ToRgba(kBackground), 0));
}

TEST_P(SceneAtScreenSize, MasksClipTheirChildrenAndNestedMasksIntersect) {
    auto& canvas = AddCanvas("Canvas", kBackground);
    // Children are placed from their parent's corner. Big, at -100 in a mask at 100, spans 0 to
    // 600 on the canvas and is cut to 100 to 500.
    auto& outer = Place(engine::GameObject::Create("Outer", &canvas), 100, 100, 400, 400);
    outer.AddComponent<engine::RectMask>();
    // The masking object itself is drawn whole; a child larger than it is cut at its box.
    AddBox(outer, "Big", -100, -100, 600, 600, engine::Color::Red());
    // On the canvas this mask starts at 100 + 200 = 300 and ends at 700. Deep spans 0 to 1000, so
    // only the masks limit it.
    auto& inner = Place(engine::GameObject::Create("Inner", &outer), 200, 200, 400, 400);
    inner.AddComponent<engine::RectMask>();
    AddBox(inner, "Deep", -300, -300, 1000, 1000, engine::Color::Blue());
    auto frame = Frame();
    const Rgba red = ToRgba(engine::Color::Red());
    const Rgba blue = ToRgba(engine::Color::Blue());
    const Rgba bg = ToRgba(kBackground);
    EXPECT_TRUE(Near(AtRef(frame, 150, 150), red, 0));
    EXPECT_TRUE(Near(AtRef(frame, 90, 150), bg, 0)) << "red child outside its mask";
    EXPECT_TRUE(Near(AtRef(frame, 150, 510), bg, 0)) << "red child outside its mask";
    // Blue is inside both masks: outer (100..500) and inner (300..700) meet at 300..500.
    EXPECT_TRUE(Near(AtRef(frame, 400, 400), blue, 0));
    EXPECT_TRUE(Near(AtRef(frame, 490, 490), blue, 0));
    EXPECT_TRUE(Near(AtRef(frame, 520, 400), bg, 0)) << "inside the inner mask only";
    EXPECT_TRUE(Near(AtRef(frame, 250, 400), red, 0)) << "inside the outer mask only";

    // Translucent boxes are cut the same way.
    AddBox(inner, "Veil", -300, -300, 1000, 1000, {1, 1, 1, 0.5f});
    frame = Frame();
    // White at half alpha over blue: red and green rise from 0 to about 128, and blue stays at
    // 255.
    EXPECT_TRUE(Near(AtRef(frame, 400, 400), {128, 128, 255, 255}, 2)) << Describe(AtRef(frame, 400, 400));
    EXPECT_TRUE(Near(AtRef(frame, 520, 400), bg, 0));
    EXPECT_TRUE(Near(AtRef(frame, 250, 400), red, 0));
}

TEST_P(SceneAtScreenSize, ATranslucentBackgroundShowsBlackBehindItNotTheFrameBefore) {
    auto& canvas = AddCanvas("Canvas", {1, 1, 1, 0.5f});
    auto& red = AddBox(canvas, "Red", 100, 100, 200, 200, engine::Color::Red());
    // This picture is not looked at. The step is needed to put a red box into the frame before.
    Frame();
    red.gameObject().SetActive(false);
    auto frame = Frame();
    // Half white over black gives 128 in each channel. Had the earlier frame stayed underneath,
    // the red would shine through as about (255, 128, 128).
    EXPECT_TRUE(Near(AtRef(frame, 200, 200), {128, 128, 128, 255}, 2)) << Describe(AtRef(frame, 200, 200));
}

TEST_P(SceneAtScreenSize, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    auto& canvas = AddCanvas("Canvas", kBackground);
    auto& first = AddBox(canvas, "First", 100, 100, 300, 300, engine::Color::Red());
    AddBox(canvas, "Second", 250, 250, 300, 300, engine::Color::Blue());
    auto frame = Frame();
    // The point 300, 300 lies in First (100 to 400), in Second (250 to 550) and later in Green
    // (280 to 380), so its colour tells which was drawn last.
    EXPECT_TRUE(Near(AtRef(frame, 300, 300), ToRgba(engine::Color::Blue()), 0));
    first.gameObject().SetAsLastSibling();
    frame = Frame();
    EXPECT_TRUE(Near(AtRef(frame, 300, 300), ToRgba(engine::Color::Red()), 0));

    // A canvas created first but sorted higher covers the other one.
    auto& overlay = engine::GameObject::Create("Overlay");
    overlay.AddComponent<engine::Canvas>().sortingOrder = 10;
    AddBox(overlay, "Green", 280, 280, 100, 100, engine::Color::Green());
    // Both canvases have an explicit order from here on: 10 over 5 first, then 0 under 5. The
    // second check shows that a changed order takes effect on the next frame.
    canvas.GetComponent<engine::Canvas>()->sortingOrder = 5;
    frame = Frame();
    EXPECT_TRUE(Near(AtRef(frame, 300, 300), ToRgba(engine::Color::Green()), 0));
    overlay.GetComponent<engine::Canvas>()->sortingOrder = 0;
    frame = Frame();
    EXPECT_TRUE(Near(AtRef(frame, 300, 300), ToRgba(engine::Color::Red()), 0));
}

// Compares two copies of one text pixel by pixel, the second read backwards from its far corner.
TEST_P(SceneAtScreenSize, UpsideDownTextIsTheUprightTextTurnedHalfARound) {
    auto& canvas = AddCanvas("Canvas", engine::Color::White());
    auto& upright = AddText(canvas, "Upright", 100, 1000, 400, 150, "残り 12", 90);
    upright.alignment = engine::TextAnchor::MiddleLeft;
    auto& turned = AddText(canvas, "Turned", 100, 500, 400, 150, "残り 12", 90);
    turned.alignment = engine::TextAnchor::MiddleLeft;
    // Must come before the scaling. About the corner at 100, 500, the negative scale would throw
    // the box to -300 to 100 across and 350 to 500 up, off the place compared below.
    PivotAtCentre(turned.gameObject());
    turned.rectTransform().SetLocalScale({-1, -1, 1});
    auto frame = Frame();
    engine::Rect a = OnScreen(100, 1000, 400, 150);
    engine::Rect b = OnScreen(100, 500, 400, 150);
    int w = static_cast<int>(std::lround(a.width));
    int h = static_cast<int>(std::lround(a.height));
    int mismatches = 0;
    int dark = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba p =
                At(frame, static_cast<int>(std::lround(a.x)) + x, static_cast<int>(std::lround(a.y)) + y);
            // The partner of pixel x, y is w - 1 - x, h - 1 - y. In a box 400 wide, column 0 is
            // matched with column 399.
            Rgba q = At(frame, static_cast<int>(std::lround(b.x)) + (w - 1 - x),
                        static_cast<int>(std::lround(b.y)) + (h - 1 - y));
            if (p.r < 128) ++dark;
            if (!Near(p, q, 40)) ++mismatches;
        }
    }
    // Two empty boxes would match perfectly, so enough ink is required first.
    EXPECT_GT(dark, 200);
    // Glyph edges may be smoothed differently when turned, so up to a twentieth of the ink may
    // differ: with 400 dark pixels, fewer than 20.
    EXPECT_LT(mismatches, dark / 20);
}

TEST_P(SceneAtScreenSize, TurningCardNarrowsAboutItsCentre) {
    auto& canvas = AddCanvas("Canvas", kBackground);
    auto& card = AddBox(canvas, "Card", 400, 800, 240, 336, engine::Color::White(), "z01");
    PivotAtCentre(card.gameObject());
    card.rectTransform().SetLocalRotationY(60.0f);  // cos 60 = one half
    auto frame = Frame();
    const Rgba bg = ToRgba(kBackground);
    // The centre is 400 + 120 = 520 across and 800 + 168 = 968 up. Half the width, 120, shrinks to
    // 60, so the card spans 460 to 580. The point 465 lies just inside, while 445 and 595 lie 15
    // outside. Turning about the left edge instead would leave 595 bare but also move the card off
    // centre.
    EXPECT_FALSE(Near(AtRef(frame, 520, 968), bg, 8));
    EXPECT_FALSE(Near(AtRef(frame, 465, 968), bg, 8));
    EXPECT_TRUE(Near(AtRef(frame, 445, 968), bg, 0)) << "beyond the narrowed left edge";
    EXPECT_TRUE(Near(AtRef(frame, 595, 968), bg, 0)) << "beyond the narrowed right edge";
}

TEST_P(SceneAtScreenSize, DisabledButtonsAreDimmedAndHeldButtonsDarkened) {
    auto& canvas = AddCanvas("Canvas", engine::Color::Black());
    auto& dimmed = AddBox(canvas, "Dimmed", 100, 100, 200, 200, engine::Color::White());
    auto& dimButton = dimmed.gameObject().AddComponent<engine::Button>();
    // Dimming takes both settings. The card below is not interactable either, but it lacks this
    // one and stays pure white.
    dimButton.dimWhenDisabled = true;
    dimButton.interactable = false;
    auto& card = AddBox(canvas, "Card", 400, 100, 200, 200, engine::Color::White());
    card.gameObject().AddComponent<engine::Button>().interactable = false;  // cards keep their look
    auto& held = AddBox(canvas, "Held", 700, 100, 200, 200, engine::Color::White());
    held.gameObject().AddComponent<engine::Button>().pressed = true;
    auto frame = Frame();
    // White times 0.6 at alpha 0.7 over black.
    EXPECT_TRUE(Near(AtRef(frame, 200, 200), {107, 107, 107, 255}, 3)) << Describe(AtRef(frame, 200, 200));
    EXPECT_TRUE(Near(AtRef(frame, 500, 200), {255, 255, 255, 255}, 0));
    // A held button keeps its full alpha over black and is only darkened: 217 is about 85 percent
    // of white.
    EXPECT_TRUE(Near(AtRef(frame, 800, 200), {217, 217, 217, 255}, 2)) << Describe(AtRef(frame, 800, 200));
}

TEST_P(SceneAtScreenSize, ColourTintsPicturesAndAlphaBlendsBoxes) {
    auto& canvas = AddCanvas("Canvas", engine::Color::Black());
    AddBox(canvas, "RedAce", 100, 1200, 240, 336, engine::Color::Red(), "s01");
    AddBox(canvas, "HalfWhite", 500, 1200, 200, 200, {1, 1, 1, 0.5f});
    AddBox(canvas, "Over", 800, 1200, 200, 200, {1, 1, 1, 2.0f});  // alpha above 1 counts as 1
    auto frame = Frame();
    // The card's white paper (between the centre ring and the edge) turns red.
    Rgba paper = AtRef(frame, 125, 1300);
    // The tint multiplies the picture: white paper times red is red. The tolerance allows for
    // paper that is not perfectly white.
    EXPECT_TRUE(Near(paper, {255, 0, 0, 255}, 10)) << Describe(paper);
    EXPECT_TRUE(Near(AtRef(frame, 600, 1300), {128, 128, 128, 255}, 2)) << Describe(AtRef(frame, 600, 1300));
    EXPECT_TRUE(Near(AtRef(frame, 900, 1300), {255, 255, 255, 255}, 0));
}

TEST_P(SceneAtScreenSize, RoundedBoxesLeaveTheirCornersAndOutlinesLineTheEdge) {
    auto& canvas = AddCanvas("Canvas", kBackground);
    auto& rounded = AddBox(canvas, "Rounded", 100, 100, 400, 200, engine::Color::Blue());
    rounded.cornerRadius = 60;
    auto& framed = AddBox(canvas, "Framed", 600, 100, 400, 200, engine::Color::White());
    framed.outlineColor = engine::Color::Red();
    framed.outlineWidth = 10;
    auto frame = Frame();
    const Rgba bg = ToRgba(kBackground);
    // The corner's arc is centred on 160, 160 with radius 60. The point 103, 103 is 57 away in
    // both directions, about 81 in all, and so lies outside the arc.
    EXPECT_TRUE(Near(AtRef(frame, 103, 103), bg, 0)) << "corner cut off";
    EXPECT_TRUE(Near(AtRef(frame, 497, 297), bg, 0)) << "corner cut off";
    EXPECT_TRUE(Near(AtRef(frame, 300, 200), ToRgba(engine::Color::Blue()), 0));
    // Here the arc has just ended: the point is 57 straight below its centre, within the radius of
    // 60, and must be filled.
    EXPECT_TRUE(Near(AtRef(frame, 160, 103), ToRgba(engine::Color::Blue()), 0)) << "straight edge";
    EXPECT_TRUE(Near(AtRef(frame, 103, 160), ToRgba(engine::Color::Blue()), 0)) << "straight edge";

    // The outline lies inside the box: 603 is 3 in from the left edge and 296 is 4 below the top,
    // both within its width of 10. The point 630 is past it and shows the fill.
    EXPECT_TRUE(Near(AtRef(frame, 603, 200), ToRgba(engine::Color::Red()), 0));
    EXPECT_TRUE(Near(AtRef(frame, 800, 296), ToRgba(engine::Color::Red()), 0));
    EXPECT_TRUE(Near(AtRef(frame, 603, 103), ToRgba(engine::Color::Red()), 0)) << "square corner";
    EXPECT_TRUE(Near(AtRef(frame, 630, 200), ToRgba(engine::Color::White()), 0));
    EXPECT_TRUE(Near(AtRef(frame, 800, 200), ToRgba(engine::Color::White()), 0));
}

// Both boxes name a picture that cannot be used, one because it does not exist and one because its
// name holds a path. Each is still drawn as a plain box in its own colour, and the log tells the
// two cases apart.
TEST_P(SceneAtScreenSize, MissingPictureShowsItsColourAndIsReportedOnce) {
    engine::LogCapture log;
    auto& canvas = AddCanvas("Canvas", kBackground);
    AddBox(canvas, "Missing", 100, 100, 200, 200, engine::Color::Red(), "no_such_sprite");
    AddBox(canvas, "Escape", 400, 100, 200, 200, engine::Color::Blue(), "../cards/s01");
    // Drawn twice so that a report made once per frame would be counted twice below.
    Frame();
    auto frame = Frame();
    EXPECT_TRUE(Near(AtRef(frame, 200, 200), ToRgba(engine::Color::Red()), 0));
    EXPECT_TRUE(Near(AtRef(frame, 500, 200), ToRgba(engine::Color::Blue()), 0));
    int reports = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("no_such_sprite") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sprite not found: no_such_sprite"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sprite name refused: ../cards/s01"));
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, SceneAtScreenSize,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{540, 960}),
                         [](const auto& info) {
                             // Gives test names such as 1080x1920. gtest accepts only letters,
                             // digits and underscores here.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Has no SetUp: each test calls Open with the size it needs.
class SdlRendererTest : public ::testing::Test, public RendererFixture {
protected:
    void TearDown() override { Close(); }
};

TEST_F(SdlRendererTest, DrawsTheWholeScreenAndLeavesUncoveredBarsBlack) {
    for (ScreenSize size : {ScreenSize{1400, 1920}, ScreenSize{1920, 1080}}) {
        // Lets go of the previous size's scene. On the first pass there is none, and the call does
        // nothing.
        Close();
        Open(size.width, size.height);
        auto& canvas = AddCanvas("Canvas", kBackground);
        // Reaches past both sides of the canvas.
        AddBox(canvas, "Wide", -1500, 900, 4080, 100, engine::Color::Red());
        auto frame = Frame();
        ASSERT_EQ(frame.width, size.width);
        engine::Rect c = world->canvasRect();
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // The checks below read the screen's outermost columns, which lie beside the canvas only
        // if there are bars.
        ASSERT_GE(c.x, 2.0f) << "the canvas stands letterboxed";
        EXPECT_TRUE(Near(AtRef(frame, 20, 20), ToRgba(kBackground), 0));
        // The middle of the wide box, which spans 900 to 1000.
        const int wideRow = static_cast<int>(OnScreen(0, 950, 0, 0).y);
        EXPECT_TRUE(Near(At(frame, 0, wideRow), ToRgba(engine::Color::Red()), 0));
        EXPECT_TRUE(Near(At(frame, frame.width - 1, wideRow), ToRgba(engine::Color::Red()), 0));
        // Just above the canvas' bottom, far below the wide box. The canvas' own background must
        // stop at its edge, although a child may reach past it.
        EXPECT_TRUE(Near(At(frame, 0, static_cast<int>(c.y) + 2), {0, 0, 0, 255}, 0));
        EXPECT_TRUE(Near(At(frame, frame.width - 1, static_cast<int>(c.y) + 2), {0, 0, 0, 255}, 0));
    }
}

TEST_F(SdlRendererTest, FollowsScreenSizeChangesAndReadsBlackBeforeTheFirstFrame) {
    Open(300, 400);
    // No step has run yet, so nothing has been drawn. The picture must still have the screen's
    // full size.
    auto blank = renderer->ReadPixels();
    EXPECT_EQ(blank.width, 300);
    EXPECT_EQ(blank.height, 400);
    // An ASSERT, because At below would read past the end of a shorter buffer.
    ASSERT_EQ(blank.rgba.size(), 300u * 400u * 4u);
    EXPECT_TRUE(Near(At(blank, 150, 200), {0, 0, 0, 255}, 0));

    auto& canvas = AddCanvas("Canvas", kBackground);
    AddBox(canvas, "Card", 100, 100, 240, 336, engine::Color::White(), "s01");
    AddText(canvas, "Label", 0, 1500, 1080, 200, "テスト");
    auto first = Frame();
    EXPECT_EQ(first.width, 300);
    // The card and the text were already drawn at the small size, so anything kept from then has
    // to fit the new size too.
    world->SetScreen(720, 1280);
    auto second = Frame();
    EXPECT_EQ(second.width, 720);
    EXPECT_EQ(second.height, 1280);
    // Lies above the card, which ends at 436, and below the text box, which starts at 1500.
    EXPECT_TRUE(Near(AtRef(second, 540, 1000), ToRgba(kBackground), 0));
    EXPECT_GT(CountNear(second, OnScreen(0, 1500, 1080, 200), {0, 0, 0, 255}, 60), 100);
}

TEST_F(SdlRendererTest, UnchangedTextIsPaintedOnceAndRecolouringPlainTextPaintsNothing) {
    Open(540, 960);
    // Without fonts no text would be painted, and the counts would say nothing.
    ASSERT_TRUE(renderer->fontsAvailable());
    auto& canvas = AddCanvas("Canvas", engine::Color::White());
    auto& plain = AddText(canvas, "Plain", 100, 1500, 880, 200, "スコア 100");
    auto& tagged =
        AddText(canvas, "Tagged", 100, 1000, 880, 200, "SE <size=40>ON/<color=#808080FF>OFF</color></size>");
    Frame();
    const auto painted = renderer->textPaintCount();
    // One painting for each of the two texts. The next frame must add none.
    EXPECT_EQ(painted, 2u);
    Frame();
    EXPECT_EQ(renderer->textPaintCount(), painted);

    plain.color = engine::Color::Red();
    auto frame = Frame();
    EXPECT_EQ(renderer->textPaintCount(), painted) << "a plain text is tinted when drawn";
    EXPECT_GT(CountNear(frame, OnScreen(100, 1500, 880, 200), {255, 0, 0, 255}, 60), 100);

    tagged.color = engine::Color::Blue();
    Frame();
    // The tagged text has a part with its own colour, which a tint over the whole would change
    // too. It has to be painted anew.
    EXPECT_EQ(renderer->textPaintCount(), painted + 1);
    plain.text = "スコア 200";
    Frame();
    // A changed string needs a new painting even where a changed colour did not.
    EXPECT_EQ(renderer->textPaintCount(), painted + 2);

    // Texts that stop being drawn release their textures after a while.
    plain.gameObject().SetActive(false);
    tagged.gameObject().SetActive(false);
    // More than enough frames for the unused textures to be dropped. The test does not fix the
    // exact delay.
    world->RunFrames(200);
    EXPECT_EQ(renderer->cachedTextCount(), 0u);
}

// Puts a text under a cover and uses the number of text paintings to tell whether the renderer
// skipped it. The picture alone could not show this, since a covered text is invisible either way.
TEST_F(SdlRendererTest, WhatAnOpaqueCoverHidesIsNotDrawn) {
    struct Case {
        const char* name;
        engine::Color color;
        float cornerRadius;
        float width;  // reference pixels; the screen's width is 1080
        bool hides;
    };
    const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    const Case cases[] = {
        {"opaque over the whole screen", black, 0.0f, 3000.0f, true},
        {"translucent", {0.0f, 0.0f, 0.0f, 0.6f}, 0.0f, 3000.0f, false},
        {"rounded", black, 40.0f, 3000.0f, false},
        {"short of the screen's edge", black, 0.0f, 1070.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Close();
        // A new renderer for each case, so its count holds nothing from the case before.
        Open(540, 960);
        ASSERT_TRUE(renderer->fontsAvailable());
        auto& canvas = AddCanvas("Canvas", kBackground);
        AddText(canvas, "Hidden", 100, 1000, 880, 200, "かくれた文字");
        // The box starts at -1000 and is 1000 wider than c.width, so its right edge lies at
        // c.width. At 3000 it passes the screen's edge, at 1070 it stops 10 short of it.
        auto& cover = AddBox(canvas, "Cover", -1000, -1000, c.width + 1000, 4000, c.color);
        cover.cornerRadius = c.cornerRadius;
        auto frame = Frame();
        // Whatever lets something behind show through, or leaves a gap at the edge or corners,
        // must not stop the text from being painted.
        EXPECT_EQ(renderer->textPaintCount(), c.hides ? 0u : 1u);
        if (c.hides) {
            // With tolerance 0 each pixel has to be pure black, 540 * 960 = 518400 of them.
            // Skipping what is hidden must not leave a rim of background uncovered.
            EXPECT_EQ(CountNear(frame, OnScreen(0, 0, 1080, 1920), {0, 0, 0, 255}, 0),
                      frame.width * frame.height);
        }
    }
}

}  // namespace
