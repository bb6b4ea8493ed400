// Every text the game shows, laid out with the desktop's fonts at the screen
// shapes the game meets: no line breaks a rule of the line breaker.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/RichText.h"
#include "engine/text/LineBreakRules.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8Reader.h"
#include "layout/LayoutTestWorld.h"
#include "match/ReferencePlayer.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/FontSetMeasure.h"

namespace {

// NextCodepoint advances `i` past the bytes it reads, which is why the loop has no increment of
// its own.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();)
        out += engine::NextCodepoint(s, i);
    return out;
}

// Counts only the characters that CountsInLastLine accepts, so a line's length here can be less
// than its number of characters.
int Counted(const std::u32string& line) {
    int n = 0;
    for (char32_t c : line)
        n += engine::CountsInLastLine(c) ? 1 : 0;
    return n;
}

// What a text widget shows, as the renderer lays it out: its settings, its
// box and its pixels per reference unit.
struct Shown {
    std::string text;
    bool richText, bold, wrap, bestFit;
    int fontSize, minFontSize;
    float lineSpacing, width, height, scale;
    // Every field takes part, so the set keeps a text once per distinct look: the same label seen
    // in many frames is laid out once, but again if its box or scale differs.
    auto Key() const {
        return std::tuple(text, richText, bold, wrap, bestFit, fontSize, minFontSize, lineSpacing, width,
                          height, scale);
    }
    bool operator<(const Shown& o) const { return Key() < o.Key(); }
};

void Collect(engine::World& world, std::set<Shown>& out) {
    world.ForEachDrawn([&](const engine::GameObject& o) {
        const auto* text = o.GetComponent<engine::Text>();
        // Texts that are empty or disabled are left out, as they put no line on the screen.
        if (!text || text->text.empty() || !text->enabled) return;
        const engine::Rect box = text->rectTransform().rect();
        out.insert({text->text, text->richText, text->bold, text->wrap, text->bestFit, text->fontSize,
                    text->minFontSize, text->lineSpacing, box.width, box.height,
                    std::abs(text->rectTransform().lossyScale().y)});
    });
}

// The rule a laid-out text breaks, or "" when it keeps them all.
std::string BrokenRule(const Shown& s, const engine::TextBlock& block) {
    // Pieces that share a baseline form one line, joined in the block's order, and the map yields
    // the lines by rising baseline.
    std::map<int, std::string> byBaseline;
    for (const auto& p : block.pieces)
        byBaseline[p.baseline] += p.text;
    // The lines are searched for in the source, so it must be free of markup as the laid-out
    // pieces are.
    const std::string source = s.richText ? engine::StripRichText(s.text) : s.text;
    std::size_t cursor = 0;
    bool paragraphStart = true;
    std::u32string above;
    for (auto it = byBaseline.begin(); it != byBaseline.end(); ++it) {
        const std::string& text = it->second;
        const std::u32string line = Decode(text);
        if (line.empty()) continue;
        // Searching from the end of the previous line matches repeated lines to their own place:
        // in "ab\nab" the first is found at 0, the second at 3.
        const std::size_t at = source.find(text, cursor);
        if (at == std::string::npos) return "line not found in its text: " + text;
        const bool last = std::next(it) == byBaseline.end();
        cursor = at + text.size();
        // The end of the text is treated as a newline, so the final line also ends a paragraph.
        const char after = cursor < source.size() ? source[cursor] : '\n';
        const bool paragraphEnd = after == '\n' || after == '\r';
        // The first line of a paragraph is excused, since the text itself and no line break put
        // that mark there.
        if (!paragraphStart && engine::NoLineStart(line.front()))
            return "starts with a closing mark: " + text;
        if (!last && !paragraphEnd && engine::NoLineEnd(line.back()))
            return "ends with an opening mark: " + text;
        // A space after the line means that the break fell between words. Otherwise, word
        // characters on both sides of the break mean that a word was cut.
        if (!last && !paragraphEnd && after != ' ' && std::next(it) != byBaseline.end()) {
            const std::u32string next = Decode(std::next(it)->second);
            if (!next.empty() && engine::IsWordCharacter(line.back()) &&
                engine::IsWordCharacter(next.front()))
                return "splits a word: " + text + " | " + std::next(it)->second;
        }
        // A closing line of 2 counted characters fails below a line of 6 or more. It passes with 3
        // characters, or when the line above has only 5.
        if (paragraphEnd && !paragraphStart && Counted(line) < 3 && Counted(above) >= 6)
            return "paragraph ends with a line this short: " + text;
        above = line;
        paragraphStart = paragraphEnd;
    }
    return "";
}

class TextRulesTest : public ::testing::TestWithParam<ScreenShape> {
protected:
    void SetUp() override {
        // Without a font there is nothing to measure with, so the test is skipped and not failed.
        if (!fonts.available()) GTEST_SKIP() << "no font found through fontconfig";
    }
    // `measure` is built from `fonts`, so the order of these two members must stay.
    sdl::FontSet fonts;
    sdl::FontSetMeasure measure{fonts};
};

TEST_P(TextRulesTest, NoRenderedLineOfAnyScreenBreaksARule) {
    std::set<Shown> shown;
    for (const char* scene : {"Title", "Menu", "Config", "Explain", "Log", "Result"}) {
        LayoutTestWorld t(GetParam());
        t.OpenScreen(scene);
        t.world.RunFrames(90);
        Collect(t.world, shown);
    }
    // The tutorial, played to its end: the coaching notes, the banners and the closing pages.
    {
        LayoutTestWorld t(GetParam());
        t.OpenMatch(VariableManager::E_GAME_MODE::TUTORIAL);
        ReferencePlayer player({});
        player.NewMatch();
        // Ends when the tutorial leaves the "Main" scene, or after 14400 frames, four minutes of
        // game time, so a stuck match cannot run forever.
        for (int frame = 0; frame < 60 * 240 && t.world.activeSceneName() == "Main"; ++frame) {
            player.BeforeFrame(t.world);
            t.world.Step();
            // Sampling ten times per second of game time saves work, but a text shown for fewer
            // than six frames can be missed.
            if (frame % 6 == 0) Collect(t.world, shown);
        }
    }
    // Guards against a pass with few or no texts collected.
    ASSERT_GT(shown.size(), 40u);
    engine::TextLayout layout{measure};
    for (const Shown& s : shown) {
        engine::Text widget;
        widget.text = s.text;
        widget.richText = s.richText;
        widget.bold = s.bold;
        widget.wrap = s.wrap;
        widget.fontSize = s.fontSize;
        widget.lineSpacing = s.lineSpacing;
        // Converts the box from reference units to pixels: a width of 400 at a scale of 1.5 is
        // laid out in 600.
        const auto spec = engine::TextLayoutSpec::For(widget, s.scale, s.width * s.scale, true);
        // A best-fit text also needs its height and smallest size, since its font size depends on
        // the box. Other texts keep their set size.
        const engine::TextBlock block =
            s.bestFit ? layout.LayOutToFit(spec, s.height * s.scale, static_cast<float>(s.minFontSize))
                      : layout.LayOut(spec);
        EXPECT_EQ(BrokenRule(s, block), "") << s.text << " (" << s.width << " wide)";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextRulesTest, ::testing::ValuesIn(kScreenShapes), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
