/*
 * Checks the match statistics from a recorded match through to the stored text and back. The
 * fixture pins the local clock, because the day a match counts for, the pruning of old days and a
 * day without a date all depend on it. RecordMatch feeds an all-time record and the record of the
 * current day; Save turns both into JSON texts beside a plain play count, and Load reads them back
 * into range. Tests of stored data must fill the store before calling Load, and a log capture must
 * exist before the call whose messages it is to see.
 */
#include "save/SD_GameLog.h"

#include <gtest/gtest.h>

#include <climits>

#include "SaveTestWorld.h"
#include "save/LocalClock.h"

namespace {

using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;
using E_MATCH_RESULT = SD_GameLog::E_MATCH_RESULT;
using DailyRecord = SD_GameLog::DailyRecord;

// The high score is a winning time, so smaller is better, and a record without a win holds the
// upper limit. The first win then beats it without a special case.
constexpr float kNoWin = Defines::Game::MAX_TIME;
// The day lies just after a leap day: 30 days back is 9 February and 31 days back is 8 February
// 2024.
const LocalDate kToday{2024, 3, 10};

// A game log on its own store, at noon of kToday.
class SD_GameLogTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the log can be initialised here.
    // Nothing is loaded yet; a test that needs stored values calls Load itself.
    SD_GameLogTest() {
        // Noon is second 43200 of the day. It matters for the day differences, which are taken
        // from the current time and not from the start of the day.
        LocalClock::Fix(LocalClock::Reading{kToday, 12 * 3600});
        log.Init(SaveData::E_ID::GAME_LOG);
    }
    // The fixed clock is not owned by the fixture and would stay in force for later tests if it
    // were not released here.
    ~SD_GameLogTest() override { LocalClock::Fix(std::nullopt); }

    // Moves the clock in the middle of a test. Records already in the log keep their dates, so
    // this is how a test reaches the next day.
    static void SetNow(LocalDate date, int secondOfDay = 12 * 3600) {
        LocalClock::Fix(LocalClock::Reading{date, secondOfDay});
    }
    // Lists the dates in the order the log holds them, so one comparison covers both which days
    // remain and how they are sorted. It goes by index and avoids GetTodayRecord, which would add
    // a record for today.
    std::vector<LocalDate> Dates() {
        std::vector<LocalDate> dates;
        for (int i = 0; i < log.GetDailyLog().GetRecordNum(); ++i)
            dates.push_back(log.GetDailyLog().GetRecord(i)->GetDateTime());
        return dates;
    }

    // The order of these members matters: the world is built on the store, so the store must come
    // first and is destroyed last.
    RecordingStore store;
    SaveTestWorld run{store};
    SD_GameLog log;
};

// Day numbers count from 1 January 1970 as day 0, and adding days goes through month ends, leap
// days and year ends.
TEST(LocalDateTest, DayNumbersFollowTheCalendar) {
    EXPECT_EQ((LocalDate{1970, 1, 1}).DayNumber(), 0);
    // From 28 February to 1 March is two days when 29 February lies between them.
    EXPECT_EQ((LocalDate{2000, 3, 1}).DayNumber() - (LocalDate{2000, 2, 28}).DayNumber(), 2)
        << "2000 is a leap year";
    // 1900 is divisible by 100 but not by 400, so it has no 29 February and the step is one day.
    EXPECT_EQ((LocalDate{1900, 3, 1}).DayNumber() - (LocalDate{1900, 2, 28}).DayNumber(), 1);
    // Ten days back from 10 March is 29 February, and the remaining 21 lead to 8 February.
    EXPECT_EQ((LocalDate{2024, 3, 10}).AddDays(-31), (LocalDate{2024, 2, 8}));
    EXPECT_EQ((LocalDate{2023, 12, 31}).AddDays(1), (LocalDate{2024, 1, 1}));
    // The conversion must also hold for negative numbers, where division rounds differently: -1 is
    // 31 December 1969, and -800000 lies before year 1. 19792 is 10 March 2024 and 2932896 is 31
    // December 9999.
    for (std::int64_t n : {-800000, -1, 0, 1, 19792, 2932896})
        EXPECT_EQ(LocalDate::FromDayNumber(n).DayNumber(), n);
    EXPECT_TRUE(LocalDate::IsValid(2024, 2, 29));
    EXPECT_FALSE(LocalDate::IsValid(2023, 2, 29));
    EXPECT_FALSE(LocalDate::IsValid(2024, 13, 1));
    EXPECT_FALSE(LocalDate::IsValid(2024, 4, 31));
    // Year 0 is refused, and so is a year at the int limit, with which the day arithmetic could
    // overflow.
    EXPECT_FALSE(LocalDate::IsValid(0, 1, 1));
    EXPECT_FALSE(LocalDate::IsValid(INT_MAX, 1, 1));
}

