/*
 * Checks the player's profile: its defaults, the creation of its UUID, the ranges of its settings
 * and when it is written. Some tests reach the profile through the manager, whose start-up loads
 * it, while others build one directly and call Load themselves. Setters bring values into range
 * and mark the profile as changed; an unforced Save looks at that mark and clears it. Loading
 * applies most of the same ranges but leaves the mark alone.
 */
#include "save/SD_User.h"

#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <set>

#include "SaveTestWorld.h"
#include "save/SaveDataManager.h"

namespace {

using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;

class SD_UserTest : public ::testing::Test {
protected:
    // The world is built on the store and must be declared after it, so that it is also destroyed
    // first.
    RecordingStore store;
    SaveTestWorld run{store};

    // A profile loaded by its own start-up.
    SD_User& StartUp() { return *SaveDataManager::instance()->USER(); }
};

TEST_F(SD_UserTest, FirstStartUpLoadsTheDefaultsAndCreatesAUuid) {
    engine::LogCapture log;
    SD_User& user = StartUp();
    // The pattern is that of a random UUID: the third group begins with the version digit 4 and
    // the fourth with one of 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        user.UUID(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << user.UUID();
    EXPECT_EQ(store.GetString("SD_User::UUID"), user.UUID());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "新しいUUIDを作成し、保存した. " + user.UUID()));
    EXPECT_EQ(user.PLAYER_NAME(), "ユーザー");
    EXPECT_TRUE(user.SE_ON());
    EXPECT_TRUE(user.REVIEW_REQUEST());
    EXPECT_EQ(user.BGM_ID(), -1);
    for (auto d : {E_DIFFICULTY::EASY, E_DIFFICULTY::NORMAL, E_DIFFICULTY::HARD, E_DIFFICULTY::VERY_HARD})
        EXPECT_EQ(user.GetDifficultyLevel(d), 0);
    EXPECT_EQ(user.HANDICAP(), 2);
    EXPECT_EQ(user.PLAY_COUNT(), 0);
    // The first play is the state with a count of 1, not 0, so the count has to be raised before
    // this is asked.
    EXPECT_FALSE(user.IsFirstPlay());

    user.IncrementPlayCount();
    user.Save(false);
    EXPECT_EQ(user.PLAY_COUNT(), 1);
    EXPECT_TRUE(user.IsFirstPlay());
    EXPECT_EQ(store.GetInt("SD_User::PLAY_COUNT"), 1);
}

TEST_F(SD_UserTest, EveryInstallationGetsItsOwnUuid) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        // Without a stored UUID, Load creates a new one; with the key left in place all fifty
        // profiles would share the first.
        store.DeleteKey("SD_User::UUID");
        SD_User user;
        user.Load();
        EXPECT_EQ(user.UUID().size(), 36u);
        seen.insert(user.UUID());
    }
    EXPECT_EQ(seen.size(), 50u);
}

// The limit counts UTF-16 units, although the strings here hold UTF-8 bytes. The emoji takes two
// units: after seven digits it would reach 9 and is dropped whole, after six it ends exactly at 8
// and the digit behind it goes.
TEST_F(SD_UserTest, TheNameKeepsEightUtf16UnitsWithoutSplittingACharacter) {
    SD_User user;
    struct Case {
        std::string in, out;
    };
    for (const Case& c : std::vector<Case>{
             {"0123456789", "01234567"},
             {"あいうえおかきくけこ", "あいうえおかきく"},
             {"たろう", "たろう"},
             {"", ""},
             {"1234567😀", "1234567"},  // the emoji takes two units: it would end past the eighth
             {"123456😀8", "123456😀"},
         }) {
        // The mark stays set once a setter has run, so it is cleared to test each case by itself.
        // A name that needs no cut marks the change as well.
        user.m_bChanged = false;
        user.PLAYER_NAME(c.in);
        EXPECT_EQ(user.PLAYER_NAME(), c.out) << c.in;
        EXPECT_TRUE(user.m_bChanged);
    }
}

// Levels go from 0 to 4, the track from -1 to 2 and the handicap from 0 to 2; values outside are
// moved to the nearer end.
TEST_F(SD_UserTest, SettersClampAndMarkTheChange) {
    SD_User user;
    user.SetDifficultyLevel(E_DIFFICULTY::HARD, 7);
    EXPECT_EQ(user.GetDifficultyLevel(E_DIFFICULTY::HARD), 4);
    user.SetDifficultyLevel(E_DIFFICULTY::HARD, -3);
    EXPECT_EQ(user.GetDifficultyLevel(E_DIFFICULTY::HARD), 0);
    user.SetDifficultyLevel(E_DIFFICULTY::VERY_HARD, 3);
    EXPECT_EQ(user.GetDifficultyLevel(E_DIFFICULTY::VERY_HARD), 3);
    EXPECT_EQ(user.GetDifficultyLevel(E_DIFFICULTY::EASY), 0) << "the other levels stay";
    user.BGM_ID(5);
    EXPECT_EQ(user.BGM_ID(), 2);
    user.BGM_ID(-4);
    EXPECT_EQ(user.BGM_ID(), -1);
    user.HANDICAP(3);
    EXPECT_EQ(user.HANDICAP(), 2);
    user.HANDICAP(-1);
    EXPECT_EQ(user.HANDICAP(), 0);
    EXPECT_TRUE(user.m_bChanged);
}

