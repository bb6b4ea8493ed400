/*
 * Holds the background loops as plain data: tempo, key, chords, melody and accompaniment patterns
 * in short strings, with a velocity for each part. WriteLoops in main.cpp passes each entry to
 * ComposeLoop, then hands the same entry and the resulting notes to RenderLoop. Lengths use two
 * scales: chords add up to 4 per bar and melody notes to 8, so the 12-bar loop has chords
 * totalling 48 and a melody totalling 96.
 */
#include "PianoLoops.h"

namespace sounds {

const std::array<LoopStyle, LOOP_COUNT>& PianoLoops() {
    // Built once, on the first call. The designated initialisers must keep the order in which
    // LoopStyle declares its fields. An entry beyond LOOP_COUNT fails to compile, but a missing
    // one leaves a default LoopStyle at the end.
    static const std::array<LoopStyle, LOOP_COUNT> loops = {{
        // D major, 80 bpm: slow pedalled arpeggios under a singing line.
        {.name = "Piano Loop 04",
         .bpm = 80.0,
         .bars = 8,
         .tonic = 74,
         .bassLow = 40,
         .compLow = 57,
         .chords = "1:4 5:4 6:4 4:4 1:4 5:4 6:4 4:4",
         .melody = "3:4 2:2 1:2 | 2:6 -2:2 | 1:2 2:2 3:4 | 4:2 3:2 1:4 |"
                   " 5:4 6:2 5:2 | 5:2 4:2 2:4 | 3:2 2:2 1:2 -1:2 | 1:6 2:2 |",
         .bass = "0 1 2 3 4 3 2 1",
         .comping = "........",
         .compBeats = 0.0,
         .melodyVelocity = 0.6,
         .bassVelocity = 0.28,
         .compVelocity = 0.0,
         .pedal = true},
        // G major, 100 bpm: bass on one and three, soft chords on two and four.
        {.name = "Piano Loop 06",
         .bpm = 100.0,
         .bars = 8,
         .tonic = 67,
         .bassLow = 40,
         .compLow = 55,
         .chords = "1:4 6:4 4:4 5:4 1:4 6:4 4:4 5:4",
         .melody = "5:2 5:1 6:1 5:2 3:2 | 3:3 2:1 1:2 3:2 | 6:2 5:1 6:1 8:2 6:2 | 5:2 4:2 2:4 |"
                   " 3:1 5:1 8:2 5:2 3:2 | 3:1 2:1 3:2 5:2 3:2 | 4:2 6:2 8:2 6:1 5:1 | 2:4 r:2 7:2 |",
         .bass = "0 - - - 1 - - -",
         .comping = "..x...x.",
         .compBeats = 0.8,
         .melodyVelocity = 0.6,
         .bassVelocity = 0.4,
         .compVelocity = 0.24,
         .pedal = false},
        // C major, 120 bpm: driving eighths, off-beat chords, a higher last phrase.
        {.name = "Piano Loop 08",
         .bpm = 120.0,
         .bars = 12,
         .tonic = 72,
         .bassLow = 41,
         .compLow = 58,
         .chords = "6:4 4:4 1:4 5:4 6:4 4:4 1:4 5:4 6:4 4:4 1:4 5:4",
         .melody = "3:3 3:3 2:1 1:1 | 1:3 -1:3 1:2 | 5:3 3:3 1:2 | 2:3 0:3 -2:2 |"
                   " 3:1 5:1 6:2 5:1 3:1 1:2 | 4:1 6:1 8:2 6:2 4:2 | 5:3 3:1 5:2 8:2 | 7:4 5:2 2:2 |"
                   " 8:2 8:1 7:1 6:4 | 6:2 5:1 4:1 6:4 | 5:2 3:2 5:2 8:2 | 7:2 9:2 7:2 5:2 |",
         .bass = "0 1 2 1 0 1 2 1",
         .comping = "...x...x",
         .compBeats = 0.4,
         .melodyVelocity = 0.66,
         .bassVelocity = 0.32,
         .compVelocity = 0.22,
         .pedal = false},
    }};
    // The table is static, so the reference stays valid after the call.
    return loops;
}

}  // namespace sounds
