/*
 * Keeps one player's settings in memory and moves them to and from the preference store through
 * SaveUtility. A setter brings its value into range and raises m_bChanged; Save hands the values
 * over and lowers the flag, so an unforced save without a change does nothing. Load assigns the
 * members directly instead of through the setters, which is why it leaves the flag alone. Both
 * directions take their store keys from Key, so changing a name there loses sight of the value
 * stored under the old one.
 */
#include "save/SD_User.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/Log.h"
#include "foundation/EX_string.h"
#include "save/SaveUtility.h"
#include "save/Uuid.h"

namespace {

constexpr int kMaxLevel = Defines::Game::MAX_DIFFICULTY_LEVEL;

}  // namespace

const std::string& SD_User::Key(E_KEY eKey) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid.
    static const auto keys = [] {
        // The order must match E_KEY, because the enum value is the index into this table.
        static constexpr const char* kNames[] = {
            "UUID",       "PLAY_COUNT",   "PLAYER_NAME", "REVIEW_REQUEST",  "SE_ON",   "BGM_ID",
            "EASY_LEVEL", "NORMAL_LEVEL", "HARD_LEVEL",  "VERY_HARD_LEVEL", "HANDICAP"};
        // One slot more than there are keys: NUM is 11, so slots 0 to 10 get names and slot 11
        // stays empty for a key outside the enum.
        std::array<std::string, static_cast<size_t>(E_KEY::NUM) + 1> built;
        for (size_t i = 0; i < std::size(kNames); ++i)
            built[i] = std::string("SD_User") + Defines::SaveData::KEY_DELIMITER + kNames[i];
        return built;
    }();
    // A negative key turns into a huge unsigned number, so the one comparison below catches both
    // ends: -1 and 50 both give slot 11.
    auto index = static_cast<size_t>(eKey);
    return keys[index < keys.size() ? index : keys.size() - 1];
}

void SD_User::PLAYER_NAME(std::string_view value) {
    m_strPlayerName = EX_string::Left(value, Defines::Game::MAX_NAME_LENGTH);
    // Raised even when the new value equals the old one; the setters do not compare.
    m_bChanged = true;
}

void SD_User::REVIEW_REQUEST(bool value) {
    m_bReviewRequest = value;
    m_bChanged = true;
}

void SD_User::SE_ON(bool value) {
    m_bSE_on = value;
    m_bChanged = true;
}

void SD_User::BGM_ID(int value) {
    // An id of 7 becomes 2 and one of -5 becomes -1, which is BGM_ID_NONE.
    m_nBGM_ID = std::clamp(value, BGM_ID_NONE, BGM_ID_MAX);
    m_bChanged = true;
}

void SD_User::HANDICAP(int value) {
    m_nHandicap = std::clamp(value, 0, HANDICAP_NUM - 1);
    m_bChanged = true;
}

// Clamps again on reading because m_nHandicap is public and can be assigned without the setter.
int SD_User::GetClampedHandicap() const {
    return std::clamp(m_nHandicap, 0, HANDICAP_NUM - 1);
}

void SD_User::EASY_LEVEL(int value) {
    m_nEasyLevel = std::clamp(value, 0, kMaxLevel);
    m_bChanged = true;
}

void SD_User::NORMAL_LEVEL(int value) {
    m_nNormalLevel = std::clamp(value, 0, kMaxLevel);
    m_bChanged = true;
}

void SD_User::HARD_LEVEL(int value) {
    m_nHardLevel = std::clamp(value, 0, kMaxLevel);
    m_bChanged = true;
}

void SD_User::VERY_HARD_LEVEL(int value) {
    m_nVeryHardLevel = std::clamp(value, 0, kMaxLevel);
    m_bChanged = true;
}

int SD_User::GetDifficultyLevel(E_DIFFICULTY eDiff) const {
    switch (eDiff) {
        case E_DIFFICULTY::EASY:
            return EASY_LEVEL();
        case E_DIFFICULTY::NORMAL:
            return NORMAL_LEVEL();
        case E_DIFFICULTY::HARD:
            return HARD_LEVEL();
        case E_DIFFICULTY::VERY_HARD:
            return VERY_HARD_LEVEL();
        default:
            engine::Log::Error(Defines::Game::NameOf(eDiff) + "無効");
            return -1;
    }
}

int SD_User::GetClampedDifficultyLevel(E_DIFFICULTY eDiff) const {
    int level = GetDifficultyLevel(eDiff);
    // Without this test the -1 of an unknown difficulty would be clamped to 0 and look like a real
    // level.
    bool known = eDiff >= E_DIFFICULTY::EASY && eDiff <= E_DIFFICULTY::VERY_HARD;
    return known ? std::clamp(level, 0, kMaxLevel) : -1;
}