// The difference runs from the current time to midnight at the start of the given date, cut toward
// zero. At noon, yesterday's midnight is 1.5 days back and gives -1, today's is half a day back
// and gives 0, tomorrow's is half a day ahead and also gives 0, and the one after is 1.5 days
// ahead and gives 1.
TEST_F(SD_GameLogTest, DayDifferenceCountsWholeDaysTowardZero) {
    struct Case {
        // The offset is in days from kToday; the second of the day is where the clock stands when
        // the difference is taken.
        int offset, secondOfDay, expected;
    };
    for (const Case& c : std::vector<Case>{{0, 43200, 0},
                                           {-1, 43200, -1},
                                           {-30, 43200, -30},
                                           {-31, 43200, -31},
                                           {1, 43200, 0},
                                           {2, 43200, 1},
                                           {0, 0, 0},
                                           {-1, 0, -1},
                                           {1, 0, 1},  // exactly one day before tomorrow's midnight
                                           {1, 86399, 0}}) {
        SetNow(kToday, c.secondOfDay);
        EXPECT_EQ(LocalClock::DayDifference(kToday.AddDays(c.offset)), c.expected)
            << "offset " << c.offset << " at second " << c.secondOfDay;
    }
}

TEST_F(SD_GameLogTest, AWinSetsTheHighScoreAllTimeAndToday) {
    log.RecordMatch(E_DIFFICULTY::NORMAL, E_MATCH_RESULT::WIN, 83.456f);
    // These pointers lead into the live records, so the later matches show through allTime without
    // another lookup.
    auto* allTime = log.GetRoleRecord().GetDR(E_DIFFICULTY::NORMAL);
    auto* today = log.GetDailyLog().GetTodayRecord().GetDR(E_DIFFICULTY::NORMAL);
    EXPECT_EQ(allTime->HIGH_SCORE(), 83.456f);
    EXPECT_EQ(today->HIGH_SCORE(), 83.456f);
    // 90 seconds is slower than 83.456, so it counts as a win but leaves the high score alone; the
    // 70 seconds below replace it.
    log.RecordMatch(E_DIFFICULTY::NORMAL, E_MATCH_RESULT::WIN, 90.0f);
    EXPECT_EQ(allTime->HIGH_SCORE(), 83.456f);
    log.RecordMatch(E_DIFFICULTY::NORMAL, E_MATCH_RESULT::WIN, 70.0f);
    EXPECT_EQ(allTime->HIGH_SCORE(), 70.0f);
    EXPECT_EQ(log.GetDailyLog().GetTodayRecord().GetDR(E_DIFFICULTY::NORMAL)->HIGH_SCORE(), 70.0f);
    EXPECT_EQ(allTime->PLAY_COUNT(), 3);
    EXPECT_EQ(allTime->WIN_COUNT(), 3);
    // The log's own play count is kept apart from the counts by difficulty and rises with each of
    // the three matches.
    EXPECT_EQ(log.PLAY_COUNT(), 3);
    EXPECT_EQ(log.GetRoleRecord().GetDR(E_DIFFICULTY::EASY)->PLAY_COUNT(), 0)
        << "other difficulties untouched";
}

