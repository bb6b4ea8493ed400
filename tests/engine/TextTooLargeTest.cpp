#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/FixedFontMeasure.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/text/TextLayout.h"

namespace {

engine::TextLayoutSpec Spec(const std::string& rich, float scale = 1.0f) {
    engine::TextLayoutSpec spec;
    spec.runs = engine::ParseRichText(rich);
    spec.baseSize = 48.0f;
    spec.scale = scale;
    spec.boxWidth = 500.0f;
    return spec;
}

// What would once take more memory than the machine has is left out with one
// line, and the game's own texts are drawn as before.
TEST(TextTooLargeTest, TextBeyondAnyScreenIsLeftOutWithOneLine) {
    FixedFontMeasure fonts;
    engine::TextLayout layout{fonts};
    struct Case {
        const char* name;
        engine::TextLayoutSpec spec;
        bool drawn;
    } cases[] = {
        {"a name", Spec("ユーザー"), true},
        {"a long rules page", Spec(std::string(20000, 'a')), true},
        {"a ten-megabyte name", Spec(std::string(10 << 20, 'n')), false},
        {"a size tag of ten thousand pixels", Spec("<size=9999>x</size>", 2.0f), false},
        {"a scale of no number", Spec("x", std::numeric_limits<float>::infinity()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        const engine::TextBlock block = layout.LayOut(c.spec);
        EXPECT_EQ(!block.pieces.empty(), c.drawn);
        EXPECT_EQ(log.Lines().size(), c.drawn ? 0u : 1u);
        if (!c.drawn) {
            EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
            // Fitting to a box tries no size of its own beyond the refusal.
            EXPECT_TRUE(layout.LayOutToFit(c.spec, 100.0f, 10.0f).pieces.empty());
        }
    }
}

}  // namespace
