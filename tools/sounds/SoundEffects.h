#pragma once

#include <array>
#include <string_view>

#include "AudioBuffer.h"

namespace sounds {

struct SoundEffect {
    std::string_view fileName;
    AudioBuffer audio;  // mono, mastered
};

constexpr int EFFECT_SAMPLE_RATE = 44100;
constexpr int EFFECT_COUNT = 12;
constexpr double EFFECT_PEAK_DB = -3.0;

// The game's twelve effects in sound-ID order, from the confirm chime (ID 0)
// to the card pick-up (ID 11).
std::array<SoundEffect, EFFECT_COUNT> RenderSoundEffects();

}  // namespace sounds