TEST_F(SD_UserTest, AnUnknownDifficultyIsReportedAndChangesNothing) {
    SD_User user;
    engine::LogCapture log;
    // -1 lies outside the levels 0 to 4, so a caller can tell it from a real one.
    EXPECT_EQ(user.GetDifficultyLevel(E_DIFFICULTY::NUM), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUM無効"));
    user.SetDifficultyLevel(static_cast<E_DIFFICULTY>(9), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "9無効"));
    EXPECT_FALSE(user.m_bChanged);
    // The clamped getter gives -1 too; it does not turn an unknown difficulty into a level.
    EXPECT_EQ(user.GetClampedDifficultyLevel(E_DIFFICULTY::NUM), -1);
}

TEST_F(SD_UserTest, SaveWritesOnlyWhenChangedOrForcedAndNeverTheUuid) {
    SD_User& user = StartUp();
    store.setKeys.clear();
    user.Save(false);
    EXPECT_TRUE(store.setKeys.empty());

    user.Save(true);
    // Ten keys in a fixed order. The UUID is missing because it is stored when it is created,
    // during loading.
    EXPECT_EQ(store.setKeys,
              (std::vector<std::string>{"SD_User::PLAY_COUNT", "SD_User::PLAYER_NAME",
                                        "SD_User::REVIEW_REQUEST", "SD_User::SE_ON", "SD_User::BGM_ID",
                                        "SD_User::EASY_LEVEL", "SD_User::NORMAL_LEVEL", "SD_User::HARD_LEVEL",
                                        "SD_User::VERY_HARD_LEVEL", "SD_User::HANDICAP"}));

    store.setKeys.clear();
    user.SE_ON(false);
    user.REVIEW_REQUEST(false);
    user.Save(false);
    // Two changed settings cause all ten values to be written, since there is one mark for the
    // whole profile.
    EXPECT_EQ(store.setKeys.size(), 10u);
    EXPECT_EQ(store.GetInt("SD_User::SE_ON", -1), 0);
    EXPECT_EQ(store.GetInt("SD_User::REVIEW_REQUEST", -1), 0);
    EXPECT_FALSE(user.m_bChanged);
    // Both of these come from the start-up, one after the new UUID and one after the new version.
    EXPECT_EQ(store.saves, 2) << "a record save never writes the store out by itself";
}

TEST_F(SD_UserTest, StoredValuesAreBroughtIntoTheirRangesOnLoad) {
    store.SetString("SD_User::UUID", "kept");
    store.SetInt("SD_User::HANDICAP", 7);
    store.SetInt("SD_User::BGM_ID", 9);
    store.SetInt("SD_User::HARD_LEVEL", 12);
    store.SetInt("SD_User::EASY_LEVEL", -5);
    store.SetInt("SD_User::PLAY_COUNT", -3);
    store.SetString("SD_User::PLAYER_NAME", "とても長い名前のプレイヤー");
    SD_User user;
    user.Load();
    EXPECT_EQ(user.UUID(), "kept");
    EXPECT_EQ(user.HANDICAP(), 2);
    // The setter would turn 9 into 2, but loading keeps it, so the two do not follow the same rule
    // for the track.
    EXPECT_EQ(user.BGM_ID(), 9) << "no track: silence, as the readers take it";
    EXPECT_EQ(user.GetDifficultyLevel(E_DIFFICULTY::HARD), 4);
    EXPECT_EQ(user.GetDifficultyLevel(E_DIFFICULTY::EASY), 0);
    EXPECT_EQ(user.PLAY_COUNT(), 0);
    EXPECT_EQ(user.PLAYER_NAME(), "とても長い名前の") << "cut as the setter cuts";
    EXPECT_FALSE(user.m_bChanged) << "loading is no change";

    // A name of ten megabytes (the size that once ran the game out of memory).
    store.SetString("SD_User::PLAYER_NAME", std::string(10 << 20, 'n'));
    store.SetInt("SD_User::HANDICAP", -5);
    user.Load();
    EXPECT_EQ(user.PLAYER_NAME(), "nnnnnnnn");
    EXPECT_EQ(user.HANDICAP(), 0);
}

// A stored 2 gives false even though the default is true; the default applies just to an absent
// key.
TEST_F(SD_UserTest, AStoredBooleanOtherThanZeroOrOneLoadsAsFalse) {
    store.SetInt("SD_User::SE_ON", 2);
    engine::LogCapture log;
    SD_User user;
    user.Load();
    EXPECT_FALSE(user.SE_ON());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "2は範囲外"));
    EXPECT_TRUE(user.REVIEW_REQUEST()) << "an absent boolean takes its default";
}

// Adding one to INT_MAX would overflow, which is undefined for a signed int. This count starts
// again at 0, whereas the one in the game log stays at its ceiling.
TEST_F(SD_UserTest, ThePlayCountWrapsToZeroInsteadOfOverflowing) {
    store.SetInt("SD_User::PLAY_COUNT", INT_MAX);
    SD_User user;
    user.Load();
    user.IncrementPlayCount();
    EXPECT_EQ(user.PLAY_COUNT(), 0);
}

}  // namespace