// A draw has no member of its own in the stored record; it is what remains of the played matches
// after wins and losses. Here that is 1 - 0 - 0 = 1, and after the loss still 2 - 0 - 1 = 1.
TEST_F(SD_GameLogTest, ADrawCountsOnlyAsPlayedAndLossesAsLost) {
    log.RecordMatch(E_DIFFICULTY::HARD, E_MATCH_RESULT::DRAW, 50.0f);
    auto* hard = log.GetRoleRecord().GetDR(E_DIFFICULTY::HARD);
    EXPECT_EQ(hard->PLAY_COUNT(), 1);
    EXPECT_EQ(hard->WIN_COUNT(), 0);
    EXPECT_EQ(hard->LOSE_COUNT(), 0);
    EXPECT_EQ(hard->DRAW_COUNT(), 1);
    EXPECT_EQ(hard->HIGH_SCORE(), kNoWin);
    log.RecordMatch(E_DIFFICULTY::HARD, E_MATCH_RESULT::LOSE, 20.0f);
    EXPECT_EQ(hard->LOSE_COUNT(), 1);
    EXPECT_EQ(hard->HIGH_SCORE(), kNoWin) << "a loss is no winning time";
    EXPECT_EQ(log.GetDailyLog().GetTodayRecord().GetDR(E_DIFFICULTY::HARD)->DRAW_COUNT(), 1);
}

TEST_F(SD_GameLogTest, RatesAreFractionsOfThePlayedMatches) {
    SD_GameLog::DifficultyRecord dr;
    // With nothing played the rates are 0, not the result of a division by zero.
    EXPECT_EQ(dr.WIN_RATE(), 0.0f);
    EXPECT_EQ(dr.DRAW_RATE(), 0.0f);
    // Called with an argument these members set the value, without one they return it. Four
    // played, three won and one lost leave no draw, so the rates are 3/4, 1/4 and 0/4.
    dr.PLAY_COUNT(4);
    dr.WIN_COUNT(3);
    dr.LOSE_COUNT(1);
    EXPECT_FLOAT_EQ(dr.WIN_RATE(), 0.75f);
    EXPECT_FLOAT_EQ(dr.LOSE_RATE(), 0.25f);
    EXPECT_FLOAT_EQ(dr.DRAW_RATE(), 0.0f);
}

// The setters clamp, so callers may write a count plus one without checking the limit first.
TEST_F(SD_GameLogTest, CountsAndTimesStayWithinTheirCeilings) {
    SD_GameLog::DifficultyRecord dr;
    dr.PLAY_COUNT(Defines::Game::MAX_COUNT + 1);
    EXPECT_EQ(dr.PLAY_COUNT(), Defines::Game::MAX_COUNT);
    dr.PLAY_COUNT(dr.PLAY_COUNT() + 1);
    EXPECT_EQ(dr.PLAY_COUNT(), Defines::Game::MAX_COUNT);
    dr.WIN_COUNT(-1);
    EXPECT_EQ(dr.WIN_COUNT(), 0);
    dr.HIGH_SCORE(-3.0f);
    EXPECT_EQ(dr.HIGH_SCORE(), 0.0f);
    // The ceiling for times is the same value that stands for no win.
    dr.HIGH_SCORE(1e30f);
    EXPECT_EQ(dr.HIGH_SCORE(), kNoWin);
    dr.HIGH_SCORE(12.0f);
    // Comparisons with a NaN are false, so a plain clamp could let it through; the setter must
    // leave the previous time in place.
    dr.HIGH_SCORE(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(dr.HIGH_SCORE(), 12.0f) << "not a number is ignored";

    // A match count stored by another writer at the int limit loads within range, so one more cannot
    // overflow.
    store.SetInt("SD_GameLog::PLAY_COUNT", INT_MAX);
    log.Load();
    EXPECT_EQ(log.PLAY_COUNT(), Defines::Game::MAX_COUNT);
    log.PLAY_COUNT(log.PLAY_COUNT() + 1);
    EXPECT_EQ(log.PLAY_COUNT(), Defines::Game::MAX_COUNT);
    // A negative stored count is raised to 0 on load, just as the setter would do.
    store.SetInt("SD_GameLog::PLAY_COUNT", -8);
    log.Load();
    EXPECT_EQ(log.PLAY_COUNT(), 0);
}

// A difficulty outside the four real ones gives a null pointer and an error in the log, so a
// caller with an unchecked value must test the result. The message shows the enumerator's name
// where there is one and the bare number otherwise.
TEST_F(SD_GameLogTest, AnUnknownDifficultyHasNoRecord) {
    engine::LogCapture capture;
    EXPECT_EQ(log.GetRoleRecord().GetDR(E_DIFFICULTY::NUM), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "NUMは無効"));
    EXPECT_EQ(log.GetDailyLog().GetTodayRecord().GetDR(static_cast<E_DIFFICULTY>(-1)), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "-1は無効"));
}

