/*
 * Checks where the text layout breaks Japanese lines, first with fixed examples whose lines are
 * written out, then with random texts that are only held to the rules. Both go through LinesOf,
 * which lays a text out in a box and joins the resulting pieces back into one string per line. The
 * fixed font measure gives round character widths, so box widths can be counted in kana.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/FixedFontMeasure.h"
#include "engine/text/LineBreakRules.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8Reader.h"

namespace {

// 48-pixel text: a kana is 48 pixels wide, a Latin letter 24.
constexpr float kKana = 48.0f;

// Pieces with the same baseline belong to one line and are joined in the order the layout gave
// them. The map sorts by baseline, which grows downwards, so the lines come out from top to
// bottom.
std::vector<std::string> LinesOf(engine::TextLayout& layout, const std::string& text, float width) {
    engine::TextLayoutSpec spec;
    spec.runs = engine::ParseRichText(text);
    spec.baseSize = 48;
    spec.boxWidth = width;
    spec.alignment = engine::TextAnchor::UpperLeft;
    std::map<int, std::string> byBaseline;
    for (const auto& p : layout.LayOut(spec).pieces)
        byBaseline[p.baseline] += p.text;
    std::vector<std::string> lines;
    for (auto& [baseline, line] : byBaseline)
        lines.push_back(line);
    return lines;
}

// The break rules judge whole characters, while the front or back of a UTF-8 string is a single
// byte. NextCodepoint moves `i` past the character it read, which is what ends the loop.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();)
        out += engine::NextCodepoint(s, i);
    return out;
}

TEST(JapaneseLineBreakTest, FollowsTheLineStartAndEndRulesAndKeepsWordsAndLastLinesWhole) {
    FixedFontMeasure fonts;
    engine::TextLayout layout{fonts};
    struct Case {
        const char* what;
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // A width of 8.5 kana is 408 pixels, so eight kana fit and a ninth does not. Filling the first
    // line to the brim would leave "す。" alone on the last one, hence the earlier break. Some lines
    // fill their box exactly and must still fit: "残り10" takes 48 + 48 + 24 + 24 = 144 pixels, just
    // 3 kana.
    const std::vector<Case> cases = {
        {"no last line of one character and its full stop",
         "ルールを説明します。",
         kKana * 8.5f,
         {"ルールを説明", "します。"}},
        {"a Latin word stays whole",
         "カードはReadyで配ります",
         kKana * 5.0f,
         {"カードは", "Readyで配", "ります"}},
        {"a number stays whole", "残り10枚です", kKana * 3.0f, {"残り10", "枚です"}},
        {"full-width letters stay whole", "ＣＯＭ中級", kKana * 3.5f, {"ＣＯＭ", "中級"}},
        {"a level stays whole", "相手はLv.10です", kKana * 4.5f, {"相手は", "Lv.10です"}},
        {"no comma at a line start", "あいうえ、おか", kKana * 4.5f, {"あいう", "え、おか"}},
        {"no small kana at a line start", "キャッシュです", kKana * 4.5f, {"キャッ", "シュです"}},
        {"no long vowel mark at a line start",
         "あいうカードです",
         kKana * 4.5f,
         {"あいう", "カード", "です"}},
        {"no break at a space before punctuation", "OK ！ DONE", kKana * 3.0f, {"OK ！", "DONE"}},
        {"brackets keep to their words",
         "これは「スピード」です",
         kKana * 4.5f,
         {"これは", "「スピー", "ド」です"}},
        {"each paragraph on its own",
         "一二三四五六七八九十。\n次の行です。",
         kKana * 9.5f,
         {"一二三四五六七", "八九十。", "次の行です。"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesOf(layout, c.text, c.width), c.lines) << c.what;
}

// Every text the layout may meet, broken at many widths: no line breaks a rule.
TEST(JapaneseLineBreakTest, NoWidthMakesALineBreakARule) {
    FixedFontMeasure fonts;
    engine::TextLayout layout{fonts};
    const std::vector<std::string> words = {
        "カード", "を", "場",   "に",   "出します。", "Ready",  "「スピード」", "は",
        "10",     "枚", "、",   "Lv.1", "の",         "ＣＯＭ", "ちょっと",     "ゲーム",
        "です。", "（", "練習", "）",   "ON/OFF",     " ",      "一緒に",       "遊ぼう！",
        "…",      "々", "っ",   "1P",   "速さ",       "が",     "大切",         "？"};
    auto wordish = [](char32_t c) { return engine::IsWordCharacter(c); };
    // The fixed seed gives the same texts and widths on every run, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        // Words of letters and digits are kept apart, as in real text, so
        // that no unbreakable stretch is wider than the narrowest box.
        std::string text;
        const int count = 4 + static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) {
            const std::string& next = words[random() % words.size()];
            // "Ready" followed by "10" becomes "Readyと10". The check for an empty text comes first
            // because back() needs at least one character.
            if (!text.empty() && wordish(Decode(text).back()) && wordish(Decode(next).front())) text += "と";
            text += next;
        }
        // Boxes are 6 to 15 kana wide, which is 288 to 720 pixels.
        const float width = kKana * (6.0f + static_cast<float>(random() % 10));
        const std::vector<std::string> lines = LinesOf(layout, text, width);
        std::size_t cursor = 0;  // where the next line starts in the text
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::u32string line = Decode(lines[i]);
            ASSERT_FALSE(line.empty()) << text;
            SCOPED_TRACE(text + " | line: " + lines[i]);
            // Searching from the end of the previous line finds the right copy when a string
            // occurs twice, and steps over a space that was dropped at the break.
            const std::size_t at = text.find(lines[i], cursor);
            ASSERT_NE(at, std::string::npos);
            cursor = at + lines[i].size();
            // The first line is exempt because the text itself may begin with a comma or a closing
            // bracket; likewise the last line may end with an opening one.
            if (i > 0) {
                EXPECT_FALSE(engine::NoLineStart(line.front()));
            }
            if (i + 1 < lines.size()) {
                EXPECT_FALSE(engine::NoLineEnd(line.back()));
                // Two words with a space between them may be parted there. The space is not part
                // of the line, so it has to be looked up in the source text, right behind the
                // line's end.
                const bool atSpace = cursor < text.size() && text[cursor] == ' ';
                const std::u32string next = Decode(lines[i + 1]);
                EXPECT_FALSE(!atSpace && wordish(line.back()) && wordish(next.front()))
                    << "a word split across lines";
            }
        }
    }
}

}  // namespace
