#pragma once

#include <string>
#include <vector>

#include "LoopStyle.h"
#include "ScoreNote.h"

namespace sounds {

struct ComposedLoop {
    std::vector<ScoreNote> notes;
    std::string error;  // empty when the style was well formed
};

// Turns a style into notes: the melody as written, the bass pattern and the
// comping chords laid over each bar's chord. A style whose melody or chords
// do not fill exactly its bars is refused, because such a loop would not
// repeat in time.
ComposedLoop ComposeLoop(const LoopStyle& style);

}  // namespace sounds