TEST_F(SD_GameLogTest, CreatingTodaysRecordDropsDaysOfAMonthAgoAndSorts) {
    auto& daily = log.GetDailyLog();
    daily.AddDailyRecord(DailyRecord(kToday.AddDays(-31)));
    daily.AddDailyRecord(DailyRecord(kToday.AddDays(-30)));
    // Asking for today's record creates it when the list has none, and that step also drops the
    // day 31 back while the day 30 back stays.
    DailyRecord& today = daily.GetTodayRecord();
    EXPECT_EQ(today.GetDateTime(), kToday);
    EXPECT_EQ(Dates(), (std::vector<LocalDate>{kToday.AddDays(-30), kToday}));
    // Comparing addresses shows that the second call returns the same element, not an equal copy.
    EXPECT_EQ(&daily.GetTodayRecord(), &today) << "found again, not created twice";
    EXPECT_EQ(daily.GetRecordNum(), 2);
}

TEST_F(SD_GameLogTest, RecordsLoadedNewestFirstComeOutOldestFirstOnANewDay) {
    // The days are stored newest first and without any difficulty records, which then keep their
    // defaults.
    store.SetString(
        "SD_GameLog::DAILY_LOG",
        R"({"m_list":[{"m_nYear":2024,"m_nMonth":3,"m_nDay":10},{"m_nYear":2024,"m_nMonth":3,"m_nDay":7}]})");
    log.Load();
    EXPECT_EQ(Dates(), (std::vector<LocalDate>{kToday, kToday.AddDays(-3)}))
        << "loading keeps the stored order";
    // With the clock still on the 10th the lookup would find the stored day. On the 11th it has to
    // create a record, and the list comes out sorted.
    SetNow(kToday.AddDays(1));
    log.GetDailyLog().GetTodayRecord();
    EXPECT_EQ(Dates(), (std::vector<LocalDate>{kToday.AddDays(-3), kToday, kToday.AddDays(1)}));
}

TEST_F(SD_GameLogTest, PruningKeepsTodayTomorrowAndThirtyDaysBack) {
    auto& daily = log.GetDailyLog();
    // At noon these offsets give day differences of 1, 0, -31, -30, 0, -100 and 39. The days from
    // -30 to 0 remain, which is why tomorrow stays and the day after does not.
    for (int offset : {2, 1, -31, -30, 0, -100, 40})
        daily.AddDailyRecord(DailyRecord(kToday.AddDays(offset)));
    daily.UpdateDailyRecord();
    EXPECT_EQ(Dates(), (std::vector<LocalDate>{kToday.AddDays(-30), kToday, kToday.AddDays(1)}));
}

// This maximum is the slowest winning time among the days, not the best one. A record without a
// win holds the upper limit and would always come out on top, so it has to be left out; with no
// win at all the result is 0.
TEST_F(SD_GameLogTest, MaxHighScoreLeavesOutDaysWithoutWins) {
    auto& daily = log.GetDailyLog();
    daily.AddDailyRecord(DailyRecord(kToday.AddDays(-2)));
    daily.AddDailyRecord(DailyRecord(kToday));
    EXPECT_EQ(daily.GetMaxHighScore(), 0.0f);
    daily.GetRecord(0)->m_drHard.HIGH_SCORE(40.0f);
    // The two times sit on different days and difficulties, so the search has to cover both: 55.5
    // is greater than 40.
    daily.GetRecord(1)->m_drEasy.HIGH_SCORE(55.5f);
    EXPECT_EQ(daily.GetMaxHighScore(), 55.5f);
}

// The exact text is compared because stored saves depend on it. Absent members keep their defaults
// on load, so a renamed member would lose the figures already stored under the old name.
TEST_F(SD_GameLogTest, JsonHasTheMemberNamesOrderAndNesting) {
    const std::string dr = R"({"m_nPlayCount":0,"m_nWinCount":0,"m_nLoseCount":0,"m_fHighScore":999999.0})";
    EXPECT_EQ(log.GetRoleRecord().ToJson(), R"({"m_drEasy":)" + dr + R"(,"m_drNormal":)" + dr +
                                                R"(,"m_drHard":)" + dr + R"(,"m_drVeryHard":)" + dr + "}");
    EXPECT_EQ(log.GetDailyLog().ToJson(), R"({"m_list":[]})");
    log.GetDailyLog().AddDailyRecord(DailyRecord(LocalDate{2024, 3, 9}));
    log.GetDailyLog().GetRecord(0)->m_drNormal.WIN_COUNT(2);
    // The float nearest to 83.456 is written with just the digits needed to find it again, not
    // with the longer digits of its double value.
    log.GetDailyLog().GetRecord(0)->m_drNormal.HIGH_SCORE(83.456f);
    EXPECT_EQ(
        log.GetDailyLog().ToJson(),
        R"({"m_list":[{"m_nYear":2024,"m_nMonth":3,"m_nDay":9,"m_drEasy":)" + dr +
            R"(,"m_drNormal":{"m_nPlayCount":0,"m_nWinCount":2,"m_nLoseCount":0,"m_fHighScore":83.456},"m_drHard":)" +
            dr + R"(,"m_drVeryHard":)" + dr + "}]}");
}

