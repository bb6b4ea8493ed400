/*
 * Pins the fixed texts, colours and limits of the card code, and what its lookups do with a value
 * outside their range. Such a lookup returns a fallback, an empty string or white, and logs an
 * error, so the tests check both results. Each LogCapture is created before the lookups whose
 * messages it has to catch. The suit marks are also followed through the rich-text parser, and the
 * application identity is compared with the platform of a live World.
 */
#include <gtest/gtest.h>

#include "cards/ConstColor.h"
#include "cards/ConstString.h"
#include "cards/Defines.h"
#include "cards/Trump.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/RichText.h"
#include "engine/World.h"

using E_STRING = ConstString::E_STRING;
using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;

TEST(ConstStringTest, Entries) {
    // The three escaped bytes are the UTF-8 form of U+3000, the ideographic space, which would be
    // hard to see at the end of a literal.
    EXPECT_EQ(ConstString::Get(E_STRING::APPLICATION_VERSION), "Version %s.%s\xE3\x80\x80");
    EXPECT_EQ(ConstString::Get(E_STRING::MARK_SPADE), "<color=black>♠</color>");
    EXPECT_EQ(ConstString::Get(E_STRING::MARK_HEART), "<color=red>♥</color>");
    EXPECT_EQ(ConstString::Get(E_STRING::MARK_DIAMOND), "<color=red>♦</color>");
    EXPECT_EQ(ConstString::Get(E_STRING::MARK_CLUB), "<color=black>♣</color>");
    EXPECT_EQ(ConstString::Get(E_STRING::NUMBER_OF_CARD), "%s枚");
    // The letters are full-width characters, so plain ASCII "COM" would not match.
    EXPECT_EQ(ConstString::Get(E_STRING::COM_NAME_EASY), "ＣＯＭ初級");
    EXPECT_EQ(ConstString::Get(E_STRING::COM_NAME_NORMAL), "ＣＯＭ中級");
    EXPECT_EQ(ConstString::Get(E_STRING::COM_NAME_HARD), "ＣＯＭ上級");
    EXPECT_EQ(ConstString::Get(E_STRING::COM_NAME_VERY_HARD), "ＣＯＭ特級");
    EXPECT_EQ(ConstString::Get(E_STRING::VERSUS_USER_1), "１Ｐ");
    EXPECT_EQ(ConstString::Get(E_STRING::VERSUS_USER_2), "２Ｐ");
}

TEST(ConstStringTest, OutOfRangeIsEmptyAndLogged) {
    engine::LogCapture log;
    EXPECT_EQ(ConstString::Get(E_STRING::NUM), "");
    EXPECT_EQ(ConstString::Get(E_STRING::INVALID), "");
    // A value without an enumerator appears in the message as its number, while NUM and INVALID
    // appear by name.
    EXPECT_EQ(ConstString::Get(static_cast<E_STRING>(40)), "");
    EXPECT_EQ(ConstString::Get(static_cast<E_STRING>(-7)), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUMは範囲外"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INVALIDは範囲外"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "40は範囲外"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "-7は範囲外"));
    // Four bad lookups give exactly four lines: one each, and nothing else logged.
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST(ConstStringTest, SuitMarksRenderInTheirColours) {
    struct Case {
        Trump::E_SUIT suit;
        const char* mark;
        engine::Color color;
    };
    const Case cases[] = {
        {Trump::E_SUIT::SPADE, "♠", engine::Color::Black()},
        {Trump::E_SUIT::HEART, "♥", engine::Color::Red()},
        {Trump::E_SUIT::DIAMOND, "♦", engine::Color::Red()},
        {Trump::E_SUIT::CLUB, "♣", engine::Color::Black()},
    };
    for (const auto& c : cases) {
        // The markup, such as "<color=red>♥</color>", must parse to a single run whose text has
        // lost its tags. The size is asserted first because runs[0] on an empty list would be
        // undefined.
        auto runs = engine::ParseRichText(Trump::GetColorSuitString(c.suit));
        ASSERT_EQ(runs.size(), 1u) << c.mark;
        EXPECT_EQ(runs[0].text, c.mark);
        EXPECT_TRUE(runs[0].hasColor);
        EXPECT_EQ(runs[0].color, c.color) << c.mark;
    }
}

TEST(ConstColorTest, Entries) {
    EXPECT_EQ(ConstColor::Get(ConstColor::E_COLOR::WHITE), engine::Color(1, 1, 1, 1));
    // The float divisor matters, since 100 / 255 in integers would be 0.
    EXPECT_EQ(ConstColor::Get(ConstColor::E_COLOR::WARNING_CARD), engine::Color(1, 1, 100 / 255.0f, 1));

    engine::LogCapture log;
    // The fallback equals the valid WHITE entry, so only the logged error tells a failed lookup
    // from a good one.
    EXPECT_EQ(ConstColor::Get(ConstColor::E_COLOR::NUM), engine::Color::White());
    EXPECT_EQ(ConstColor::Get(ConstColor::E_COLOR::INVALID), engine::Color::White());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUMは範囲外"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INVALIDは範囲外"));
}

TEST(DefinesTest, DifficultyNames) {
    EXPECT_EQ(Defines::Game::GetDifficultyName(E_DIFFICULTY::EASY), "初級");
    EXPECT_EQ(Defines::Game::GetDifficultyName(E_DIFFICULTY::NORMAL), "中級");
    EXPECT_EQ(Defines::Game::GetDifficultyName(E_DIFFICULTY::HARD), "上級");
    EXPECT_EQ(Defines::Game::GetDifficultyName(E_DIFFICULTY::VERY_HARD), "特級");

    engine::LogCapture log;
    EXPECT_EQ(Defines::Game::GetDifficultyName(E_DIFFICULTY::NUM), "");
    EXPECT_EQ(Defines::Game::GetDifficultyName(static_cast<E_DIFFICULTY>(-1)), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUMは範囲外"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "-1は範囲外"));
}

TEST(DefinesTest, Constants) {
    EXPECT_EQ(Defines::Game::MAX_DIFFICULTY_LEVEL, 4);
    EXPECT_EQ(Defines::Game::MAX_NAME_LENGTH, 8);
    EXPECT_EQ(Defines::Game::MAX_COUNT, 99999999);
    // Exact comparison works because a float holds every whole number up to 2^24 = 16777216.
    EXPECT_EQ(Defines::Game::MAX_TIME, 999999.0f);
    // STREQ compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(Defines::FileName::GAME_END_SS, "game_end.png");
    EXPECT_STREQ(Defines::SaveData::KEY_DELIMITER, "::");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test: 0
    // on a match, npos otherwise.
    EXPECT_EQ(Defines::General::GetStoreRedirectURL().rfind("https://", 0), 0u);
}

TEST(DefinesTest, ApplicationIdentityComesFromThePlatformOnce) {
    engine::World world;
    const std::string& id = Defines::General::APPLICATION_ID();
    EXPECT_EQ(id, world.platform().applicationId());
    EXPECT_EQ(Defines::General::APPLICATION_NAME(), world.platform().productName());
    // Equal addresses show that a second call hands out the same string object instead of building
    // a new one.
    EXPECT_EQ(&Defines::General::APPLICATION_ID(), &id);
}
