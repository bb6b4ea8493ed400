#pragma once

#include <filesystem>

#include "engine/Engine.h"
#include "platform/headless/HeadlessAudioDevice.h"

// A 60 fps world whose audio is recorded; the generated sounds are its assets.
class SoundTestWorld {
public:
    explicit SoundTestWorld(std::filesystem::path assets = SPEED_ASSET_DIR) : audio(std::move(assets)) {
        world.SetFixedStep(1.0 / 60.0);
        world.SetAudioDevice(&audio);
    }

    HeadlessAudioDevice audio;  // declared first: it must outlive the world's sources
    engine::World world;
};