TEST_F(SD_GameLogTest, AFullLogWrittenByTheGameReadsBackToTheSameValues) {
    int n = 0;
    // Each call gives a record its own figures, so a mix-up of days or difficulties shows. The
    // first gets 10 played, 3 won, 2 lost and a time of 11.37. Wins and losses together stay below
    // the played matches (5n against 7n + 3), and each fifth record holds the no-win value so that
    // it is tried too.
    auto fill = [&n](SD_GameLog::DifficultyRecord& dr) {
        ++n;
        dr.PLAY_COUNT(n * 7 + 3);
        dr.WIN_COUNT(n * 3);
        dr.LOSE_COUNT(n * 2);
        dr.HIGH_SCORE(n % 5 == 0 ? kNoWin : 10.0f + static_cast<float>(n) * 1.37f);
    };
    for (auto d : {E_DIFFICULTY::EASY, E_DIFFICULTY::NORMAL, E_DIFFICULTY::HARD, E_DIFFICULTY::VERY_HARD})
        fill(*log.GetRoleRecord().GetDR(d));
    // Offsets -30 to 0 are 31 days, the longest span the pruning keeps up to today.
    for (int day = -30; day <= 0; ++day) {
        DailyRecord dr(kToday.AddDays(day));
        fill(dr.m_drEasy);
        fill(dr.m_drNormal);
        fill(dr.m_drHard);
        fill(dr.m_drVeryHard);
        log.GetDailyLog().AddDailyRecord(dr);
    }
    log.PLAY_COUNT(1234);
    // An unforced save writes when the log counts as changed. No match was recorded here, so the
    // change comes from the calls above.
    log.Save(false);

    // A second log on the same store sees nothing but what was saved, not the values in the first
    // one's memory.
    SD_GameLog read;
    read.Init(SaveData::E_ID::GAME_LOG);
    read.Load();
    EXPECT_EQ(read.PLAY_COUNT(), 1234);
    EXPECT_EQ(read.GetRoleRecord().ToJson(), log.GetRoleRecord().ToJson());
    // This must stop the test on failure, since the loop below dereferences GetRecord, which is
    // null past the end.
    ASSERT_EQ(read.GetDailyLog().GetRecordNum(), 31);
    // The fields are compared exactly, times included: the decimal text must lead back to the same
    // float, not to a close one.
    auto same = [](const SD_GameLog::DifficultyRecord& a, const SD_GameLog::DifficultyRecord& b) {
        return a.m_nPlayCount == b.m_nPlayCount && a.m_nWinCount == b.m_nWinCount &&
               a.m_nLoseCount == b.m_nLoseCount && a.m_fHighScore == b.m_fHighScore;
    };
    for (int i = 0; i < 31; ++i) {
        const DailyRecord& a = *read.GetDailyLog().GetRecord(i);
        const DailyRecord& b = *log.GetDailyLog().GetRecord(i);
        EXPECT_EQ(a.GetDateTime(), b.GetDateTime());
        EXPECT_TRUE(same(a.m_drEasy, b.m_drEasy) && same(a.m_drNormal, b.m_drNormal) &&
                    same(a.m_drHard, b.m_drHard) && same(a.m_drVeryHard, b.m_drVeryHard))
            << "day " << i;
    }
    // Record 3 is the day 27 back, and its normal record was the 18th to be filled, with 10 + 18 *
    // 1.37 = 34.66 as its time.
    EXPECT_EQ(read.GetDailyLog().GetRecord(3)->m_drNormal.HIGH_SCORE(),
              log.GetDailyLog().GetRecord(3)->m_drNormal.HIGH_SCORE());
}

