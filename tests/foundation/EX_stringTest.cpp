/*
 * Checks helpers that take UTF-8 text but count it in UTF-16 units, and a formatter with numbered
 * placeholders like those of .NET. Left, Right and Length must count alike, for emoji and for
 * broken bytes too. Format does not give up on a bad item: the item stays in the text, the rest is
 * still filled in, and an error goes to the log.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/Log.h"
#include "foundation/EX_string.h"

TEST(EX_stringTest, LeftAndRightCountUtf16Units) {
    struct Case {
        const char* text;
        int length;
        const char* left;
        const char* right;
    };
    // A length beyond the text gives all of it, and zero or less gives nothing. In "a😀b" three
    // units from the left are 1 + 2 and give "a😀", while two would end inside the emoji and give
    // only "a".
    const Case cases[] = {
        {"abcdef", 3, "abc", "def"},
        {"abcdef", 2, "ab", "ef"},
        {"ab", 3, "ab", "ab"},
        {"ab", 2, "ab", "ab"},
        {"", 4, "", ""},
        {"abc", 0, "", ""},
        {"abc", -2, "", ""},
        {"プレイヤー名前です", 8, "プレイヤー名前で", "レイヤー名前です"},
        {"勝利", 1, "勝", "利"},
        // An emoji takes two units: one that would be cut in two is left out.
        {"a😀b", 1, "a", "b"},
        {"a😀b", 2, "a", "b"},
        {"a😀b", 3, "a😀", "😀b"},
        {"😀😀", 3, "😀", "😀"},
        {"名前😀", 3, "名前", "前😀"},
        {"x", INT_MAX, "x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EX_string::Left(c.text, c.length), c.left) << c.text << " " << c.length;
        EXPECT_EQ(EX_string::Right(c.text, c.length), c.right) << c.text << " " << c.length;
    }
    EXPECT_EQ(EX_string::Length("a😀名"), 4);
}

TEST(EX_stringTest, MalformedBytesAreCharactersOfTheirOwn) {
    // The literal is in two pieces because \x takes in every hex digit that follows, and the
    // letter b is one.
    const std::string broken =
        "a\xE3\x81"
        "b\xFF";  // a cut-off three-byte character
    // Each stray byte counts as one unit: a, two bytes, b and one more byte make 5.
    EXPECT_EQ(EX_string::Length(broken), 5);
    EXPECT_EQ(EX_string::Left(broken, 2), "a\xE3");
    EXPECT_EQ(EX_string::Right(broken, 3),
              "\x81"
              "b\xFF");
    // Three stray bytes are three units, fewer than the 5 asked for, so they come back unchanged.
    EXPECT_EQ(EX_string::Left("\xF0\x9F\x98", 5), "\xF0\x9F\x98");  // a truncated emoji at the end
}

TEST(EX_stringTest, FormatWithNumberedPlaceholders) {
    EXPECT_EQ(EX_string::Format("{0}", 5), "5");
    EXPECT_EQ(EX_string::Format("{0}が{1}に勝った", "１Ｐ", "２Ｐ"), "１Ｐが２Ｐに勝った");
    EXPECT_EQ(EX_string::Format("{2}{1}{0}{1}", "a", "b", "c"), "cbab");
    EXPECT_EQ(EX_string::Format("{0} {1} {2} {3}", std::vector<EX_string::Arg>{1, "x", true, 2.5}),
              "1 x True 2.5");
    // Doubled braces stand for one: the outer pairs give { and }, and the {0} between them gives
    // 7.
    EXPECT_EQ(EX_string::Format("{{{0}}}", 7), "{7}");
    EXPECT_EQ(EX_string::Format("no items"), "no items");
}

TEST(EX_stringTest, FormatSpecifiersAndAlignment) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // A number after the comma is the least width, padded on the left if positive and on the right
    // if negative; "名前" is two units and gets one space to reach 3. 12.25 becomes 12.3 because
    // halves round away from zero, -1 in hex shows its 32-bit pattern, and 0.1f is written as 0.1
    // without the extra digits of a widened double.
    const Case cases[] = {
        {EX_string::Format("{0:D2}", 5), "05"},
        {EX_string::Format("{0:D3}", -5), "-005"},
        {EX_string::Format("{0:X}", 255), "FF"},
        {EX_string::Format("{0:x4}", 255), "00ff"},
        {EX_string::Format("{0:X}", -1), "FFFFFFFF"},
        {EX_string::Format("{0:N0}", 1234567), "1,234,567"},
        {EX_string::Format("{0:F1}", 12.25), "12.3"},
        {EX_string::Format("{0:F2}", 3), "3.00"},
        {EX_string::Format("{0:P2}", 0.75), "75.00%"},
        {EX_string::Format("{0:N2}", -1234.5), "-1,234.50"},
        {EX_string::Format("{0:00}", 5), "05"},
        {EX_string::Format("{0:0.00}", 3.14159), "3.14"},
        {EX_string::Format("{0:0.##}", 2.5), "2.5"},
        {EX_string::Format("{0:E2}", 12345.0), "1.23E+004"},
        {EX_string::Format("{0}", 0.1f), "0.1"},
        {EX_string::Format("{0}", 1e20), "1E+20"},
        {EX_string::Format("{0}", 0.00001), "1E-05"},
        {EX_string::Format("{0}", 123456.0), "123456"},
        {EX_string::Format("{0}", -0.25), "-0.25"},
        {EX_string::Format("[{0,5}]", 42), "[   42]"},
        {EX_string::Format("[{0,-4}]", "ab"), "[ab  ]"},
        {EX_string::Format("[{0,3}]", "名前"), "[ 名前]"},
        {EX_string::Format("{0}", 'c'), "c"},
        {EX_string::Format("{0:Q}", 5), "5"},  // an unknown format writes the plain value
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(EX_stringTest, MalformedItemsStayAsTheyAreAndAreReported) {
    engine::LogCapture log;
    // There is one argument, number 0, so the item {1} has nothing to show.
    EXPECT_EQ(EX_string::Format("{1}", 5), "{1}");
    EXPECT_EQ(EX_string::Format("{0", 5), "{0");
    EXPECT_EQ(EX_string::Format("a}b", 5), "a}b");
    EXPECT_EQ(EX_string::Format("{x}{0}", 5), "{x}5");
    // The first item is broken off by a second brace; it stays as text and the {0} after it is
    // still replaced.
    EXPECT_EQ(EX_string::Format("{0{0}", 5), "{05");
    // A number too large for an int must not wrap round to some existing argument.
    EXPECT_EQ(EX_string::Format("{99999999999}", 5), "{99999999999}");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "{1}は不正"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "}は不正"));
    // Six calls with one bad item each give six lines; the good {0} beside a bad one adds none.
    EXPECT_EQ(log.Lines().size(), 6u);
}
