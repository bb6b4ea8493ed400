/*
 * Checks how rich text is broken into lines, aligned, scaled and shrunk to a box, mostly without
 * drawing, by inspecting the pieces that TextLayout returns. Expected widths are measured with the
 * same font set that the layout uses, so the cases adapt to whichever font fontconfig finds.
 * Laying out takes a spec built from parsed runs and gives a block of positioned pieces, which the
 * tests regroup into lines. The last test asks the renderer for text heights instead.
 */
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextLayout.h"

namespace {

using sdl::FontSet;
using sdl::TextBlock;
using sdl::TextLayout;
using sdl::TextLayoutSpec;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts.available()) GTEST_SKIP() << "no font found through fontconfig";
    }
    // Measures in the regular primary face. The default of 48 has to match baseSize in Spec, or
    // boxes sized from these widths would break lines elsewhere.
    int Width(const std::string& text, int size = 48) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(fonts.Get(FontSet::kPrimary, size, false), text.c_str(), &w, &h);
        return w;
    }
    TextLayoutSpec Spec(const std::string& rich, float boxWidth) {
        TextLayoutSpec spec;
        spec.runs = engine::ParseRichText(rich);
        spec.baseSize = 48;
        spec.boxWidth = boxWidth;
        spec.alignment = engine::TextAnchor::UpperLeft;
        return spec;
    }
    // The text of each line, top to bottom.
    static std::vector<std::string> Lines(const TextBlock& block) {
        // Pieces that share a baseline form one line and are joined in block order, so a word
        // split by a colour tag reads whole again. The map sorts by baseline, which grows
        // downwards. A line without pieces leaves no entry, hence two strings for "one\n\ntwo".
        std::map<int, std::string> byBaseline;
        for (const auto& p : block.pieces)
            byBaseline[p.baseline] += p.text;
        std::vector<std::string> lines;
        for (auto& [baseline, text] : byBaseline)
            lines.push_back(text);
        return lines;
    }
    FontSet fonts;
    TextLayout layout{fonts};
};

TEST_F(TextLayoutTest, FindsAJapaneseFaceAndAFaceForEverySymbol) {
    EXPECT_FALSE(fonts.primaryPath().empty());
    EXPECT_EQ(fonts.FaceFor(U'あ'), FontSet::kPrimary);
    EXPECT_EQ(fonts.FaceFor(U'漢'), FontSet::kPrimary);
    for (char32_t c : std::u32string(U"Aあ漢ＡＢ１２♠♥♦♣★♪")) {
        int face = fonts.FaceFor(c);
        EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.Get(face, 20, false), c)) << "U+" << std::hex << +c;
    }
}

TEST_F(TextLayoutTest, BreaksLinesWhereEachScriptAllows) {
    const int kana = Width("あ");
    ASSERT_GT(kana, 0);
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // Widths are chosen to fall between two possible breaks. A box of 4.5 kana takes four but not
    // five, so ten kana split 4, 4, 2. "hello wo" leaves room for part of the second word, yet the
    // break must fall at the space, which appears in neither line.
    const std::vector<Case> cases = {
        {"hello world", static_cast<float>(Width("hello wo")), {"hello", "world"}},
        {"あいうえおかきくけこ", kana * 4.5f, {"あいうえ", "おかきく", "けこ"}},
        // Closing punctuation never starts a line: it takes the character before along.
        {"あいう。えお", kana * 3.5f, {"あい", "う。え", "お"}},
        // Opening brackets never end one.
        {"あいう「えお」", kana * 4.5f, {"あいう", "「えお」"}},
        {"one\n\ntwo", 1000.0f, {"one", "two"}},
        // A word keeps together across a colour change.
        {"SE ON/<color=#808080FF>OFF</color>", static_cast<float>(Width("ON/OFF") + 2), {"SE", "ON/OFF"}},
        // A word wider than the box breaks between its letters.
        {"abcdefghij", static_cast<float>(Width("abcd") + 1), {"abcd", "efgh", "ij"}},
        {"mixed日本語text", 2000.0f, {"mixed日本語text"}},
    };
    for (const auto& c : cases) {
        TextBlock block = layout.LayOut(Spec(c.text, c.width));
        EXPECT_EQ(Lines(block), c.lines) << c.text;
        // The extra pixel allows for the fraction lost in the cast: 211.5 becomes 211, and the
        // block may be 212 wide.
        EXPECT_LE(block.width, static_cast<int>(c.width) + 1) << c.text;
    }
    // The empty line between "one" and "two" keeps its height.
    TextBlock twoLines = layout.LayOut(Spec("one\ntwo", 1000));
    TextBlock withGap = layout.LayOut(Spec("one\n\ntwo", 1000));
    EXPECT_EQ(withGap.lineCount, 3);
    // Three equal lines are 1.5 times as tall as two, so a kept empty line clears the 4/3 bound
    // and a collapsed one does not.
    EXPECT_GT(withGap.height, twoLines.height * 4 / 3);
}

