/*
 * Throws seeded random text at the format-code converter, the rich text parser and the cutting
 * helpers, and checks properties that hold whatever the text is. RandomText builds the input and
 * IsWellFormedUtf8 decides when the stricter UTF-8 checks apply. The seeds are fixed, so a failing
 * round can be repeated with the same standard library, though the distributions may give other
 * texts on a different one.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/Log.h"
#include "engine/RichText.h"
#include "foundation/EX_string.h"
#include "foundation/StringUtility.h"
#include "foundation/Utf8.h"

namespace {

// Random texts with the characters the parsers care about over-represented,
// mixed with arbitrary bytes and a few whole multi-byte characters.
std::string RandomText(std::mt19937& rng, std::size_t maxLength) {
    static const std::string kSpecial = "%%%csr-akwyz<<>>/=#colrsize0123456789ABCDEF";
    static const char* kPieces[] = {
        "<color=#FF0000FF>", "</color>", "<size=12>", "</size>", "<color=red>", "%c", "%s", "勝", "😀",
        "\xE3\x81",          "\xF0\x9F"};
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    for (std::size_t n = length(rng), i = 0; i < n; ++i) {
        int k = kind(rng);
        if (k < 4) {
            text += kSpecial[static_cast<std::size_t>(byte(rng)) % kSpecial.size()];
        } else if (k < 6) {
            // One piece counts as one step, so maxLength limits steps and not bytes: 48 steps can
            // give up to 48 * 17 bytes. The last two pieces are characters cut off before their
            // final bytes.
            text += kPieces[static_cast<std::size_t>(byte(rng)) % std::size(kPieces)];
        } else {
            text += static_cast<char>(byte(rng));
        }
    }
    return text;
}

bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = Utf8CharLength(text, pos);
        // A length of 1 on a byte of 0x80 or more means no valid character starts there, since
        // single-byte characters end at 0x7F.
        if (length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80) return false;
        pos += length;
    }
    return true;
}

}  // namespace

TEST(FuzzTest, ConvertNeverReadsPastItsInputOrOptions) {
    std::mt19937 rng(20240601);
    engine::LogCapture log;
    for (int i = 0; i < 20000; ++i) {
        std::string text = RandomText(rng, 48);
        // Zero to two options, so a text with more %s codes than options comes up often.
        std::vector<std::string> options(static_cast<std::size_t>(rng() % 3), "opt");
        std::string out = StringUtility::Convert(text, options);
        // Every output byte comes from the text, an option or a tag.
        ASSERT_LE(out.size(), text.size() * 17 + options.size() * 3) << text;
        if (text.find('%') == std::string::npos) {
            ASSERT_EQ(out, text);
        }
        // Codes take whole characters, so well-formed text stays well formed.
        if (IsWellFormedUtf8(text)) {
            ASSERT_TRUE(IsWellFormedUtf8(out)) << text;
        }
        // Without this the captured lines would pile up over the 20000 rounds.
        log.Clear();
    }
}

TEST(FuzzTest, RichTextParserKeepsEveryCharacterOutsideItsTags) {
    std::mt19937 rng(77);
    for (int i = 0; i < 20000; ++i) {
        std::string text = RandomText(rng, 64);
        auto runs = engine::ParseRichText(text);
        std::string shown;
        for (const auto& run : runs) {
            ASSERT_FALSE(run.text.empty());
            ASSERT_GE(run.size, 0);
            shown += run.text;
        }
        ASSERT_EQ(shown, engine::StripRichText(text));
        ASSERT_LE(shown.size(), text.size());
        if (text.find('<') == std::string::npos) {
            ASSERT_EQ(shown, text);
        }
        // The shown text is the input with some stretches (the tags) removed.
        std::size_t at = 0;
        for (char c : shown) {
            // Moving past each match uses an input byte once only, so a doubled or reordered byte
            // fails: "aa" against "a" matches at 0, then finds nothing from 1.
            at = text.find(c, at);
            ASSERT_NE(at, std::string::npos) << text;
            ++at;
        }
    }
}

TEST(FuzzTest, TaggedPlainTextRoundTrips) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    for (int i = 0; i < 5000; ++i) {
        std::string plain = RandomText(rng, 16);
        // With no '<' left the text cannot form a tag of its own, so the two added tags must give
        // exactly one run.
        std::erase(plain, '<');
        if (plain.empty()) continue;
        engine::Color color{channel(rng), channel(rng), channel(rng), channel(rng)};
        int size = 1 + static_cast<int>(rng() % 200);
        auto runs = engine::ParseRichText(EX_string::Sized(EX_string::Colored(plain, color), size));
        ASSERT_EQ(runs.size(), 1u) << plain;
        EXPECT_EQ(runs[0].text, plain);
        EXPECT_EQ(runs[0].size, size);
        // Colours are compared as hex digits because the tag keeps only eight bits per channel;
        // the floats themselves need not come back equal.
        EXPECT_EQ(StringUtility::ColorToText(runs[0].color), StringUtility::ColorToText(color));
    }
}

TEST(FuzzTest, CutsNeverSplitACharacter) {
    std::mt19937 rng(3);
    for (int i = 0; i < 5000; ++i) {
        std::string text = RandomText(rng, 24);
        // Gives -2 to 27, so negative and zero counts are covered too; they must yield an empty
        // cut.
        int n = static_cast<int>(rng() % 30) - 2;
        std::string left = EX_string::Left(text, n);
        std::string right = EX_string::Right(text, n);
        ASSERT_EQ(text.compare(0, left.size(), left), 0);
        // Must come before the next check, where a longer right part would make the unsigned
        // subtraction wrap.
        ASSERT_GE(text.size(), right.size());
        ASSERT_EQ(text.compare(text.size() - right.size(), right.size(), right), 0);
        ASSERT_LE(EX_string::Length(left), std::max(n, 0));
        ASSERT_LE(EX_string::Length(right), std::max(n, 0));
        if (IsWellFormedUtf8(text)) {
            ASSERT_TRUE(IsWellFormedUtf8(left)) << text;
            ASSERT_TRUE(IsWellFormedUtf8(right)) << text;
        }
    }
}