TEST_F(SD_GameLogTest, SaveWritesTheCountAndTheTextsOnlyWhenAMatchWasCounted) {
    log.Load();
    // An empty record for today is no change worth saving; the next start can create it again.
    log.GetDailyLog().GetTodayRecord();
    store.setKeys.clear();
    log.Save(false);
    EXPECT_TRUE(store.setKeys.empty()) << "nothing changed by a match, nothing written";
    log.RecordMatch(E_DIFFICULTY::EASY, E_MATCH_RESULT::LOSE, 10.0f);
    log.Save(false);
    // The keys are compared in the order they were set: the count, then the all-time text, then
    // the daily text.
    EXPECT_EQ(store.setKeys, (std::vector<std::string>{"SD_GameLog::PLAY_COUNT", "SD_GameLog::ROLE",
                                                       "SD_GameLog::DAILY_LOG"}));
    store.setKeys.clear();
    // The save before this one cleared the change mark, so nothing is written until the next match
    // or a forced save.
    log.Save(false);
    EXPECT_TRUE(store.setKeys.empty());
    log.Save(true);
    EXPECT_EQ(store.setKeys.size(), 3u);
    engine::LogCapture capture;
    log.GetRoleRecord().Save();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, log.GetRoleRecord().ToJson()));
}

// Loading lays the text over the existing values member by member. Wins are not checked against
// played matches, so 2 wins with 0 played stay as they are; each figure is merely brought into its
// own range, and a member with an unknown name is passed over.
TEST_F(SD_GameLogTest, PresentMembersOverwriteAndOutOfRangeFiguresComeBackInRange) {
    store.SetString("SD_GameLog::ROLE",
                    R"({"m_drHard":{"m_nWinCount":2,"m_fHighScore":45},
                        "m_drEasy":{"m_nPlayCount":2147483647,"m_nLoseCount":-4,"m_fHighScore":-1.5},
                        "m_unknown":[1,2,3]})");
    log.Load();
    const auto& role = log.GetRoleRecord();
    EXPECT_EQ(role.m_drHard.WIN_COUNT(), 2);
    EXPECT_EQ(role.m_drHard.PLAY_COUNT(), 0) << "absent members keep their values";
    EXPECT_EQ(role.m_drHard.HIGH_SCORE(), 45.0f);
    EXPECT_EQ(role.m_drEasy.PLAY_COUNT(), Defines::Game::MAX_COUNT);
    EXPECT_EQ(role.m_drEasy.LOSE_COUNT(), 0);
    EXPECT_EQ(role.m_drEasy.HIGH_SCORE(), 0.0f);
    EXPECT_EQ(role.m_drNormal.HIGH_SCORE(), kNoWin);
}

// One damaged or missing text and what must remain of it. A null pointer means that the key is not
// stored at all, an empty string that it is stored with no text.
struct BadText {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* role;
    const char* daily;
    int easyPlayed;  // what of the all-time EASY record was still read
    int days;        // days of the daily log still read
};

// The fixture already derives from the test base class, so the parameter comes in through the
// interface alone.
class BadStatisticsTextTest : public SD_GameLogTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(BadStatisticsTextTest, KeepsWhatCanBeReadAndReportsTheRestOnce) {
    const BadText& bad = GetParam();
    if (bad.role) store.SetString("SD_GameLog::ROLE", bad.role);
    if (bad.daily) store.SetString("SD_GameLog::DAILY_LOG", bad.daily);
    engine::LogCapture capture;
    log.Load();
    EXPECT_EQ(log.GetRoleRecord().m_drEasy.PLAY_COUNT(), bad.easyPlayed);
    EXPECT_EQ(log.GetRoleRecord().m_drNormal.PLAY_COUNT(), 0);
    EXPECT_EQ(log.GetDailyLog().GetRecordNum(), bad.days);
    // An absent or an empty text is a normal state and must log no error.
    bool malformed = (bad.role && *bad.role) || (bad.daily && *bad.daily);
    // One bad text gives one error, however many of its members could not be read.
    int errors = 0;
    for (const auto& line : capture.Lines())
        if (line.level == engine::LogLevel::Error) ++errors;
    EXPECT_EQ(errors, malformed ? 1 : 0);
    if (malformed) {
        // The key to look for is chosen by which text is given. That works while no case has
        // malformed text in both.
        EXPECT_TRUE(HasLineContaining(capture, engine::LogLevel::Error,
                                      bad.role ? "SD_GameLog::ROLEは不正" : "SD_GameLog::DAILY_LOGは不正"));
    }
}

