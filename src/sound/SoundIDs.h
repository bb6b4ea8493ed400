#pragma once

#include <string>

// The identifiers of the game's sounds. An effect ID indexes
// SE2DManager::FILE_NAMES, a music ID BGMManager::FILE_NAMES.
class SoundIDs {
public:
    enum class E_SE2D : int {
        INVALID = -1,
        DECIDE = 0,
        CANCEL,
        SELECT,
        WARNING,
        READY,
        FAIL,
        SUCCESS,
        WIN,
        LOSE,
        CARD_HANDOUT,
        CARD_PUT,
        CARD_PICK,
        NUM
    };

    enum class E_BGM : int {
        INVALID = -1,
        PL04 = 0,
        PL06,
        PL08,
        NUM,
        DEFAULT = INVALID,  // the stored setting before the player picks one: no music
    };

    static constexpr int SE2D_COUNT = static_cast<int>(E_SE2D::NUM);
    static constexpr int BGM_COUNT = static_cast<int>(E_BGM::NUM);

    static bool IsValid(E_SE2D eID) { return static_cast<int>(eID) >= 0 && eID < E_SE2D::NUM; }
    static bool IsValid(E_BGM eID) { return static_cast<int>(eID) >= 0 && eID < E_BGM::NUM; }

    // The member name as log lines write it ("DECIDE", "PL06"), or the number
    // for a value that has no member.
    static std::string Name(E_SE2D eID);
    static std::string Name(E_BGM eID);
};
