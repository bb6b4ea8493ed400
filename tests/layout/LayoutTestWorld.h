#pragma once

#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "cards/Defines.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "screens/ScreenScenes.h"
#include "screens/VariableManager.h"

// A screen the game meets: its size in pixels and its safe-area insets.
struct ScreenShape {
    const char* name;
    int width;
    int height;
    float insetLeft = 0.0f;
    float insetTop = 0.0f;
    float insetRight = 0.0f;
    float insetBottom = 0.0f;

    engine::Rect SafeArea() const {
        return {insetLeft, insetBottom, static_cast<float>(width) - insetLeft - insetRight,
                static_cast<float>(height) - insetTop - insetBottom};
    }
};

// Phones from 9:16 to a notched 9:19.5, a landscape phone, a tablet, a small
// phone and a laptop's window.
inline const std::vector<ScreenShape> kScreenShapes = {
    {"540x960", 540, 960},     {"1170x2532 notched", 1170, 2532, 0, 141, 0, 102},
    {"2340x1080", 2340, 1080}, {"1536x2048", 1536, 2048},
    {"360x640", 360, 640},     {"1366x768", 1366, 768},
};

// A world running the game's scenes on the headless clock at one screen shape,
// with the process-wide services brought up by the start-up scene.
class LayoutTestWorld {
public:
    explicit LayoutTestWorld(const ScreenShape& shape) : audio(SPEED_ASSET_DIR) {
        world.SetFixedStep(1.0 / 60.0);
        world.SetAudioDevice(&audio);
        world.SetPreferenceStore(&store);
        RegisterAllScenes();
        SetShape(shape);
        world.LoadSceneNow(kStartupSceneName);
        world.Step();
    }

    void SetShape(const ScreenShape& shape) {
        world.SetScreen(shape.width, shape.height);
        world.SetSafeArea(shape.SafeArea());
    }

    // The screen `scene` as a player meets it: the result screen after a won
    // one-player match, so that every part of it shows.
    void OpenScreen(const std::string& scene) {
        if (scene == "Result") {
            VariableManager& vm = *VariableManager::instance();
            vm.m_eMode = VariableManager::E_GAME_MODE::ONE_BATTLE;
            vm.m_eDifficulty = Defines::Game::E_DIFFICULTY::NORMAL;
            ResultData& r = vm.resultData;
            r.Clear();
            r.m_eWinner = r.m_eMyPlayer = Player::E_PLAYER::DEALER;
            r.m_fElapsedTime = 83.456f;
            r.m_nCardMargin = 5;
        }
        world.LoadSceneNow(scene);
    }

    // A one-player match against the computer, or the tutorial.
    void OpenMatch(VariableManager::E_GAME_MODE mode = VariableManager::E_GAME_MODE::ONE_BATTLE) {
        VariableManager& vm = *VariableManager::instance();
        vm.m_eMode = mode;
        vm.m_eDifficulty = Defines::Game::E_DIFFICULTY::NORMAL;
        world.LoadSceneNow("Main");
    }

    // Declared before the world, which still plays through them as it closes.
    HeadlessAudioDevice audio;
    engine::MemoryPreferenceStore store;
    engine::World world;
};
