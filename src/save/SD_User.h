#pragma once

#include <string>
#include <string_view>

#include "cards/Defines.h"
#include "save/SaveData.h"

// The player's identity and settings. Loaded once; afterwards this object is
// the truth and the screens save it when they close.
//
// Loading keeps stored values as they are, also ones that another writer put
// out of range; code that indexes a table with a setting reads it through
// the Clamped accessors.
class SD_User : public SaveData {
public:
    ENGINE_CLONEABLE(SD_User)

    enum class E_KEY : int {
        UUID,
        PLAY_COUNT,
        PLAYER_NAME,
        REVIEW_REQUEST,
        SE_ON,
        BGM_ID,
        EASY_LEVEL,
        NORMAL_LEVEL,
        HARD_LEVEL,
        VERY_HARD_LEVEL,
        HANDICAP,
        NUM
    };
    using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;

    static constexpr const char* DEFAULT_PLAYER_NAME = "ユーザー";
    static constexpr int HANDICAP_NUM = 3;  // VERY_EASY, EASY, NORMAL
    static constexpr int BGM_ID_NONE = -1;
    static constexpr int BGM_ID_MAX = 2;

    bool m_bChanged = false;
    std::string m_strUUID;
    int m_nPlayCount = 0;
    std::string m_strPlayerName = DEFAULT_PLAYER_NAME;
    bool m_bReviewRequest = true;
    bool m_bSE_on = true;
    int m_nBGM_ID = BGM_ID_NONE;
    int m_nEasyLevel = 0;
    int m_nNormalLevel = 0;
    int m_nHardLevel = 0;
    int m_nVeryHardLevel = 0;
    int m_nHandicap = 2;

    // "SD_User::" followed by the key's name.
    static const std::string& Key(E_KEY eKey);

    const std::string& UUID() const { return m_strUUID; }
    const std::string& PLAYER_NAME() const { return m_strPlayerName; }
    // Keeps the first MAX_NAME_LENGTH UTF-16 units; a character that would be
    // cut in two is left out.
    void PLAYER_NAME(std::string_view value);
    bool REVIEW_REQUEST() const { return m_bReviewRequest; }
    void REVIEW_REQUEST(bool value);
    bool SE_ON() const { return m_bSE_on; }
    void SE_ON(bool value);
    int BGM_ID() const { return m_nBGM_ID; }
    void BGM_ID(int value);  // clamped to -1..2
    int HANDICAP() const { return m_nHandicap; }
    void HANDICAP(int value);  // clamped to 0..2
    int PLAY_COUNT() const { return m_nPlayCount; }

    // The handicap as an index 0..2 into a table of HANDICAP_NUM entries,
    // whatever the store held.
    int GetClampedHandicap() const;

    // The level of EASY..VERY_HARD; anything else logs "<name>無効" and gives -1.
    int GetDifficultyLevel(E_DIFFICULTY eDiff) const;
    // The level clamped to 0..MAX_DIFFICULTY_LEVEL (-1 for a bad difficulty).
    int GetClampedDifficultyLevel(E_DIFFICULTY eDiff) const;
    // Clamps nLevel to 0..MAX_DIFFICULTY_LEVEL.
    void SetDifficultyLevel(E_DIFFICULTY eDiff, int nLevel);

    // One more start-up; wraps to 0 instead of overflowing.
    void IncrementPlayCount();
    bool IsFirstPlay() const { return m_nPlayCount == 1; }

    void Load() override;
    void Save(bool force) override;

private:
    int EASY_LEVEL() const { return m_nEasyLevel; }
    void EASY_LEVEL(int value);
    int NORMAL_LEVEL() const { return m_nNormalLevel; }
    void NORMAL_LEVEL(int value);
    int HARD_LEVEL() const { return m_nHardLevel; }
    void HARD_LEVEL(int value);
    int VERY_HARD_LEVEL() const { return m_nVeryHardLevel; }
    void VERY_HARD_LEVEL(int value);

    void SetUUID();
};
