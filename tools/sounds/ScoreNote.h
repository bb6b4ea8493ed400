#pragma once

namespace sounds {

// One note of a loop, placed in beats from the start of the loop.
struct ScoreNote {
    double beat = 0.0;
    double beats = 1.0;  // how long the key (or the pedal) holds it
    int midiNote = 60;
    double velocity = 0.5;
};

}  // namespace sounds
