/*
 * Checks how text with colour and size tags is split into styled runs and what remains when the
 * tags are stripped. Expected runs are built with the Styled overloads and compared whole, with
 * Describe printing the actual runs on failure. Tags that are malformed, unknown or unpaired must
 * stay visible as plain text.
 */
#include <gtest/gtest.h>

#include "engine/RichText.h"
#include "foundation/StringUtility.h"

using engine::Color;
using engine::ParseRichText;
using engine::StripRichText;
using engine::TextRun;

namespace {

// A run without a colour; size 0 stands for text outside any size tag.
TextRun Styled(std::string text, int size = 0) {
    TextRun run;
    run.text = std::move(text);
    run.size = size;
    return run;
}

TextRun Styled(std::string text, Color color, int size = 0) {
    TextRun run = Styled(std::move(text), size);
    run.hasColor = true;
    run.color = color;
    return run;
}

// Used in failure messages only. Colour and size appear only where set, so a red run of size 40
// reads "[12 #FF0000FF size 40]".
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        out += "[" + r.text;
        if (r.hasColor) out += " #" + StringUtility::ColorToText(r.color);
        if (r.size) out += " size " + std::to_string(r.size);
        out += "]";
    }
    return out;
}

}  // namespace

TEST(RichTextParseTest, TagsMadeByTheTextHelpersNest) {
    std::string text = "残り" +
                       StringUtility::ModifySize(StringUtility::ModifyColor("12", Color::Red()) + "枚", 40) +
                       StringUtility::ModifyColor(StringUtility::ModifySize("!", 20), Color::Blue());
    auto runs = ParseRichText(text);
    // Both nesting orders are covered: "12" has the colour inside the size, "!" the size inside
    // the colour. "枚" follows the closed colour tag and keeps only the size.
    std::vector<TextRun> expected = {Styled("残り"), Styled("12", Color::Red(), 40), Styled("枚", 40),
                                     Styled("!", Color::Blue(), 20)};
    EXPECT_EQ(runs, expected) << Describe(runs);
}

TEST(RichTextParseTest, InnerTagsWinAndOuterOnesComeBack) {
    auto runs = ParseRichText("<color=#FF0000FF>a<color=#0000FFFF>b</color>c</color>");
    // Closing the blue tag brings back red for "c" and not the default, so open tags have to
    // behave like a stack.
    std::vector<TextRun> expected = {Styled("a", Color::Red()), Styled("b", Color::Blue()),
                                     Styled("c", Color::Red())};
    EXPECT_EQ(runs, expected) << Describe(runs);

    runs = ParseRichText("<size=10>a<size=30>b</size>c</size>");
    expected = {Styled("a", 10), Styled("b", 30), Styled("c", 10)};
    EXPECT_EQ(runs, expected) << Describe(runs);
}

TEST(RichTextParseTest, ColourNamesAndShortHex) {
    EXPECT_EQ(ParseRichText("<color=black>♠</color>"), (std::vector<TextRun>{Styled("♠", Color::Black())}));
    EXPECT_EQ(ParseRichText("<color=red>♥</color>"), (std::vector<TextRun>{Styled("♥", Color::Red())}));
    EXPECT_EQ(ParseRichText("<color=white>x</color>"), (std::vector<TextRun>{Styled("x", Color::White())}));
    // Six digits leave out the alpha, which then counts as FF.
    EXPECT_EQ(ParseRichText("<color=#00FF00>x</color>"), (std::vector<TextRun>{Styled("x", Color::Green())}));
    // A colour name must match as a whole; "reddish" merely starts with a known one, so both tags
    // stay in the text.
    EXPECT_EQ(StripRichText("<color=reddish>x</color>"), "<color=reddish>x</color>");
}

TEST(RichTextParseTest, MalformedOrUnclosedTagsShowAsText) {
    // Each pair is the input and the text left after stripping. In the crossed case the colour
    // pair is taken out, which leaves both size tags as text. In "<<size=20>>x</size>" the first
    // '<' and the second '>' belong to no tag and stay.
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#FF0000FF>never closed", "<color=#FF0000FF>never closed"},
        {"stray</size>", "stray</size>"},
        {"<size=abc>x</size>", "<size=abc>x</size>"},
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"<size=-3>x</size>", "<size=-3>x</size>"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},
        {"<color=>x</color>", "<color=>x</color>"},
        {"<COLOR=red>x</COLOR>", "<COLOR=red>x</COLOR>"},
        {"<size=20><color=red>x</size></color>", "<size=20>x</size>"},  // crossed: the inner pair wins
        {"<<size=20>>x</size>", "<>x"},
        {"3 < 4 > 2", "3 < 4 > 2"},
        {"<b>太字</b>", "<b>太字</b>"},
        {"", ""},
        {"<", "<"},
        {">", ">"},
    };
    for (auto [text, shown] : cases)
        EXPECT_EQ(StripRichText(text), shown) << text;
}

TEST(RichTextParseTest, ManyOpenBracketsStayFast) {
    // Each '<' used to search to the end of the text for a '>'.
    std::string text(200000, '<');
    text += "<size=9>x</size>";
    auto runs = ParseRichText(text);
    // The brackets come back as one run, not as 200000 separate ones.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text.size(), 200000u);
    EXPECT_EQ(runs[1], Styled("x", 9));
}
