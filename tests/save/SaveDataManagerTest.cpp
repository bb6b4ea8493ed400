/*
 * Checks the manager that owns the profile and the statistics, from the helpers that reach the
 * store up to whole runs of the game on a file. The first call of instance() in a world starts
 * everything up: it loads both records, compares the stored version and reports new or older save
 * data as an analytics event. A test must therefore fill the store and begin capturing the log
 * before that call. A restart is played by ending one world and building another on the same store
 * or folder.
 */
#include "save/SaveDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SaveTestWorld.h"
#include "TempFolder.h"
#include "engine/GameObject.h"
#include "platform/posix/DesktopPlatform.h"
#include "platform/posix/JsonFilePreferenceStore.h"
#include "save/SaveUtility.h"

namespace {

namespace fs = std::filesystem;

// These 11 keys and the 3 of the game log are what the records store; the counts in the tests
// below are worked out from the lists, so a new key must be added here.
const std::vector<std::string> kUserKeys = {
    "SD_User::UUID",       "SD_User::PLAY_COUNT",      "SD_User::PLAYER_NAME", "SD_User::REVIEW_REQUEST",
    "SD_User::SE_ON",      "SD_User::BGM_ID",          "SD_User::EASY_LEVEL",  "SD_User::NORMAL_LEVEL",
    "SD_User::HARD_LEVEL", "SD_User::VERY_HARD_LEVEL", "SD_User::HANDICAP"};
// The play count is a plain integer, while the other two keys hold JSON texts.
const std::vector<std::string> kGameLogKeys = {"SD_GameLog::PLAY_COUNT", "SD_GameLog::ROLE",
                                               "SD_GameLog::DAILY_LOG"};

TEST(SaveUtilityTest, BooleansAreTheIntegersZeroAndOne) {
    RecordingStore store;
    SaveTestWorld run(store);
    SaveUtility::SetBool("t", true);
    SaveUtility::SetBool("f", false);
    // The default of -1 is neither of the two valid values, so a missing key cannot pass for a
    // stored false.
    EXPECT_EQ(store.GetInt("t", -1), 1);
    EXPECT_EQ(store.GetInt("f", -1), 0);
    EXPECT_TRUE(SaveUtility::GetBool("t", false));
    EXPECT_FALSE(SaveUtility::GetBool("f", true));
    // An absent key gives the caller's default, which is why both defaults are tried.
    EXPECT_TRUE(SaveUtility::GetBool("absent", true));
    EXPECT_FALSE(SaveUtility::GetBool("absent", false));

    engine::LogCapture log;
    store.SetInt("two", 2);
    // A stored value other than 0 or 1 gives false and an error, even when the caller's default is
    // true.
    EXPECT_FALSE(SaveUtility::GetBool("two", true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "2は範囲外"));
    EXPECT_FALSE(SaveUtility::ConvertInt2Bool(-1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "-1は範囲外"));
}

TEST(SaveUtilityTest, PassesThroughToTheWorldsStore) {
    RecordingStore store;
    SaveTestWorld run(store);
    SaveUtility::SetInt("i", 3);
    SaveUtility::SetFloat("f", 1.25f);
    SaveUtility::SetString("s", "文字");
    EXPECT_EQ(SaveUtility::GetInt("i", 0), 3);
    EXPECT_EQ(SaveUtility::GetFloat("f", 0), 1.25f);
    EXPECT_EQ(SaveUtility::GetString("s", ""), "文字");
    // The key exists but holds a string, and reading it as an integer neither converts nor fails.
    EXPECT_EQ(SaveUtility::GetInt("s", 9), 9) << "another type reads as the default";
    SaveUtility::Save();
    EXPECT_EQ(store.saves, 1);
    SaveUtility::DeleteKey("i");
    EXPECT_FALSE(SaveUtility::HasKey("i"));
    SaveUtility::DeleteAll();
    EXPECT_FALSE(SaveUtility::HasKey("s"));
}

// An empty store stands for a new installation. The start-up has to leave all keys in it, so that
// the next one finds a complete set.
TEST(SaveDataManagerTest, FirstStartUpCreatesEveryKeyAndReportsIt) {
    RecordingStore store;
    SaveTestWorld run(store);
    engine::LogCapture log;
    SaveDataManager* manager = SaveDataManager::instance();
    ASSERT_NE(manager, nullptr);

    // The current version is 0, which is also what a careless default would give; -1 shows that
    // the key was really written.
    EXPECT_EQ(store.GetInt("SaveDataManager::VERSION", -1), 0);
    EXPECT_EQ(manager->m_nVersion, 0);
    for (const auto& key : kUserKeys)
        EXPECT_TRUE(store.HasKey(key)) << key;
    for (const auto& key : kGameLogKeys)
        EXPECT_TRUE(store.HasKey(key)) << key;
    // One version key, 11 for the profile and 3 for the log make 15.
    EXPECT_EQ(store.values().size(), 1 + kUserKeys.size() + kGameLogKeys.size()) << "no other keys";
    EXPECT_EQ(store.GetString("SD_GameLog::DAILY_LOG"), R"({"m_list":[]})");
    EXPECT_EQ(store.saves, 2) << "written out after the new UUID and after the new version";

    auto created = AnalyticsEvents(log, "CreateSaveData");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["parameters"], nlohmann::json({{"version", 0}}));
    EXPECT_TRUE(AnalyticsEvents(log, "UpdateSaveData").empty());

