#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "screens/ScreenScenes.h"

// A world running the screens on the headless clock, with recording audio
// and an in-memory preference store. Boot() starts from the start-up scene.
class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() : audio(SPEED_ASSET_DIR) {
        world.SetFixedStep(1.0 / 60.0);
        world.SetAudioDevice(&audio);
        world.SetPreferenceStore(&store);
        RegisterAllScenes();
    }

    // Runs the start-up scene's frame; the title is loaded at its end.
    void Boot() {
        world.LoadSceneNow(kStartupSceneName);
        world.Step();
    }

    // From start-up through the title (fade-in waited out) to the menu's first frame.
    void BootToMenu() {
        Boot();
        world.RunFrames(62);
        TapPath("Canvas/TapArea");
        world.Step();
        ASSERT_EQ(world.activeSceneName(), "Menu");
        world.Step();  // the menu's opening
    }

    engine::GameObject* Find(const std::string& path) const {
        auto slash = path.find('/');
        engine::GameObject* root = world.FindRoot(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->Find(path.substr(slash + 1));
    }
    template <typename T>
    T* Find(const std::string& path) const {
        engine::GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::string TextAt(const std::string& path) const {
        auto* t = Find<engine::Text>(path);
        return t ? t->text : "<no text at " + path + ">";
    }

    // A tap at the centre of the object at `path` ("Root/child/child"), as a
    // finger would: it reaches whatever is topmost there.
    void TapPath(const std::string& path, int pointerId = 0) {
        engine::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        world.Tap(o->rect().WorldRect().center(), pointerId);
    }
    void TapAndStep(const std::string& path) {
        TapPath(path);
        world.Step();
    }

    // Steps until the condition holds; false when it never did.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            world.Step();
        }
        return condition();
    }

    // The analytics events logged since the test began, in order.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        for (const auto& line : log.Lines()) {
            if (line.text.rfind("Analytics: ", 0) != 0) continue;
            auto json = nlohmann::json::parse(line.text.substr(11), nullptr, false);
            if (!json.is_discarded()) events.push_back(json);
        }
        return events;
    }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : Events())
            if (e.value("name", "") == name) ++n;
        return n;
    }

    int SoundPlays(const std::string& effect) const { return audio.PlayCount("Sound/SE/2D/" + effect); }

    HeadlessAudioDevice audio;
    engine::MemoryPreferenceStore store;
    engine::LogCapture log;
    engine::World world;
};