// Reading goes on past a bad member and keeps what came before a cut. A fraction in the normal
// record still leaves the 2 of the easy one, and the cut after a closed difficulty keeps its 3. A
// count beyond int is refused and stays 0, unlike one at the int limit, which is clamped. A
// repeated member is an error, yet its first 5 stays because the second object is empty. A day
// needs a valid date to be kept, but a bad record inside it does not cost the day.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadStatisticsTextTest,
    ::testing::Values(
        BadText{"Absent", nullptr, nullptr, 0, 0}, BadText{"Empty", "", "", 0, 0},
        BadText{"RoleNotJson", "m_drEasy=1", nullptr, 0, 0},
        BadText{"RoleTruncated", R"({"m_drEasy":{"m_nPlay)", nullptr, 0, 0},
        BadText{"RoleCutAfterADifficulty", R"({"m_drEasy":{"m_nPlayCount":3},"m_drNorm)", nullptr, 3, 0},
        BadText{"RoleArray", "[]", nullptr, 0, 0},
        BadText{"RoleMemberNotObject", R"({"m_drEasy":5,"m_drHard":{"m_nPlayCount":1}})", nullptr, 0, 0},
        BadText{"RoleCountIsText", R"({"m_drEasy":{"m_nPlayCount":"3"}})", nullptr, 0, 0},
        BadText{"RoleCountHasFraction", R"({"m_drNormal":{"m_nWinCount":1.5},"m_drEasy":{"m_nPlayCount":2}})",
                nullptr, 2, 0},
        BadText{"RoleCountBeyondInt", R"({"m_drEasy":{"m_nPlayCount":1e12}})", nullptr, 0, 0},
        BadText{"RoleCountHuge", R"({"m_drEasy":{"m_nPlayCount":99999999999}})", nullptr, 0, 0},
        BadText{"RoleScoreNull", R"({"m_drHard":{"m_fHighScore":null},"m_drEasy":{"m_nPlayCount":1}})",
                nullptr, 1, 0},
        BadText{"RoleScoreBeyondFloat", R"({"m_drHard":{"m_fHighScore":1e300}})", nullptr, 0, 0},
        BadText{"RoleRepeatedMember", R"({"m_drEasy":{"m_nPlayCount":5},"m_drEasy":{}})", nullptr, 5, 0},
        BadText{"DailyNotJson", nullptr, "{m_list:[]}", 0, 0},
        BadText{"DailyListNotArray", nullptr, R"({"m_list":{}})", 0, 0},
        BadText{"DailyDayNotObject", nullptr, R"({"m_list":[3]})", 0, 0},
        BadText{"DailyMonthThirteen", nullptr, R"({"m_list":[{"m_nYear":2024,"m_nMonth":13,"m_nDay":1}]})", 0,
                0},
        BadText{"DailyThirtyFirstOfApril", nullptr,
                R"({"m_list":[{"m_nYear":2024,"m_nMonth":4,"m_nDay":31}]})", 0, 0},
        BadText{"DailyYearAtIntLimit", nullptr,
                R"({"m_list":[{"m_nYear":2147483647,"m_nMonth":1,"m_nDay":1}]})", 0, 0},
        BadText{"DailyOneGoodOneBadDay", nullptr,
                R"({"m_list":[{"m_nYear":2024,"m_nMonth":3,"m_nDay":9},{"m_nYear":"2024"}]})", 0, 1},
        BadText{"DailyBadRecordInDay", nullptr,
                R"({"m_list":[{"m_nYear":2024,"m_nMonth":3,"m_nDay":9,"m_drEasy":[]}]})", 0, 1},
        BadText{"DailyCutInTheSecondDay", nullptr,
                R"({"m_list":[{"m_nYear":2024,"m_nMonth":3,"m_nDay":9},{"m_nYear":2024,"m_nMo)", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Three stored entries become two days. Counts of the same day are added, 3 + 2 = 5 played, and
// the high score is the smaller of 50 and 70. The merge is reported as an error because the game
// keeps one record a day.
TEST_F(SD_GameLogTest, TwoRecordsOfOneDayAreMergedWithoutLosingAMatch) {
    store.SetString("SD_GameLog::DAILY_LOG", R"({"m_list":[
        {"m_nYear":2024,"m_nMonth":3,"m_nDay":10,"m_drEasy":{"m_nPlayCount":3,"m_nWinCount":2,"m_fHighScore":50}},
        {"m_nYear":2024,"m_nMonth":3,"m_nDay":9,"m_drHard":{"m_nPlayCount":1}},
        {"m_nYear":2024,"m_nMonth":3,"m_nDay":10,"m_drEasy":{"m_nPlayCount":2,"m_nLoseCount":2,"m_fHighScore":70}}]})");
    engine::LogCapture capture;
    log.Load();
    ASSERT_EQ(log.GetDailyLog().GetRecordNum(), 2);
    const DailyRecord& today = log.GetDailyLog().GetTodayRecord();
    EXPECT_EQ(today.m_drEasy.PLAY_COUNT(), 5);
    EXPECT_EQ(today.m_drEasy.WIN_COUNT(), 2);
    EXPECT_EQ(today.m_drEasy.LOSE_COUNT(), 2);
    EXPECT_EQ(today.m_drEasy.HIGH_SCORE(), 50.0f);
    EXPECT_TRUE(HasLineContaining(capture, engine::LogLevel::Error, "merged"));
}

