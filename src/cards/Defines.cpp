/*
 * Supplies the application's identity, the store link and the difficulty names. The identity comes
 * from the running world's platform and is kept in function-local statics, so the first call
 * settles it for the rest of the run.
 */
#include "cards/Defines.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "foundation/EnumName.h"

namespace {

// The current world's platform, or the plain one when no world runs yet.
const engine::Platform& CurrentPlatform() {
    static const engine::Platform fallback;
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->platform() : fallback;
}

}  // namespace

const std::string& Defines::General::APPLICATION_ID() {
    // Runs once: a first call made before a world exists keeps the fallback platform's ID, even
    // after a world starts.
    static const std::string id = CurrentPlatform().applicationId();
    return id;
}

const std::string& Defines::General::APPLICATION_NAME() {
    static const std::string name = CurrentPlatform().productName();
    return name;
}

std::string Defines::General::GetStoreRedirectURL() {
    return "https://speedcards.jp/store/speed";
}

std::string Defines::Game::GetDifficultyName(E_DIFFICULTY eDiff) {
    switch (eDiff) {
        case E_DIFFICULTY::EASY:
            return "初級";
        case E_DIFFICULTY::NORMAL:
            return "中級";
        case E_DIFFICULTY::HARD:
            return "上級";
        case E_DIFFICULTY::VERY_HARD:
            return "特級";
        // NUM lands here too, as do numbers cast from outside the enum.
        default:
            engine::Log::Error(NameOf(eDiff) + "は範囲外");
            return {};
    }
}

std::string Defines::Game::NameOf(E_DIFFICULTY eDiff) {
    return EnumName(static_cast<int>(eDiff), {"EASY", "NORMAL", "HARD", "VERY_HARD", "NUM"});
}
