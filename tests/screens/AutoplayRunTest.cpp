/*
 * Starts the game as a separate process with --autoplay and compares the JSON line it prints for
 * each match with what it leaves in its data folder: prefs.json, events.jsonl and pictures. Each
 * run gets its options from Args, which points it at a DataFolder of the test's own. The process
 * must have finished or been killed before the files are read. Outcomes and Tally turn the printed
 * lines into Figures, FiguresOf does the same for a stored record, and the two are then compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "save/LocalClock.h"
#include "screens/RunBinary.h"
#include "support/FileContents.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A fresh data folder for one test, removed afterwards.
class DataFolder {
public:
    // mkdtemp writes the final name over the X's, so it needs a writable copy that ends in a null
    // character. If it fails, m_path stays empty.
    DataFolder() {
        std::string pattern = (fs::temp_directory_path() / "speed-autoplay-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) m_path = buffer.data();
    }
    ~DataFolder() {
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }

private:
    fs::path m_path;
};

// The values of prefs.json; discarded when the file is missing or unreadable.
json Prefs(const DataFolder& folder) {
    json file = json::parse(ReadFile(folder.path() / "prefs.json"), nullptr, false);
    // The discarded test must come first, since value() throws on anything but an object. A format
    // other than 1 counts as unreadable too.
    if (file.is_discarded() || file.value("format", 0) != 1 || !file.contains("values"))
        return json(json::value_t::discarded);
    return file["values"];
}
// A value sits in an object under its type, as in {"int": 3}, so a key stored with another type
// gives the fallback. The default of -1 tells a missing key from a stored 0.
int PrefInt(const json& values, const std::string& key, int fallback = -1) {
    return values.contains(key) && values[key].contains("int") ? values[key]["int"].get<int>() : fallback;
}
std::string PrefString(const json& values, const std::string& key) {
    // Both contains() checks are needed before indexing, because operator[] on a const json
    // requires the key to exist.
    return values.contains(key) && values[key].contains("string") ? values[key]["string"].get<std::string>()
                                                                  : "";
}

// A line that isn't valid JSON throws here and so fails the test, while Outcomes records the
// failure and carries on.
std::vector<json> Events(const DataFolder& folder) {
    std::vector<json> events;
    std::istringstream in(ReadFile(folder.path() / "events.jsonl"));
    for (std::string line; std::getline(in, line);)
        events.push_back(json::parse(line));
    return events;
}
int EventCount(const DataFolder& folder, const std::string& name) {
    int n = 0;
    for (const json& e : Events(folder))
        if (e["name"] == name) ++n;
    return n;
}

// A bad line is reported and left out, so the count that callers check afterwards comes out short
// as well.
std::vector<json> Outcomes(const std::vector<std::string>& lines) {
    std::vector<json> outcomes;
    for (const std::string& line : lines) {
        json j = json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not one JSON object: " << line;
        if (!j.is_discarded()) outcomes.push_back(j);
    }
    return outcomes;
}

std::vector<std::string> Args(const DataFolder& folder, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--autoplay", "--data-dir", folder.str()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// What the statistics hold for one difficulty record (the JSON object of a DifficultyRecord).
struct Figures {
    int played = 0;
    int won = 0;
    int lost = 0;
    // The best is the shortest winning time, so it starts high and the first win replaces it.
    // Without a win Tally returns this number, and the equality checks then need the stored record
    // to hold the same one.
    float best = 999999.0f;
};
Figures FiguresOf(const json& record) {
    return {record["m_nPlayCount"].get<int>(), record["m_nWinCount"].get<int>(),
            record["m_nLoseCount"].get<int>(), record["m_fHighScore"].get<float>()};
}
// A draw counts as played but as neither won nor lost, and only wins affect the best time. A win
// in 40 s, a draw and a win in 35 s give 3 played, 2 won, 0 lost and a best of 35.
Figures Tally(const std::vector<json>& outcomes) {
    Figures f;
    for (const json& o : outcomes) {
        ++f.played;
        if (o["result"] == "win") {
            ++f.won;
            // Read as float, like the stored high score in FiguresOf, so the two can be compared
            // exactly.
            f.best = std::min(f.best, o["seconds"].get<float>());
        } else if (o["result"] == "lose") {
            ++f.lost;
        }
    }
    return f;
}

TEST(AutoplayRun, AFirstRunCreatesTheSaveDataOnceAndASecondKeepsIt) {
    DataFolder folder;
    {
        RunBinary run(Args(folder, {"--matches", "1", "--seed", "11"}));
        ASSERT_TRUE(run.started());
        ASSERT_EQ(run.Finish(300), 0);
        EXPECT_EQ(run.lines().size(), 1u);
    }
    json first = Prefs(folder);
    ASSERT_FALSE(first.is_discarded());
    const std::string uuid = PrefString(first, "SD_User::UUID");
    EXPECT_EQ(uuid.size(), 36u);
    // 0 is a value really stored here; a missing key would read as -1.
    EXPECT_EQ(PrefInt(first, "SaveDataManager::VERSION"), 0);
    EXPECT_EQ(PrefInt(first, "SD_User::PLAY_COUNT"), 1);
    EXPECT_EQ(EventCount(folder, "CreateSaveData"), 1);
    EXPECT_TRUE(fs::exists(folder.path() / "cache" / "game_end.png"));

    {
        // With no matches to play the game still starts, loads its data and saves.
        RunBinary run(Args(folder, {"--matches", "0"}));
        ASSERT_EQ(run.Finish(120), 0);
        EXPECT_TRUE(run.lines().empty());
    }
    json second = Prefs(folder);
    ASSERT_FALSE(second.is_discarded());
    EXPECT_EQ(PrefString(second, "SD_User::UUID"), uuid);
    // This counter goes up with each launch, not with each match: the second run played none and
    // still raised it to 2.
    EXPECT_EQ(PrefInt(second, "SD_User::PLAY_COUNT"), 2);
    EXPECT_EQ(EventCount(folder, "CreateSaveData"), 1);
}

// Every launch deals anew, and the seed it names plays the same match again.
TEST(AutoplayRun, EachLaunchDrawsItsOwnSeedAndTheNamedSeedRepeatsTheMatch) {
    // Each call uses a new folder, so no saved state carries over and the seed is the only thing
    // that differs between launches.
    auto playOne = [](const std::vector<std::string>& more) {
        DataFolder folder;
        std::vector<std::string> args = {"--matches", "1", "--difficulty", "HARD", "--level", "1"};
        args.insert(args.end(), more.begin(), more.end());
        RunBinary run(Args(folder, args));
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(run.Finish(300), 0);
        std::vector<json> outcomes = Outcomes(run.lines());
        EXPECT_EQ(outcomes.size(), 1u);
        return outcomes.empty() ? json() : outcomes.front();
    };
    const json first = playOne({});
    const json second = playOne({});
    // Checked before the seeds are read: a failed run returns a null json, on which contains() is
    // false.
    ASSERT_TRUE(first.contains("seed") && second.contains("seed"));
    EXPECT_NE(first["seed"], second["seed"]);
    // Read as a 64-bit integer and passed on in decimal, so no digit of the seed is lost.
    const json again = playOne({"--seed", std::to_string(first["seed"].get<std::uint64_t>())});
    // Compares the whole object, so time, margin and result must repeat, not just the seed.
    EXPECT_EQ(again, first);
}

TEST(AutoplayRun, StoredStatisticsAgreeWithThePrintedOutcomes) {
    DataFolder folder;
    RunBinary run(Args(folder, {"--matches", "3", "--difficulty", "NORMAL", "--level", "2", "--seed", "5"}));
    ASSERT_EQ(run.Finish(600), 0);
    std::vector<json> outcomes = Outcomes(run.lines());
    ASSERT_EQ(outcomes.size(), 3u);
    for (const json& o : outcomes) {
        EXPECT_EQ(o["mode"], "ONE_BATTLE");
        EXPECT_EQ(o["difficulty"], "NORMAL");
        EXPECT_EQ(o["level"], 2);
        EXPECT_GT(o["seconds"].get<double>(), 0.0);
        const std::string result = o["result"];
        // The sign of the margin has to agree with the result: above zero for a win, below for a
        // loss, zero for a draw.
        const int margin = o["margin"];
        if (result == "win") {
            EXPECT_GT(margin, 0);
        } else if (result == "lose") {
            EXPECT_LT(margin, 0);
        } else {
            EXPECT_EQ(result, "draw");
            EXPECT_EQ(margin, 0);
        }
    }

    json prefs = Prefs(folder);
    ASSERT_FALSE(prefs.is_discarded());
    // Unlike SD_User::PLAY_COUNT, this one counts recorded matches.
    EXPECT_EQ(PrefInt(prefs, "SD_GameLog::PLAY_COUNT"), 3);
    EXPECT_EQ(PrefInt(prefs, "SD_User::NORMAL_LEVEL"), 2);
    const Figures expected = Tally(outcomes);

    // The statistics are JSON text kept inside a string value, so they need a second parse after
    // that of prefs.json.
    json role = json::parse(PrefString(prefs, "SD_GameLog::ROLE"));
    const Figures allTime = FiguresOf(role["m_drNormal"]);
    EXPECT_EQ(allTime.played, expected.played);
    EXPECT_EQ(allTime.won, expected.won);
    EXPECT_EQ(allTime.lost, expected.lost);
    EXPECT_EQ(allTime.best, expected.best);
    for (const char* other : {"m_drEasy", "m_drHard", "m_drVeryHard"})
        EXPECT_EQ(role[other]["m_nPlayCount"], 0) << other;

    json daily = json::parse(PrefString(prefs, "SD_GameLog::DAILY_LOG"));
    // Matches of the same day share one entry, so three of them leave a list of one.
    ASSERT_EQ(daily["m_list"].size(), 1u);
    const json& today = daily["m_list"][0];
    const LocalDate date = LocalClock::Today();
    EXPECT_EQ(today["m_nYear"], date.year);
    EXPECT_EQ(today["m_nMonth"], date.month);
    EXPECT_EQ(today["m_nDay"], date.day);
    const Figures day = FiguresOf(today["m_drNormal"]);
    EXPECT_EQ(day.played, expected.played);
    EXPECT_EQ(day.won, expected.won);
    EXPECT_EQ(day.lost, expected.lost);
    EXPECT_EQ(day.best, expected.best);

    // One click and one end event per match show that each match was started from the menu and
    // played through.
    EXPECT_EQ(EventCount(folder, "MenuControl_ClickOneGame"), 3);
    EXPECT_EQ(EventCount(folder, "GC_EndGame_SetResultSceneParameter"), 3);
}

TEST(AutoplayRun, VersusWithSettingsShareAndSnapshots) {
    DataFolder folder;
    const fs::path shots = folder.path() / "shots";
    RunBinary run(Args(folder, {"--mode", "versus", "--matches", "1", "--handicap", "0", "--share",
                                "--snapshots", shots.string(), "--seed", "2"}));
    ASSERT_EQ(run.Finish(300), 0);
    std::vector<json> outcomes = Outcomes(run.lines());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0]["mode"], "VERSUS");
    // A versus match has no difficulty, which is printed as NUM.
    EXPECT_EQ(outcomes[0]["difficulty"], "NUM");

    json prefs = Prefs(folder);
    ASSERT_FALSE(prefs.is_discarded());
    EXPECT_EQ(PrefInt(prefs, "SD_User::HANDICAP"), 0) << "set on the settings screen";
    // The -1 fallback matters here: the counter has to be present and hold 0, not merely be
    // absent.
    EXPECT_EQ(PrefInt(prefs, "SD_GameLog::PLAY_COUNT"), 0) << "versus matches are not recorded";
    // A single tap is enough, as it takes the handicap from 2 to 0.
    EXPECT_EQ(EventCount(folder, "ConfigControl_ClickChangeHandicap"), 1);
    EXPECT_EQ(EventCount(folder, "MenuControl_ClickVSGame"), 1);
    EXPECT_EQ(EventCount(folder, "ResultControl_Share"), 1);
    EXPECT_FALSE(fs::is_empty(folder.path() / "shares"));

    // One picture per scene visited, and the finished table.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(shots))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Looks for a part of the name, since something precedes the dash in each file name.
    // "-Main.png" is not contained in "-Main-finished.png", so each needs a picture of its own.
    auto has = [&](const std::string& part) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& n) { return n.find(part) != std::string::npos; });
    };
    for (const char* scene : {"-Initialize.png", "-Title.png", "-Menu.png", "-Config.png", "-Main.png",
                              "-Main-finished.png", "-Result.png"})
        EXPECT_TRUE(has(scene)) << scene;
}

TEST(AutoplayRun, ATutorialEndsOnTheMenuAndRecordsNothing) {
    DataFolder folder;
    RunBinary run(Args(folder, {"--mode", "tutorial", "--matches", "1", "--seed", "8"}));
    ASSERT_EQ(run.Finish(300), 0);
    std::vector<json> outcomes = Outcomes(run.lines());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0]["mode"], "TUTORIAL");
    json prefs = Prefs(folder);
    EXPECT_EQ(PrefInt(prefs, "SD_GameLog::PLAY_COUNT"), 0);
    // The first test finds this picture after an ordinary match; a tutorial must not produce it.
    EXPECT_FALSE(fs::exists(folder.path() / "cache" / "game_end.png"));
}

TEST(AutoplayRun, AKilledRunLeavesReadablePreferencesHoldingEveryPrintedMatch) {
    std::random_device device;
    // The seed goes into the trace, so the kill moments of a failed run can be drawn again.
    const unsigned seed = device();
    std::mt19937 random(seed);
    SCOPED_TRACE(testing::Message() << "kill moments drawn with seed " << seed);
    for (int trial = 0; trial < 4; ++trial) {
        DataFolder folder;
        // The range allows a kill before anything was saved as well as one between or during
        // matches.
        std::uniform_real_distribution<double> moment(0.3, 6.0);
        const double killAt = moment(random);
        SCOPED_TRACE(testing::Message() << "killed after " << killAt << " s");
        std::vector<std::string> printed;
        {
            RunBinary run(Args(folder, {"--matches", "20", "--difficulty", "HARD", "--level", "4"}));
            printed = run.ReadFor(killAt);
            // The process has to be gone before the files are read, or it could still be writing
            // them.
            run.Kill();
        }
        const fs::path file = folder.path() / "prefs.json";
        // No file is acceptable only if no match was printed, because a match must be saved before
        // its line appears.
        if (!fs::exists(file)) {
            EXPECT_TRUE(printed.empty()) << "matches were printed but nothing was kept";
            continue;
        }
        json prefs = Prefs(folder);
        // A file cut off in the middle of a write would fail to parse and show up here.
        ASSERT_FALSE(prefs.is_discarded()) << ReadFile(file);
        std::vector<json> outcomes = Outcomes(printed);
        // The fallback is 0 because a kill can come before the counter was ever stored.
        const int recorded = PrefInt(prefs, "SD_GameLog::PLAY_COUNT", 0);
        // The match being shown when the kill came may be recorded or not.
        EXPECT_GE(recorded, static_cast<int>(outcomes.size()));
        // Two printed matches, for example, allow a count of 2 or 3.
        EXPECT_LE(recorded, static_cast<int>(outcomes.size()) + 1);
        // With nothing recorded there may be no statistics to parse yet.
        if (recorded == 0) continue;
        const Figures stored = FiguresOf(json::parse(PrefString(prefs, "SD_GameLog::ROLE"))["m_drHard"]);
        const Figures expected = Tally(outcomes);
        // The counter and the difficulty record lie under different keys of one file and must
        // agree, even after a kill.
        EXPECT_EQ(stored.played, recorded);
        EXPECT_GE(stored.won, expected.won);
        EXPECT_GE(stored.lost, expected.lost);
        // The recorded match that wasn't printed may add one win or loss, or neither if it was a
        // draw. With a win and a loss printed and 3 recorded, the limit is 2 + (3 - 2) = 3.
        EXPECT_LE(stored.won + stored.lost, expected.won + expected.lost + (recorded - expected.played));
        if (expected.won > 0) {
            // The unprinted match may have been a faster win, so the stored time can be lower than
            // the printed best but not higher.
            EXPECT_LE(stored.best, expected.best);
        }
    }
}

TEST(AutoplayRun, BadOptionsAreRefused) {
    DataFolder folder;
    // Covers an unknown mode, a level just above the highest of 4, an unknown difficulty, a
    // negative count and an option without its value.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--mode", "solo"},
                                                                              {"--level", "5"},
                                                                              {"--difficulty", "EXPERT"},
                                                                              {"--matches", "-1"},
                                                                              {"--handicap"}}) {
        RunBinary run(Args(folder, bad));
        // Exit code 2 marks refused options, apart from the 0 of a completed run.
        EXPECT_EQ(run.Finish(60), 2) << bad.front();
    }
    // The five runs share one folder, so this single check shows that each was refused before any
    // preferences were written.
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.json"));
}

}  // namespace
