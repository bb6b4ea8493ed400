/*
 * Checks line breaking, alignment, scaling and shrinking to fit with a fixed-width font measure,
 * so that expected widths can be worked out by hand. Spec turns tagged text into runs with a base
 * size of 48, TextLayout makes a block of placed pieces from them, and Lines joins the pieces back
 * into text for comparison.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/FixedFontMeasure.h"

namespace {

using engine::TextBlock;
using engine::TextLayoutSpec;

class TextLayoutTest : public ::testing::Test {
protected:
    // 48-pixel text: a kana is 48 pixels wide, a Latin letter 24.
    static constexpr float kKana = 48.0f;
    static constexpr float kLetter = 24.0f;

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
        // Pieces of one line share a baseline, and the map sorts baselines from top to bottom. An
        // empty line has no piece, so it does not show up here.
        std::map<int, std::string> byBaseline;
        for (const auto& p : block.pieces)
            byBaseline[p.baseline] += p.text;
        std::vector<std::string> lines;
        for (auto& [baseline, text] : byBaseline)
            lines.push_back(text);
        return lines;
    }
    // Must stay above layout, which is built from it: members are initialised in the order they
    // are declared.
    FixedFontMeasure fonts;
    engine::TextLayout layout{fonts};
};

TEST_F(TextLayoutTest, BreaksLinesWhereEachScriptAllows) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // Widths are given in characters. "hello world" needs 11 letters or 264 pixels and gets 192,
    // so it breaks at the space, which is dropped. "SE ON/" would just fit in 146 pixels, but
    // ON/OFF is one word and moves down whole.
    const std::vector<Case> cases = {
        {"hello world", kLetter * 8, {"hello", "world"}},
        // The last line takes a character from the one above rather than hold two.
        {"あいうえおかきくけこ", kKana * 4.5f, {"あいうえ", "おかき", "くけこ"}},
        // Closing punctuation never starts a line: it takes the character before along.
        {"あいうえお。かきく", kKana * 5.5f, {"あいうえ", "お。かきく"}},
        // Opening brackets never end one.
        {"あいう「えお」", kKana * 4.5f, {"あいう", "「えお」"}},
        {"one\n\ntwo", 1000.0f, {"one", "two"}},
        // A word keeps together across a colour change.
        {"SE ON/<color=#808080FF>OFF</color>", kLetter * 6 + 2, {"SE", "ON/OFF"}},
        // A word wider than the box breaks between its letters.
        {"abcdefghijk", kLetter * 4 + 1, {"abcd", "efgh", "ijk"}},
        {"mixed日本語text", 2000.0f, {"mixed日本語text"}},
    };
    for (const auto& c : cases) {
        TextBlock block = layout.LayOut(Spec(c.text, c.width));
        EXPECT_EQ(Lines(block), c.lines) << c.text;
        // The extra pixel leaves room for rounding to whole pixels.
        EXPECT_LE(block.width, static_cast<int>(c.width) + 1) << c.text;
    }
    // The empty line between "one" and "two" keeps its height.
    TextBlock twoLines = layout.LayOut(Spec("one\ntwo", 1000));
    TextBlock withGap = layout.LayOut(Spec("one\n\ntwo", 1000));
    EXPECT_EQ(withGap.lineCount, 3);
    // Three equal lines are about 1.5 times as high as two, which is over 4/3. A lost empty line
    // would leave the heights equal.
    EXPECT_GT(withGap.height, twoLines.height * 4 / 3);
}

TEST_F(TextLayoutTest, AlignsLinesScalesTaggedSizesAndKeepsFacesApart) {
    auto right = Spec("右寄せ", 600);
    right.alignment = engine::TextAnchor::LowerRight;
    TextBlock r = layout.LayOut(right);
    ASSERT_FALSE(r.pieces.empty());
    EXPECT_EQ(r.pieces.back().x + r.pieces.back().width, 600);

    auto centre = Spec("中央", 600);
    centre.alignment = engine::TextAnchor::MiddleCenter;
    TextBlock c = layout.LayOut(centre);
    ASSERT_FALSE(c.pieces.empty());
    // The space left of the text equals the space right of it: two characters take 96 of 600
    // pixels, leaving 252 on each side.
    EXPECT_EQ(c.pieces.front().x, 600 - (c.pieces.back().x + c.pieces.back().width));

    auto sized = Spec("BGM <size=96>No.1</size>", 2000);
    // The scale applies to the base size and to tagged sizes alike: 48 becomes 24 and 96 becomes
    // 48.
    sized.scale = 0.5f;
    TextBlock s = layout.LayOut(sized);
    ASSERT_EQ(s.pieces.size(), 2u);
    EXPECT_EQ(s.pieces[0].size, 24);
    EXPECT_EQ(s.pieces[1].size, 48);
    EXPECT_EQ(s.pieces[0].baseline, s.pieces[1].baseline) << "one line shares one baseline";

    TextBlock suits = layout.LayOut(Spec("A♠K", 2000));
    ASSERT_EQ(suits.pieces.size(), 3u);
    // The suit sign is measured with another face, which splits the text into three pieces, and
    // the next piece starts where it ends.
    EXPECT_EQ(suits.pieces[1].face, 1);
    EXPECT_EQ(suits.pieces[2].x, suits.pieces[1].x + suits.pieces[1].width);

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
    ASSERT_GT(full.height, 120);
    TextBlock fitted = layout.LayOutToFit(spec, 120, 10);
    EXPECT_LE(fitted.height, 120);
    EXPECT_LE(fitted.width, 300);
    EXPECT_LT(fitted.scale, 1.0f);
    EXPECT_GT(fitted.scale, 0.3f) << "no smaller than it needs to be";
    // One pixel more of base size would not fit.
    auto larger = spec;
    // At a base size of 48, one pixel is 1/48 of the scale. This shows that the fit found the
    // largest size and not just one that fits.
    larger.scale = fitted.scale + 1.0f / 48.0f;
    EXPECT_GT(layout.LayOut(larger).height, 120);

    // A height of 10 cannot be met with a minimum size of 40, so the minimum wins and the text
    // stays higher than the box.
    TextBlock floored = layout.LayOutToFit(spec, 10, 40);
    EXPECT_NEAR(floored.scale, 40.0f / 48.0f, 1e-4);
    TextBlock roomy = layout.LayOutToFit(Spec("短い", 300), 120, 10);
    // Text with room to spare is not enlarged.
    EXPECT_EQ(roomy.scale, 1.0f);
}

TEST_F(TextLayoutTest, MalformedUtf8AndEmptyOrZeroWidthBoxesStillLayOut) {
    // The first text is a three-byte character cut off after two bytes, and the second holds a
    // byte that never occurs in UTF-8. Even the empty text counts as one line.
    for (const std::string& text : {std::string("\xE3\x81"), std::string("a\xFFz"), std::string()}) {
        for (float width : {0.0f, 1.0f, -5.0f, 400.0f}) {
            TextBlock block = layout.LayOut(Spec(text, width));
            EXPECT_GE(block.lineCount, 1);
            EXPECT_GE(block.height, 0);
        }
    }
}

}  // namespace
