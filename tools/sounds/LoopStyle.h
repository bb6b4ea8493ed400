#pragma once

#include <string_view>

namespace sounds {

// Everything that makes one background loop: tempo, key, harmony and the
// three hands' patterns, written compactly so a loop reads like a lead sheet.
//
// - `chords`: "degree:beats" per chord, degrees 1..7 of the major key.
// - `melody`: "degree:eighths" per note, degree 1 = `tonic`; 8 is the octave
//   above, 0 the leading tone below, -1 the sixth below; "r:eighths" rests.
// - `bass`: one token per eighth of a bar, repeated every bar: a chord-tone
//   index (0 root, 1 fifth, 2 octave, 3 tenth, 4 twelfth, 5 double octave) or
//   "-" for nothing.
// - `comping`: one character per eighth of a bar, 'x' strikes the chord in the
//   middle register, '.' does not.
struct LoopStyle {
    std::string_view name;
    double bpm;
    int bars;
    int tonic;    // MIDI pitch of melody degree 1
    int bassLow;  // lowest pitch a bass root may take
    int compLow;  // lowest pitch of the middle-register chords
    std::string_view chords;
    std::string_view melody;
    std::string_view bass;
    std::string_view comping;
    double compBeats;  // how long a comping chord is held
    double melodyVelocity;
    double bassVelocity;
    double compVelocity;
    bool pedal;  // bass notes ring on until the chord changes

    static constexpr int BEATS_PER_BAR = 4;
    static constexpr int EIGHTHS_PER_BAR = 2 * BEATS_PER_BAR;
};

}  // namespace sounds
