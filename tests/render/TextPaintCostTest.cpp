#include <gtest/gtest.h>

#include "platform/sdl/TextPaintCost.h"

namespace {

using sdl::TextPaintCost;

TEST(TextPaintCostTest, UnitsAreTheGlyphsTimesTheirHeightWithTheOutlineOnBothSides) {
    const struct {
        const char* text;
        int size;
        int outline;
        double fill;
        double outlined;
    } cases[] = {
        {"READY", 100, 0, 5 * 100, 0},
        {"READY", 100, 3, 5 * 100, 5 * 106},
        {"S  P  E  E  D", 43, 2, 5 * 43, 5 * 47},       // spaces draw nothing
        {"色を選んでください", 40, 3, 9 * 40, 9 * 46},  // a glyph per character, not per byte
        {"♠ 黒 ♣", 24, 0, 3 * 24, 0},
        {"", 24, 2, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TextPaintCost::FillUnits(c.text, c.size), c.fill) << c.text;
        EXPECT_DOUBLE_EQ(TextPaintCost::OutlineUnits(c.text, c.size, c.outline), c.outlined) << c.text;
    }
}

TEST(TextPaintCostTest, ADearerStepRaisesTheRateAtOnceACheaperOneLowersItALittle) {
    TextPaintCost cost;
    const double ready = cost.Fill("READY", 100);
    const double outline = cost.Outline("READY", 100, 3);
    // Twice as dear as foreseen: the next fill is foreseen at that, the
    // outlines as before.
    cost.Filled("READY", 100, 2 * ready);
    EXPECT_DOUBLE_EQ(cost.Fill("READY", 100), 2 * ready);
    EXPECT_DOUBLE_EQ(cost.Fill("26", 42),
                     2 * ready * TextPaintCost::FillUnits("26", 42) / TextPaintCost::FillUnits("READY", 100));
    EXPECT_DOUBLE_EQ(cost.Outline("READY", 100, 3), outline);
    EXPECT_DOUBLE_EQ(cost.Piece("READY", 100, 3), 2 * ready + outline);
    // Glyphs drawn before cost next to nothing: the rate comes down slowly.
    cost.Filled("READY", 100, 0.0);
    const double after = cost.Fill("READY", 100);
    EXPECT_LT(after, 2 * ready);
    EXPECT_GT(after, ready);
    // A step held up many times over raises the rate only a few times.
    cost.Outlined("READY", 100, 3, 1000 * outline);
    EXPECT_LT(cost.Outline("READY", 100, 3), 10 * outline);
    // However cheap the steps, the rates stay above their floors.
    for (int i = 0; i < 200; ++i) {
        cost.Filled("READY", 100, 0.0);
        cost.Outlined("READY", 100, 3, 0.0);
        cost.LaidOut(0.0);
        cost.Finished(400, 200, 3, 0.0);
    }
    EXPECT_GT(cost.Fill("READY", 100), 0.0);
    EXPECT_GT(cost.Outline("READY", 100, 3), 0.0);
    EXPECT_GT(cost.Layout(), 0.0);
    EXPECT_GT(cost.Finish(400, 200, 3), 0.0);
    EXPECT_LT(cost.Fill("READY", 100), ready);
}

TEST(TextPaintCostTest, PuttingTogetherIsForeseenByTheAreaWithTheOutline) {
    TextPaintCost cost;
    // Dearer than foreseen (though not beyond a few times).
    cost.Finished(100, 50, 0, 5e-5);
    EXPECT_NEAR(cost.Finish(200, 100, 0), 2e-4, 1e-12);
    EXPECT_NEAR(cost.Finish(98, 48, 1), 5e-5, 1e-12);
    EXPECT_DOUBLE_EQ(cost.Finish(0, 0, 0), 0.0);
}

}  // namespace
