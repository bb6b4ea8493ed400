#pragma once

#include <vector>

#include "AudioBuffer.h"
#include "LoopStyle.h"
#include "ScoreNote.h"

namespace sounds {

// Plays a loop's notes on the piano voice into a stereo buffer exactly
// `style.bars` bars long. Sound that would ring past the end is mixed into
// the beginning, as it would be heard when the loop repeats, so the last
// frame flows into the first. Not normalised.
AudioBuffer RenderLoop(const LoopStyle& style, const std::vector<ScoreNote>& notes, int sampleRate);

}  // namespace sounds