TEST_F(TextLayoutTest, AlignsLinesAndScalesTaggedSizes) {
    auto right = Spec("右寄せ", 600);
    right.alignment = engine::TextAnchor::LowerRight;
    TextBlock r = layout.LayOut(right);
    ASSERT_FALSE(r.pieces.empty());
    EXPECT_NEAR(r.pieces.back().x + r.pieces.back().width, 600, 1);

    auto centre = Spec("中央", 600);
    centre.alignment = engine::TextAnchor::MiddleCenter;
    TextBlock c = layout.LayOut(centre);
    ASSERT_FALSE(c.pieces.empty());
    EXPECT_NEAR(c.pieces.front().x, 600 - (c.pieces.back().x + c.pieces.back().width), 1);

    auto sized = Spec("BGM <size=96>No.1</size>", 2000);
    sized.scale = 0.5f;
    TextBlock s = layout.LayOut(sized);
    ASSERT_EQ(s.pieces.size(), 2u);
    // The scale applies to the base size and to tagged sizes alike: 48 * 0.5 = 24 and 96 * 0.5 =
    // 48.
    EXPECT_EQ(s.pieces[0].size, 24);
    EXPECT_EQ(s.pieces[1].size, 48);
    EXPECT_EQ(s.pieces[0].baseline, s.pieces[1].baseline) << "one line shares one baseline";

    auto spaced = Spec("一\n二\n三", 600);
    TextBlock normal = layout.LayOut(spaced);
    spaced.lineSpacing = 2.0f;
    TextBlock wide = layout.LayOut(spaced);
    EXPECT_GT(wide.height, normal.height * 3 / 2);
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFitsButNotBelowTheMinimum) {
    const std::string text = "長い説明の文章が小さな箱に収まるまで文字を小さくします。";
    auto spec = Spec(text, 300);
    TextBlock full = layout.LayOut(spec);
    // Makes sure the text really needs shrinking, otherwise the checks on the fitted block would
    // prove little.
    ASSERT_GT(full.height, 120);
    TextBlock fitted = layout.LayOutToFit(spec, 120, 10);
    EXPECT_LE(fitted.height, 120);
    EXPECT_LE(fitted.width, 300);
    EXPECT_LT(fitted.scale, 1.0f);
    EXPECT_GT(fitted.scale, 0.3f) << "no smaller than it needs to be";
    // One pixel more of base size would not fit.
    auto larger = spec;
    // At base size 48 a step of 1/48 is one pixel, for example from 24 to 25. This shows that the
    // fit stopped at the largest size that works.
    larger.scale = fitted.scale + 1.0f / 48.0f;
    EXPECT_GT(layout.LayOut(larger).height, 120);

    // The minimum wins over the box: a height of 10 cannot hold the text, but the size stops at 40
    // of 48, a scale of about 0.833. Text that already fits is not enlarged either.
    TextBlock floored = layout.LayOutToFit(spec, 10, 40);
    EXPECT_NEAR(floored.scale, 40.0f / 48.0f, 1e-4);
    TextBlock roomy = layout.LayOutToFit(Spec("短い", 300), 120, 10);
    EXPECT_EQ(roomy.scale, 1.0f);
}

TEST(TextMeasurerTest, TheRendererMeasuresLaidOutTextForLayoutCode) {
    engine::World world;
    world.SetFixedStep(1.0 / 60);
    world.SetScreen(540, 960);
    auto renderer = sdl::SdlRenderer::CreateOffscreen({});
    // Creating the renderer is enough to register it as the measurer; it is never attached to the
    // world here.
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
    text.text = "あいうえおかきくけこさしすせそたちつてと";
    // Twenty kana at size 40 take about 800 pixels, one line in a box of 900. A box of 300 holds
    // seven, which makes three lines, and the factor 0.9 leaves room for line gaps.
    float wide = renderer->PreferredHeight(text, 900);
    float narrow = renderer->PreferredHeight(text, 300);
    EXPECT_GE(narrow, 3 * wide * 0.9f);

    // Destroyed by hand so that the test can see the measurer being unregistered instead of left
    // dangling.
    renderer.reset();
    EXPECT_EQ(engine::TextMeasurer::Get(), nullptr);
}

}  // namespace
