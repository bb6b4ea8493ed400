/*
 * Fixes the exact text produced by the string helpers: hex colours, colour and size tags, expanded
 * % codes and minute-second times. Most tests are tables of input and expected output. The Convert
 * tests also check the log, because a bad code is dropped from the output and reported there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/Log.h"
#include "foundation/EX_string.h"
#include "foundation/StringUtility.h"

using engine::Color;
using engine::LogLevel;

TEST(StringUtilityTest, ColourAsHexDigits) {
    // Channels are limited to 0..1, scaled to 255 and cut off, not rounded: 0.5 gives 127.5, so
    // 127 or 7F. Infinity ends up as FF and NaN as 00.
    const std::pair<Color, const char*> cases[] = {
        {{1, 1, 1, 1}, "FFFFFFFF"},
        {{0.5f, 0.5f, 0.5f, 1}, "7F7F7FFF"},
        {{1.2f, -0.1f, 0, 1}, "FF0000FF"},
        {Color::Yellow(), "FFEB04FF"},
        {{0, 0, 0, 0}, "00000000"},
        {{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f, -1e30f},
         "00FFFF00"},
    };
    for (const auto& [color, hex] : cases)
        EXPECT_EQ(StringUtility::ColorToText(color), hex);
}

TEST(StringUtilityTest, Tags) {
    EXPECT_EQ(StringUtility::ColorTagHead(Color::Red()), "<color=#FF0000FF>");
    EXPECT_EQ(StringUtility::ModifyColor("勝ち", Color::Blue()), "<color=#0000FFFF>勝ち</color>");
    EXPECT_EQ(StringUtility::SizeTagHead(40), "<size=40>");
    EXPECT_EQ(StringUtility::ModifySize("勝利", 40), "<size=40>勝利</size>");
    EXPECT_EQ(EX_string::Colored("x", Color::Green()), "<color=#00FF00FF>x</color>");
    EXPECT_EQ(EX_string::Sized("x", 7), "<size=7>x</size>");
}

TEST(StringUtilityTest, ConvertExpandsItsCodes) {
    engine::LogCapture log;
    // %cr opens red, %s takes the first option, %c- closes the colour and %% gives a single
    // percent sign.
    EXPECT_EQ(StringUtility::Convert("%cr%s%c- 100%%", {"Win"}), "<color=#FF0000FF>Win</color> 100%");
    EXPECT_EQ(EX_string::Convert("%s対%s", {"１Ｐ", "２Ｐ"}), "１Ｐ対２Ｐ");
    EXPECT_EQ(StringUtility::Convert("%ca%cb%cg%ck%cw%cy"),
              "<color=#7F7F7FFF><color=#0000FFFF><color=#00FF00FF><color=#000000FF><color=#FFFFFFFF>"
              "<color=#FFEB04FF>");
    EXPECT_EQ(StringUtility::Convert("plain テキスト"), "plain テキスト");
    EXPECT_EQ(StringUtility::Convert(""), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StringUtilityTest, ConvertReportsUnknownCodes) {
    struct Case {
        const char* input;
        const char* output;
        LogLevel level;
        const char* line;
    };
    // The whole bad code disappears from the output, for instance all of "%cz" in "a%czb". A wrong
    // colour letter or a missing option is an error, while an unknown or cut-off code is only
    // logged as information.
    const Case cases[] = {
        {"a%czb", "ab", LogLevel::Error, "zは不正"},
        {"a%qb", "ab", LogLevel::Info, "%qは無効な形式"},
        {"%あ残り", "残り", LogLevel::Info, "%あは無効な形式"},  // a whole character, never half of one
        {"%c色", "", LogLevel::Error, "色は不正"},
        {"100%", "100", LogLevel::Info, "%は無効な形式"},  // cut off by the end of the text
        {"red%c", "red", LogLevel::Info, "%cは無効な形式"},
        {"%s and %s", "A and ", LogLevel::Error, "strOption[1]は範囲外"},  // fewer options than codes
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(StringUtility::Convert(c.input, {"A"}), c.output) << c.input;
        // Has to stop the test on failure, since the lines below read the first entry.
        ASSERT_EQ(log.Lines().size(), 1u) << c.input;
        EXPECT_EQ(log.Lines()[0].level, c.level) << c.input;
        EXPECT_EQ(log.Lines()[0].text, c.line) << c.input;
    }
}

TEST(StringUtilityTest, ConvertWithoutOptionsLeavesEveryPlaceholderEmpty) {
    engine::LogCapture log;
    EXPECT_EQ(StringUtility::Convert("%s枚", {}), "枚");
    EXPECT_EQ(StringUtility::Convert("Version %s.%s", {}), "Version .");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "strOption[0]は範囲外"));
    // The two calls together report index 0 twice but index 1 just once, because each call numbers
    // its placeholders from zero.
    EXPECT_EQ(log.Count("strOption[1]は範囲外"), 1);
}

TEST(StringUtilityTest, MinuteAndSecond) {
    // Minutes stop at 99 and the rest stays in the seconds: 6125 - 99 * 60 = 185. Negative times
    // have no such limit, and the padding to two digits does not count the sign, as in "-08".
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},
        {5, "00:05"},
        {75, "01:15"},
        {600, "10:00"},
        {5999, "99:59"},
        {6000, "99:60"},
        {6125, "99:185"},
        {-75, "-01:-15"},  // negative times keep their sign on both parts
        {INT_MAX, "99:2147477707"},
        {INT_MIN, "-35791394:-08"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(StringUtility::MinuteAndSecond(seconds), text) << seconds;
}
