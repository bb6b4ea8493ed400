#pragma once

#include <string>

// Constants shared across the game.
class Defines {
public:
    class General {
    public:
        // The application's identifier and product name as the platform
        // reports them, read once on first use.
        static const std::string& APPLICATION_ID();
        static const std::string& APPLICATION_NAME();
        // A page of ours that forwards to the game's page in the app store.
        static std::string GetStoreRedirectURL();
    };

    class Game {
    public:
        enum class E_DIFFICULTY : int { EASY, NORMAL, HARD, VERY_HARD, NUM };

        static constexpr int MAX_DIFFICULTY_LEVEL = 4;  // levels run 0..4
        static constexpr int MAX_NAME_LENGTH = 8;       // characters of a player name
        static constexpr int MAX_COUNT = 99999999;      // ceiling of every stored count
        static constexpr float MAX_TIME = 999999.0f;    // ceiling of stored times; "no win yet"

        // "初級", "中級", "上級", "特級"; anything else logs "<value>は範囲外" and gives "".
        static std::string GetDifficultyName(E_DIFFICULTY eDiff);
        static std::string NameOf(E_DIFFICULTY eDiff);
    };

    class FileName {
    public:
        static constexpr const char* GAME_END_SS = "game_end.png";
    };

    class SaveData {
    public:
        // Between a record's class name and a key name in the preference store.
        static constexpr const char* KEY_DELIMITER = "::";
    };
};
