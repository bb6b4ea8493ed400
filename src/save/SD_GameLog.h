#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cards/Defines.h"
#include "save/LocalDate.h"
#include "save/SaveData.h"

// The results of one-player matches: all-time and for each of the last 31
// days, per difficulty. The two nested records are kept as JSON texts.
class SD_GameLog : public SaveData {
public:
    ENGINE_CLONEABLE(SD_GameLog)

    enum class E_KEY : int { PLAY_COUNT, ROLE, DAILY_LOG, NUM };
    using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;
    // How a match ended for the human player.
    enum class E_MATCH_RESULT : int { WIN, LOSE, DRAW, NUM };

    // Matches played, won and lost at one difficulty, and the shortest
    // winning time (MAX_TIME: no win yet). The setters clamp.
    class DifficultyRecord {
    public:
        int m_nPlayCount = 0;
        int m_nWinCount = 0;
        int m_nLoseCount = 0;
        float m_fHighScore = Defines::Game::MAX_TIME;

        int PLAY_COUNT() const { return m_nPlayCount; }
        void PLAY_COUNT(int value);
        int WIN_COUNT() const { return m_nWinCount; }
        void WIN_COUNT(int value);
        int LOSE_COUNT() const { return m_nLoseCount; }
        void LOSE_COUNT(int value);
        float HIGH_SCORE() const { return m_fHighScore; }
        // Clamped to 0..MAX_TIME; a value that is not a number is ignored.
        void HIGH_SCORE(float value);
        int DRAW_COUNT() const;
        // Fractions 0..1 of the matches played; 0 when none was played.
        float WIN_RATE() const;
        float LOSE_RATE() const;
        float DRAW_RATE() const;

        // Counts one finished match in this record.
        void AddResult(E_MATCH_RESULT eResult, float fElapsedTime);
        // Adds the other record's matches to this one (the best time of both).
        void Merge(const DifficultyRecord& other);
    };

    // The all-time figures.
    class RoleRecord {
    public:
        std::string m_strKeyHeader;
        DifficultyRecord m_drEasy;
        DifficultyRecord m_drNormal;
        DifficultyRecord m_drHard;
        DifficultyRecord m_drVeryHard;

        RoleRecord() = default;
        explicit RoleRecord(std::string key) : m_strKeyHeader(std::move(key)) {}

        // The record of EASY..VERY_HARD; anything else logs "<name>は無効"
        // and gives null.
        DifficultyRecord* GetDR(E_DIFFICULTY eDiff);
        const DifficultyRecord* GetDR(E_DIFFICULTY eDiff) const;

        // The stored text when it could not be read whole; it is kept aside
        // before the key is written again (not serialised).
        std::string m_strUnreadText;

        // Overwrites the members present in the stored JSON; an absent or
        // empty text leaves the record as it is. A text that cannot be read
        // whole gives an error line and keeps every difficulty it could read.
        void Load();
        // Sets the JSON under the key and logs it.
        void Save();
        std::string ToJson() const;
        // Reads every difficulty of the text that can be read; false (with
        // the reason) when anything could not be.
        bool FromJson(std::string_view text, std::string* reason);
    };

    // The figures of one calendar day.
    class DailyRecord {
    public:
        int m_nYear;
        int m_nMonth;
        int m_nDay;
        DifficultyRecord m_drEasy;
        DifficultyRecord m_drNormal;
        DifficultyRecord m_drHard;
        DifficultyRecord m_drVeryHard;

        // Today's local date, all counts 0.
        DailyRecord();
        explicit DailyRecord(const LocalDate& date);

        // As RoleRecord::GetDR.
        DifficultyRecord* GetDR(E_DIFFICULTY eDiff);
        const DifficultyRecord* GetDR(E_DIFFICULTY eDiff) const;

        // The record's date (the day that begins at its local midnight).
        LocalDate GetDateTime() const { return {m_nYear, m_nMonth, m_nDay}; }
        // Adds the other record's figures, difficulty by difficulty.
        void Merge(const DailyRecord& other);
    };

    // At most one record per day, today and the 30 days before it, oldest first.
    class DailyLog {
    public:
        static constexpr int MAX_DAYS = 31;

        std::vector<DailyRecord> m_list;
        std::string m_strKeyHeader;
        // As RoleRecord's.
        std::string m_strUnreadText;

        DailyLog() = default;
        explicit DailyLog(std::string key) : m_strKeyHeader(std::move(key)) {}

        // As RoleRecord's, day by day; two records of one date are merged.
        void Load();
        void Save();
        std::string ToJson() const;
        bool FromJson(std::string_view text, std::string* reason);

        // Today's record, created (and the list pruned) when there is none.
        // The reference stays valid until the list next changes.
        DailyRecord& GetTodayRecord();
        void AddDailyRecord(const DailyRecord& dr) { m_list.push_back(dr); }
        // Drops records of two or more days ahead and of MAX_DAYS or more days
        // ago, then sorts by date, oldest first.
        void UpdateDailyRecord();
        // Null outside 0..GetRecordNum()-1.
        DailyRecord* GetRecord(int nIndex);
        int GetRecordNum() const { return static_cast<int>(m_list.size()); }
        // The best winning time of all days and difficulties; 0 when there is none.
        float GetMaxHighScore() const;
    };

    bool m_bPlayCountChanged = false;
    int m_nPlayCount = 0;
    RoleRecord m_RoleRecord;
    DailyLog m_DailyLog;

    // "SD_GameLog::" followed by the key's name.
    static const std::string& Key(E_KEY eKey);

    int PLAY_COUNT() const { return m_nPlayCount; }
    void PLAY_COUNT(int value);  // clamped to 0..MAX_COUNT

    RoleRecord& GetRoleRecord() { return m_RoleRecord; }
    const RoleRecord& GetRoleRecord() const { return m_RoleRecord; }
    DailyLog& GetDailyLog() { return m_DailyLog; }
    const DailyLog& GetDailyLog() const { return m_DailyLog; }

    // Counts a finished one-player match: the match count, the all-time
    // record of the difficulty and today's record of it. Does not save.
    void RecordMatch(E_DIFFICULTY eDiff, E_MATCH_RESULT eResult, float fElapsedTime);

    void Init(E_ID id) override;
    void Load() override;
    // Writes the count and both texts when a match was counted since the
    // last save (or when forced); otherwise nothing.
    void Save(bool force) override;
};
