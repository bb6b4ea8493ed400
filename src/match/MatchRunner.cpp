/*
 * Runs matches without a person: it steps the world frame by frame while scripted players tap, and
 * tallies the result. SetUpWorld comes first, then PlayMatch for each match, which applies the
 * settings, loads the scene and loops over tap, step and Observe. Observe reads the live match
 * objects through pointers cached for one match, so PlayMatch clears them before each load.
 */
#include "match/MatchRunner.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "match/GC_Main.h"
#include "match/GameInfo.h"
#include "match/MainScene.h"
#include "match/ReferencePlayer.h"
#include "save/SD_User.h"
#include "save/SaveDataManager.h"
#include "sound/SE2DManager.h"

MatchRunner::MatchRunner(engine::World& world, Settings settings) : m_world(world), m_settings(settings) {}

void MatchRunner::ApplySettings(const Settings& settings) {
    VariableManager& vm = *VariableManager::instance();
    vm.m_eMode = settings.mode;
    vm.m_eDifficulty = settings.mode == VariableManager::E_GAME_MODE::VERSUS
                           ? Defines::Game::E_DIFFICULTY::NUM
                           : settings.difficulty;
    // NUM has no level of its own to store, so the level is set only for a real difficulty.
    if (settings.difficulty != Defines::Game::E_DIFFICULTY::NUM)
        vm.SetDifficultyLevel(settings.difficulty, settings.level);
    SaveDataManager::instance()->USER()->HANDICAP(settings.handicap);
}

void MatchRunner::SetUpWorld(engine::World& world, std::uint64_t seed, bool soundEffects) {
    world.SetFixedStep(1.0 / 60.0);
    engine::Random::Seed(seed);
    RegisterMainScene();
    for (const char* name : {"Result", "Menu"})
        if (!engine::Scenes::Exists(name)) engine::Scenes::Register(name, [](engine::World&) {});
    SaveDataManager::instance()->Setup();
    VariableManager::instance()->Setup();
    SE2DManager::instance()->SoundValid(soundEffects);
}

MatchRunner::Outcome MatchRunner::PlayMatch(std::uint64_t seed) {
    ApplySettings(m_settings);
    Outcome outcome;
    m_lastPhase = -1;
    m_main = nullptr;
    m_info = nullptr;
    // A failed load returns the default outcome: unfinished, zero frames, winner NUM.
    if (!m_world.LoadSceneNow("Main")) return outcome;

    std::vector<ReferencePlayer> players;
    ReferencePlayer::Options lower;
    lower.reactionFrames = m_settings.reactionFrames;
    // Doubling keeps the seats' seeds apart within and between matches: seed 5 gives 11 and 12,
    // seed 6 gives 13 and 14.
    lower.seed = seed * 2 + 1;
    lower.chooseRed = (seed & 1) != 0;
    players.emplace_back(lower);
    if (m_settings.mode == VariableManager::E_GAME_MODE::VERSUS) {
        ReferencePlayer::Options upper = lower;
        upper.upperSeat = true;
        upper.pointerId = 1;
        upper.seed = seed * 2 + 2;
        players.emplace_back(upper);
    }

    for (int frame = 0; frame < m_settings.maxFrames; ++frame) {
        for (ReferencePlayer& player : players)
            player.BeforeFrame(m_world);
        m_world.Step();
        ++outcome.frames;
        // Leaves before Observe, whose cached pointers belong to the scene just left; winner and
        // time stay as last read in "Main".
        if (m_world.activeSceneName() != "Main") {
            outcome.finished = true;
            break;
        }
        Observe(outcome);
    }
    return outcome;
}

void MatchRunner::Observe(Outcome& outcome) {
    // Retried each frame until the match state can be found; until then nothing is counted.
    if (!m_info) {
        m_info = FindGameInfo(m_world);
        if (!m_info) return;
    }
    outcome.winner = m_info->GetWinner();
    outcome.playSeconds = m_info->GetElapsedTime();

    // The play loop stays in the controller list once it is there.
    if (!m_main) m_main = dynamic_cast<const GC_Main*>(m_info->GetGC(m_info->GetGCNumber() - 1));
    const GC_Main* main = m_main;
    if (!main) return;
    const int phase = static_cast<int>(main->PHASE());
    // Counts entries into READY, not frames spent there; the initial -1 lets a READY seen first
    // count too.
    if (phase == static_cast<int>(GC_Main::E_PHASE::READY) && m_lastPhase != phase) ++outcome.readies;
    m_lastPhase = phase;

    // A play shows as a slot in its first frame of flight (count 0).
    const GC_Main::Hand* hands[2] = {&main->m_MyHand, &main->m_OtherHand};
    for (std::size_t seat = 0; seat < 2; ++seat) {
        for (const auto& ci : *hands[seat]) {
            // Later frames of the same flight are skipped, so each play counts once; this needs an
            // Observe after every step.
            if (ci.nStateCount != 0) continue;
            if (ci.eState == GC_Main::CardInfo::E_STATE::USING) ++outcome.seats[seat].plays;
            if (ci.eState == GC_Main::CardInfo::E_STATE::GOING) ++outcome.seats[seat].failedPlays;
        }
    }
}