    // The records live on named children of the manager's object, which survives scene loads.
    EXPECT_EQ(manager->gameObject().name(), "SaveDataManager");
    EXPECT_TRUE(manager->gameObject().survivesSceneLoad());
    // Stops here on a null pointer, as the next checks use the same child.
    ASSERT_NE(manager->gameObject().Find<SD_User>("USER"), nullptr);
    EXPECT_EQ(manager->gameObject().Find<SD_User>("USER"), manager->USER());
    EXPECT_EQ(manager->gameObject().Find<SD_GameLog>("GAME_LOG"), manager->GAME_LOG());
    EXPECT_EQ(manager->USER()->m_eID, SaveData::E_ID::USER);
    EXPECT_EQ(manager->GAME_LOG()->m_eID, SaveData::E_ID::GAME_LOG);
}

TEST(SaveDataManagerTest, SecondStartUpFindsTheVersionAndSendsNothing) {
    RecordingStore store;
    std::string uuid;
    {
        // The manager belongs to its world, so leaving this block ends the first run and the call
        // further down starts a new manager on the same store.
        SaveTestWorld first(store);
        uuid = SaveDataManager::instance()->USER()->UUID();
    }
    // Clears the two saves of the first run, so that the count below is that of the second run
    // alone.
    store.saves = 0;
    SaveTestWorld second(store);
    engine::LogCapture log;
    SaveDataManager* manager = SaveDataManager::instance();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Version 0のセーブデータがあった"));
    EXPECT_TRUE(AnalyticsEvents(log, "CreateSaveData").empty());
    EXPECT_TRUE(AnalyticsEvents(log, "UpdateSaveData").empty());
    // Neither a UUID nor a version had to be made, so there was nothing to write out.
    EXPECT_EQ(store.saves, 0);
    EXPECT_EQ(manager->USER()->UUID(), uuid);
}

// A store as some earlier state left it, and the version number the update event must name for it.
struct OldVersion {
    const char* name;
    // Fills the store before start-up. A plain function pointer is enough, since the lambdas below
    // capture nothing.
    void (*store)(engine::PreferenceStore&);
    int reported;
};

class OlderVersionTest : public ::testing::TestWithParam<OldVersion> {};

TEST_P(OlderVersionTest, IsRaisedAndReported) {
    RecordingStore store;
    // Must run before the manager is first asked for, as that is when the version is read.
    GetParam().store(store);
    SaveTestWorld run(store);
    engine::LogCapture log;
    SaveDataManager* manager = SaveDataManager::instance();
    EXPECT_EQ(manager->m_nVersion, 0);
    // 99 would come back if the key still held a string or a float, so this also shows that it is
    // now an integer.
    EXPECT_EQ(store.GetInt("SaveDataManager::VERSION", 99), 0);
    EXPECT_GE(store.saves, 1);
    auto updated = AnalyticsEvents(log, "UpdateSaveData");
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0]["parameters"],
              nlohmann::json({{"old_version", GetParam().reported}, {"new_version", 0}}));
    EXPECT_TRUE(AnalyticsEvents(log, "CreateSaveData").empty());
}