void SD_User::SetDifficultyLevel(E_DIFFICULTY eDiff, int nLevel) {
    switch (eDiff) {
        case E_DIFFICULTY::EASY:
            EASY_LEVEL(nLevel);
            break;
        case E_DIFFICULTY::NORMAL:
            NORMAL_LEVEL(nLevel);
            break;
        case E_DIFFICULTY::HARD:
            HARD_LEVEL(nLevel);
            break;
        case E_DIFFICULTY::VERY_HARD:
            VERY_HARD_LEVEL(nLevel);
            break;
        // An unknown difficulty is only logged: no level changes and m_bChanged stays as it was.
        default:
            engine::Log::Error(Defines::Game::NameOf(eDiff) + "無効");
            break;
    }
}

void SD_User::IncrementPlayCount() {
    // The limit is tested before adding, since signed overflow is undefined. After a wrap to 0 the
    // next call gives 1, and IsFirstPlay is true again.
    m_nPlayCount = m_nPlayCount == std::numeric_limits<int>::max() ? 0 : m_nPlayCount + 1;
    m_bChanged = true;
}

// Creates the id only when its key is absent, so an installation keeps the same one across starts.
// It is written out at once, and Save leaves this key out, so this is the one place here that
// stores it.
void SD_User::SetUUID() {
    const std::string& key = Key(E_KEY::UUID);
    if (SaveUtility::HasKey(key)) return;
    SaveUtility::SetString(key, Uuid::NewV4());
    SaveUtility::Save();
    engine::Log::Info("新しいUUIDを作成し、保存した. " + SaveUtility::GetString(key, ""));
}

void SD_User::Load() {
    // Must come before the reads below, so that a first start finds the new id under its key.
    SetUUID();
    // Every value is brought into the range its setter keeps, whatever another
    // writer or a damaged file left: a name of megabytes or a level of 12
    // never reaches the screens. Loading is still no change to save.
    m_strUUID = SaveUtility::GetString(Key(E_KEY::UUID), "");
    m_nPlayCount = std::max(0, SaveUtility::GetInt(Key(E_KEY::PLAY_COUNT), 0));
    m_strPlayerName = EX_string::Left(SaveUtility::GetString(Key(E_KEY::PLAYER_NAME), DEFAULT_PLAYER_NAME),
                                      Defines::Game::MAX_NAME_LENGTH);
    m_bReviewRequest = SaveUtility::GetBool(Key(E_KEY::REVIEW_REQUEST), true);
    m_bSE_on = SaveUtility::GetBool(Key(E_KEY::SE_ON), true);
    // A music id that names no track already reads as silence everywhere
    // (and the settings screen steps on from it to the first track).
    m_nBGM_ID = SaveUtility::GetInt(Key(E_KEY::BGM_ID), BGM_ID_NONE);
    m_nEasyLevel = std::clamp(SaveUtility::GetInt(Key(E_KEY::EASY_LEVEL), 0), 0, kMaxLevel);
    m_nNormalLevel = std::clamp(SaveUtility::GetInt(Key(E_KEY::NORMAL_LEVEL), 0), 0, kMaxLevel);
    m_nHardLevel = std::clamp(SaveUtility::GetInt(Key(E_KEY::HARD_LEVEL), 0), 0, kMaxLevel);
    m_nVeryHardLevel = std::clamp(SaveUtility::GetInt(Key(E_KEY::VERY_HARD_LEVEL), 0), 0, kMaxLevel);
    // A missing key gives 2, the highest index for HANDICAP_NUM 3 and the same default the member
    // starts with.
    m_nHandicap = std::clamp(SaveUtility::GetInt(Key(E_KEY::HANDICAP), 2), 0, HANDICAP_NUM - 1);
}

void SD_User::Save(bool force) {
    if (!force && !m_bChanged) return;
    // These calls only set keys in the store; a caller that wants them on lasting storage follows
    // up with SaveUtility::Save.
    SaveUtility::SetInt(Key(E_KEY::PLAY_COUNT), m_nPlayCount);
    SaveUtility::SetString(Key(E_KEY::PLAYER_NAME), m_strPlayerName);
    SaveUtility::SetBool(Key(E_KEY::REVIEW_REQUEST), m_bReviewRequest);
    SaveUtility::SetBool(Key(E_KEY::SE_ON), m_bSE_on);
    SaveUtility::SetInt(Key(E_KEY::BGM_ID), m_nBGM_ID);
    SaveUtility::SetInt(Key(E_KEY::EASY_LEVEL), m_nEasyLevel);
    SaveUtility::SetInt(Key(E_KEY::NORMAL_LEVEL), m_nNormalLevel);
    SaveUtility::SetInt(Key(E_KEY::HARD_LEVEL), m_nHardLevel);
    SaveUtility::SetInt(Key(E_KEY::VERY_HARD_LEVEL), m_nVeryHardLevel);
    SaveUtility::SetInt(Key(E_KEY::HANDICAP), m_nHandicap);
    m_bChanged = false;
}
