/*
 * Checks that text measured for layout agrees with the fonts that draw it. The fixture's tests ask
 * SDL_ttf directly for widths and glyphs and compare them with the measure's answers, then run a
 * layout on those answers. The last test goes through an offscreen renderer instead, which serves
 * as the global text measurer while it lives. Without a usable font the tests that need one are
 * skipped.
 */
#include "platform/sdl/FontSetMeasure.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/text/TextLayout.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using sdl::FontSet;

class FontSetMeasureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts.available()) GTEST_SKIP() << "no font found through fontconfig";
    }
    int Width(const std::string& text, int size = 48) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(fonts.Get(FontSet::kPrimary, size, false), text.c_str(), &w, &h);
        return w;
    }
    FontSet fonts;
    // Must stay declared after fonts: members are initialised in order, and this one is built from
    // it.
    sdl::FontSetMeasure measure{fonts};
};

// Kana and kanji must come from the primary face itself; the other characters may come from any
// face that has the glyph.
TEST_F(FontSetMeasureTest, FindsAJapaneseFaceAndAFaceForEverySymbol) {
    EXPECT_FALSE(fonts.primaryPath().empty());
    EXPECT_EQ(measure.FaceFor(U'あ'), FontSet::kPrimary);
    EXPECT_EQ(measure.FaceFor(U'漢'), FontSet::kPrimary);
    for (char32_t c : std::u32string(U"Aあ漢ＡＢ１２♠♥♦♣★♪")) {
        int face = measure.FaceFor(c);
        EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.Get(face, 20, false), c)) << "U+" << std::hex << +c;
    }
}

TEST_F(FontSetMeasureTest, MeasuresWhatTheFontsDraw) {
    EXPECT_EQ(measure.Advance("hello world", {FontSet::kPrimary, 48, false}), Width("hello world"));
    EXPECT_EQ(measure.Advance("", {FontSet::kPrimary, 48, false}), 0);
    const engine::LineMetrics m = measure.Metrics({FontSet::kPrimary, 48, false});
    EXPECT_GT(m.ascent, 24);
    EXPECT_GT(m.descent, 0);
    EXPECT_GE(m.lineSkip, m.ascent + m.descent - 1);

    // Laid out with these measures, a line holds what the font fits in it.
    engine::TextLayout layout{measure};
    engine::TextLayoutSpec spec;
    spec.runs = engine::ParseRichText("hello world");
    // Room for "hello wo" only, so "world" moves whole to a second line and the space at the break
    // adds no width.
    spec.boxWidth = static_cast<float>(Width("hello wo"));
    spec.alignment = engine::TextAnchor::UpperLeft;
    engine::TextBlock block = layout.LayOut(spec);
    EXPECT_EQ(block.lineCount, 2);
    EXPECT_EQ(block.width, std::max(Width("hello"), Width("world")));
}

TEST(TextMeasurerTest, TheRendererMeasuresLaidOutTextForLayoutCode) {
    engine::World world;
    world.SetFixedStep(1.0 / 60);
    world.SetScreen(540, 960);
    auto renderer = sdl::SdlRenderer::CreateOffscreen({});
    ASSERT_EQ(engine::TextMeasurer::Get(), renderer.get());
    if (!renderer->fontsAvailable()) GTEST_SKIP() << "no font found through fontconfig";

    auto& object = engine::GameObject::Create("Text");
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = 40;
    text.text = "一行";
    float one = renderer->PreferredHeight(text, 800);
    EXPECT_GE(one, 40.0f);
    EXPECT_LT(one, 80.0f);
    text.text = "一行\n二行\n三行";
    float three = renderer->PreferredHeight(text, 800);
    EXPECT_NEAR(three, 3 * one, one * 0.2f);
    // Twenty full-width characters at size 40 take about 800: one line in 900, but three in 300 at
    // seven a line.
    text.text = "あいうえおかきくけこさしすせそたちつてと";
    float wide = renderer->PreferredHeight(text, 900);
    float narrow = renderer->PreferredHeight(text, 300);
    EXPECT_GE(narrow, 3 * wide * 0.9f);

    renderer.reset();
    EXPECT_EQ(engine::TextMeasurer::Get(), nullptr);
}

}  // namespace
