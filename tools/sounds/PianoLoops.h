#pragma once

#include <array>

#include "LoopStyle.h"

namespace sounds {

constexpr int LOOP_COUNT = 3;

// The three background loops in track-ID order: gentle, medium, lively.
const std::array<LoopStyle, LOOP_COUNT>& PianoLoops();

}  // namespace sounds
