#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cards/Defines.h"
#include "match/Player.h"
#include "screens/VariableManager.h"

namespace engine {
class World;
}

// Plays whole matches of the match scene "Main" in a world, with reference
// players tapping the screen for the human seats, and counts what happened.
// The world is the caller's: its clock, services and registered scenes
// ("Main" and whatever GC_End loads) are set up before.
class MatchRunner {
public:
    struct Settings {
        VariableManager::E_GAME_MODE mode = VariableManager::E_GAME_MODE::ONE_BATTLE;
        // NUM plays against the random opponent (the tutorial's).
        Defines::Game::E_DIFFICULTY difficulty = Defines::Game::E_DIFFICULTY::EASY;
        int level = 0;
        int handicap = 2;
        int reactionFrames = 24;
        // A match that has not ended after this many frames is given up.
        int maxFrames = 60 * 60 * 30;
    };

    struct SeatStats {
        int plays = 0;        // accepted cards
        int failedPlays = 0;  // refused cards
    };

    struct Outcome {
        bool finished = false;
        Player::E_PLAYER winner = Player::E_PLAYER::NUM;
        float playSeconds = 0.0f;
        std::uint64_t frames = 0;
        int readies = 0;
        // Indexed by seat: DEALER (the lower seat), PLAYER1.
        std::array<SeatStats, 2> seats{};
    };

    MatchRunner(engine::World& world, Settings settings);

    // Loads the match scene and plays it to its end; `seed` seeds the
    // reference players (the game's own draws come from the engine's
    // generator, which the caller seeds).
    Outcome PlayMatch(std::uint64_t seed);

    // Sets the menu's choices for a match: mode, difficulty, level, handicap.
    static void ApplySettings(const Settings& settings);

    // Readies a world for matches with nothing else around them: the fixed
    // 1/60 s clock, the engine's generator seeded, "Main" registered and the
    // scenes its end loads ("Result", "Menu") registered empty where they are
    // missing, the save data and the variable manager set up, and the sound
    // effects on or off. A world that plays sound has its audio device set
    // before.
    static void SetUpWorld(engine::World& world, std::uint64_t seed, bool soundEffects);

private:
    void Observe(Outcome& outcome);

    engine::World& m_world;
    Settings m_settings;
    int m_lastPhase = -1;
    // The play loop of the match being played, once it exists.
    const class GC_Main* m_main = nullptr;
    const class GameInfo* m_info = nullptr;
};