TEST_F(SD_GameLogTest, AnUnreadableTextIsKeptAsideBeforeAMatchReplacesIt) {
    // The easy record can be read and the hard one cannot, so the text is damaged but still holds
    // figures worth keeping.
    const std::string damaged = R"({"m_drEasy":{"m_nPlayCount":3},"m_drHard":{"m_nPlayCount":"x"}})";
    store.SetString("SD_GameLog::ROLE", damaged);
    log.Load();
    // Loading a damaged text does not count as a change. If it did, this save would overwrite the
    // text with the part that could be read.
    log.Save(false);
    EXPECT_EQ(store.GetString("SD_GameLog::ROLE"), damaged) << "no match, no write";

    log.RecordMatch(E_DIFFICULTY::EASY, E_MATCH_RESULT::WIN, 30.0f);
    log.Save(false);
    // The test world has no data folder: the text is kept in the store.
    std::vector<std::string> aside;
    // The copy's key is the original key with a suffix whose end is not fixed, so it is found by
    // its beginning; rfind with position 0 tests just that.
    for (const auto& [key, value] : store.values())
        if (key.rfind("SD_GameLog::ROLE.bad-", 0) == 0) aside.push_back(key);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store.GetString(aside[0]), damaged);
    SD_GameLog read;
    read.Init(SaveData::E_ID::GAME_LOG);
    read.Load();
    // 3 matches from the damaged text and the new one make 4.
    EXPECT_EQ(read.GetRoleRecord().m_drEasy.PLAY_COUNT(), 4) << "the readable figures go on";

    // Kept once: the next match writes without another copy.
    log.RecordMatch(E_DIFFICULTY::EASY, E_MATCH_RESULT::WIN, 30.0f);
    log.Save(false);
    int copies = 0;
    for (const auto& [key, value] : store.values())
        copies += key.rfind("SD_GameLog::ROLE.bad-", 0) == 0;
    EXPECT_EQ(copies, 1);
}

// A day without a date takes the clock's current one, which is why the result depends on the fixed
// clock.
TEST_F(SD_GameLogTest, ADayWithoutDateMembersIsOfToday) {
    store.SetString("SD_GameLog::DAILY_LOG", R"({"m_list":[{"m_drEasy":{"m_nPlayCount":4}}]})");
    log.Load();
    ASSERT_EQ(log.GetDailyLog().GetRecordNum(), 1);
    EXPECT_EQ(log.GetDailyLog().GetRecord(0)->GetDateTime(), kToday);
    EXPECT_EQ(log.GetDailyLog().GetRecord(0)->m_drEasy.PLAY_COUNT(), 4);
    // One record means that index 0 is the last valid one; an index past either end gives null
    // instead of failing.
    EXPECT_EQ(log.GetDailyLog().GetRecord(1), nullptr);
    EXPECT_EQ(log.GetDailyLog().GetRecord(-1), nullptr);
}

}  // namespace
