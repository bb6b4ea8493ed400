/*
 * Checks that rich text with nested color and size tags is split into runs, and that anything
 * other than a complete, matching tag pair comes through as plain text.
 */
#include <gtest/gtest.h>

#include "engine/RichText.h"

using namespace engine;

TEST(RichTextTest, ColourAndSizeTagsNest) {
    auto runs = ParseRichText("a<color=#FF0000FF>b<size=40>c</size>d</color>e");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].hasColor);
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].size, 40);
    EXPECT_TRUE(runs[2].hasColor);
    // Closing the size tag brings back 0, the value of a run without one.
    EXPECT_EQ(runs[3].size, 0);
    EXPECT_EQ(runs[4].text, "e");
    EXPECT_FALSE(runs[4].hasColor);
}

// A closing tag of the wrong kind leaves both tags in the text, while six colour digits are enough
// for a valid colour.
TEST(RichTextTest, MalformedOrUnclosedTagsStayText) {
    const char* cases[][2] = {
        {"<color=#FF0000FF>open", "<color=#FF0000FF>open"},
        {"close</color>", "close</color>"},
        {"<color=#GG0000FF>x</color>", "<color=#GG0000FF>x</color>"},
        {"<size=>x</size>", "<size=>x</size>"},
        {"<size=40>x</color>", "<size=40>x</color>"},
        {"a < b > c", "a < b > c"},
        {"<", "<"},
        {"<color=#00FF00>ok</color>", "ok"},
        {"<size=12><size=13>x</size></size>", "x"},
    };
    for (auto& c : cases)
        EXPECT_EQ(StripRichText(c[0]), c[1]) << c[0];
}