// A version of the wrong type cannot be read as an integer and is reported as -1, even where its
// text or number is 0. The key is present all the same, so the save data counts as old and not as
// new.
INSTANTIATE_TEST_SUITE_P(
    Versions, OlderVersionTest,
    ::testing::Values(
        OldVersion{"MinusOne", [](engine::PreferenceStore& s) { s.SetInt("SaveDataManager::VERSION", -1); },
                   -1},
        OldVersion{"AString",
                   [](engine::PreferenceStore& s) { s.SetString("SaveDataManager::VERSION", "0"); }, -1},
        OldVersion{"AFloat", [](engine::PreferenceStore& s) { s.SetFloat("SaveDataManager::VERSION", 0.0f); },
                   -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveDataManagerTest, SaveAllWithoutChangesWritesNothing) {
    RecordingStore store;
    SaveTestWorld run(store);
    SaveDataManager* manager = SaveDataManager::instance();
    // The title creates today's record; that alone is no change to save.
    manager->GAME_LOG()->GetDailyLog().GetTodayRecord();
    store.setKeys.clear();
    manager->SaveAll(false);
    EXPECT_TRUE(store.setKeys.empty());
    std::set<std::string> written;

    store.setKeys.clear();
    // A forced save writes both records whatever their marks say.
    manager->SaveAll(true);
    written = {store.setKeys.begin(), store.setKeys.end()};
    // 11 - 1 + 3 = 13 different keys; the set counts a key once even if it was written twice.
    EXPECT_EQ(written.size(), kUserKeys.size() - 1 + kGameLogKeys.size()) << "everything but the UUID";
    EXPECT_EQ(written.count("SD_User::UUID"), 0u);
}

// Erasing empties the store, version key included, but the values already loaded stay in memory. A
// later forced save would put them back into the store.
TEST(SaveDataManagerTest, DeleteAllErasesTheStoreButNotTheRecords) {
    RecordingStore store;
    SaveTestWorld run(store);
    SaveDataManager* manager = SaveDataManager::instance();
    manager->USER()->PLAYER_NAME("たろう");
    manager->DeleteAll();
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(manager->USER()->PLAYER_NAME(), "たろう");
}

// The whole start-up on the desktop store, twice, as two runs of the program.
TEST(SaveDataManagerTest, ProfileAndStatisticsSurviveARestartOnTheFileStore) {
    TempFolder folder;
    std::string uuid;
    {
        // The first run has its own store object, which is gone at the end of this block. The
        // second one can then know the values just from the folder.
        os::JsonFilePreferenceStore store(folder.path());
        SaveTestWorld run(store);
        SaveDataManager* manager = SaveDataManager::instance();
        uuid = manager->USER()->UUID();
        manager->USER()->IncrementPlayCount();
        manager->USER()->PLAYER_NAME("はなこ");
        manager->USER()->Save(false);
        manager->GAME_LOG()->RecordMatch(Defines::Game::E_DIFFICULTY::HARD, SD_GameLog::E_MATCH_RESULT::WIN,
                                         61.5f);
        manager->GAME_LOG()->Save(false);
        run.world.Step();
    }
    os::JsonFilePreferenceStore store(folder.path());
    SaveTestWorld run(store);
    engine::LogCapture log;
    SaveDataManager* manager = SaveDataManager::instance();
    EXPECT_TRUE(log.Contains("Version 0のセーブデータがあった"));
    EXPECT_EQ(manager->USER()->UUID(), uuid);
    EXPECT_EQ(manager->USER()->PLAY_COUNT(), 1);
    EXPECT_EQ(manager->USER()->PLAYER_NAME(), "はなこ");
    EXPECT_EQ(manager->GAME_LOG()->PLAY_COUNT(), 1);
    const auto* hard = manager->GAME_LOG()->GetRoleRecord().GetDR(Defines::Game::E_DIFFICULTY::HARD);
    EXPECT_EQ(hard->WIN_COUNT(), 1);
    // 61.5 has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(hard->HIGH_SCORE(), 61.5f);
    EXPECT_EQ(manager->GAME_LOG()->GetDailyLog().GetRecordNum(), 1);
}

TEST(SaveDataManagerTest, ADamagedFileKeepsTheSaveDataItCanRead) {
    TempFolder folder;
    // Cut in the middle of the last entry, as by a disk that failed.
    WriteFile(folder.path() / "prefs.json",
              R"({"format": 1, "values": {"SD_User::UUID": {"string": "3f2a"}, "SD_User::PLAYER_NAME": )"
              R"({"string": "はなこ"}, "SaveDataManager::VERSION": {"int": 0}, "SD_User::SE_ON": {"in)");
    os::JsonFilePreferenceStore store(folder.path());
    SaveTestWorld run(store);
    engine::LogCapture log;
    SaveDataManager* manager = SaveDataManager::instance();
    EXPECT_TRUE(AnalyticsEvents(log, "CreateSaveData").empty()) << "the save data is not new";
    EXPECT_EQ(manager->USER()->UUID(), "3f2a");
    EXPECT_EQ(manager->USER()->PLAYER_NAME(), "はなこ");
    // The damaged file was moved or copied to another place, so what could not be read is not lost
    // with the next write.
    EXPECT_TRUE(store.setAsidePath().has_value());
}

// Here the preference file itself is sound and just one text inside it is damaged, unlike the cut
// file above. It takes two runs to show that starting and quitting leaves the text as it is and
// that the first match after that keeps a copy before replacing it.
TEST(SaveDataManagerTest, ADamagedStatisticsTextOutlivesAStartAndQuitAndIsKeptAsideBeforeAMatch) {
    TempFolder folder;
    const std::string damaged = R"({"m_drEasy":{"m_nPlayCount":3},"m_drHard":{"m_nPlayCount":"x"}})";
    {
        // Building the file through the store's own Serialize gives the format it reads, with the
        // quotes inside the damaged text properly escaped.
        engine::MemoryPreferenceStore values;
        values.SetInt("SaveDataManager::VERSION", 0);
        values.SetString("SD_User::UUID", "u");
        values.SetString("SD_GameLog::ROLE", damaged);
        WriteFile(folder.path() / "prefs.json", os::JsonFilePreferenceStore::Serialize(values));
    }
    // One run of the game from start to quit, with a new store, platform and world each time, so
    // that nothing but the folder connects two runs.
    auto runGame = [&](bool playAMatch) {
        os::JsonFilePreferenceStore store(folder.path());
        DesktopPlatform platform(folder.path());
        SaveTestWorld run(store);
        // With a platform that has a data folder the damaged text is kept aside as a file there.
        // Without one it goes under a key of the store.
        run.world.SetPlatform(&platform);
        SaveDataManager* manager = SaveDataManager::instance();
        manager->GAME_LOG()->GetDailyLog().GetTodayRecord();  // what the title does
        if (playAMatch)
            manager->GAME_LOG()->RecordMatch(Defines::Game::E_DIFFICULTY::EASY,
                                             SD_GameLog::E_MATCH_RESULT::WIN, 40.0f);
        manager->SaveAll(false);  // what quitting does
        run.world.Step();
        run.world.SetPlatform(nullptr);
    };
    // Reads the file anew on each call, so it shows what is on disk after a run and not what a
    // store object holds.
    auto stored = [&] {
        return os::JsonFilePreferenceStore::Parse(ReadFile(folder.path() / "prefs.json"), nullptr)
            ->GetString("SD_GameLog::ROLE");
    };
    // Finds the copies by the beginning of their file names, as the rest of the name is not fixed.
    auto keptAside = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().rfind("SD_GameLog::ROLE.bad-", 0) == 0)
                found.push_back(entry);
        return found;
    };

    runGame(false);
    // Creating today's record and an unforced save are no reason to write, so the text must match
    // to the last character.
    EXPECT_EQ(stored(), damaged) << "a start and quit leaves the text alone";
    EXPECT_TRUE(keptAside().empty());

    runGame(true);
    // One copy must exist before the next line takes the first element.
    ASSERT_EQ(keptAside().size(), 1u);
    EXPECT_EQ(ReadFile(keptAside()[0]), damaged);
    SD_GameLog::RoleRecord role;
    // FromJson succeeds for the whole text, so the save replaced the damaged hard record with a
    // readable one.
    ASSERT_TRUE(role.FromJson(stored(), nullptr));
    // 3 matches from the damaged text and the one just played make 4.
    EXPECT_EQ(role.m_drEasy.PLAY_COUNT(), 4) << "the readable figures and the new match";
}

}  // namespace
