#include <gtest/gtest.h>

#include "platform/sdl/TextPaintCost.h"

namespace {

using sdl::TextPaintCost;

TEST(TextPaintCostTest, APiecesUnitsAreItsGlyphsTimesTheirHeightTwiceWithAnOutline) {
    const struct {
        const char* text;
        int size;
        int outline;
        double units;
    } cases[] = {
        {"READY", 100, 0, 5 * 100},
        {"READY", 100, 3, 5 * 106 * 2},
        {"S  P  E  E  D", 43, 2, 5 * 47 * 2},       // spaces draw nothing
        {"色を選んでください", 40, 3, 9 * 46 * 2},  // one glyph per character, not per byte
        {"♠ 黒 ♣", 24, 0, 3 * 24},
        {"", 24, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TextPaintCost::PieceUnits(c.text, c.size, c.outline), c.units) << c.text;
}

TEST(TextPaintCostTest, ADearerStepRaisesTheRateAtOnceACheaperOneLowersItALittle) {
    TextPaintCost cost;
    const double ready = cost.Piece("READY", 100, 3);
    // Twice as dear as foreseen: the next one is foreseen at that.
    cost.Painted("READY", 100, 3, 2 * ready);
    EXPECT_DOUBLE_EQ(cost.Piece("READY", 100, 3), 2 * ready);
    EXPECT_DOUBLE_EQ(cost.Piece("26", 42, 3), 2 * ready * TextPaintCost::PieceUnits("26", 42, 3) /
                                                  TextPaintCost::PieceUnits("READY", 100, 3));
    // Glyphs drawn before cost next to nothing: the rate comes down slowly.
    cost.Painted("READY", 100, 3, 0.0);
    const double after = cost.Piece("READY", 100, 3);
    EXPECT_LT(after, 2 * ready);
    EXPECT_GT(after, ready);
    // A step held up many times over raises the rate only a few times.
    cost.Painted("READY", 100, 3, 1000 * ready);
    EXPECT_LT(cost.Piece("READY", 100, 3), 10 * ready);
    // However cheap the steps, the rate stays above its floor.
    for (int i = 0; i < 200; ++i) {
        cost.Painted("READY", 100, 3, 0.0);
        cost.LaidOut(0.0);
        cost.Finished(400, 200, 3, 0.0);
    }
    EXPECT_GT(cost.Piece("READY", 100, 3), 0.0);
    EXPECT_GT(cost.Layout(), 0.0);
    EXPECT_GT(cost.Finish(400, 200, 3), 0.0);
    EXPECT_LT(cost.Piece("READY", 100, 3), ready);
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
