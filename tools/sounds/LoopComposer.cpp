/*
 * Parses the compact text of a style and lays out its notes, in beats. Chords are read first, then
 * the melody is added, and last the bass and comping are generated bar by bar against those
 * chords. The order matters: comping looks up the melody notes already in the list, and every
 * added note advances a serial number that drives its small variations. Any malformed input ends
 * the work with an error and an empty note list.
 */
#include "LoopComposer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string_view>

namespace sounds {
namespace {

constexpr int MAJOR_SCALE[7] = {0, 2, 4, 5, 7, 9, 11};
// Players never land exactly on the grid; a few milliseconds of deterministic
// spread keep the loop from sounding mechanical.
constexpr double TIMING_SPREAD_SECONDS = 0.006;
constexpr double VELOCITY_SPREAD = 0.05;
constexpr double DOWNBEAT_ACCENT = 0.05;

// Rounds towards minus infinity, where plain division rounds towards zero: -1 over 7 gives -1
// here, not 0. With `Mod` this lets degrees below the tonic land in the octave beneath.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int Mod(int a, int b) {
    return ((a % b) + b) % b;
}

// Semitones of a scale degree above the tonic; degree 1 is the tonic itself.
int DegreeOffset(int degree) {
    const int index = degree - 1;
    return 12 * FloorDiv(index, 7) + MAJOR_SCALE[Mod(index, 7)];
}

// Moves a pitch by whole octaves into `low` to `low + 11`. With `low` 36 and pitch 67 the
// difference 31 leaves 7, so the result is 43.
int PlaceAbove(int low, int pitch) {
    return low + Mod(pitch - low, 12);
}

// A small integer hash, so the spread is the same on every build.
double Spread(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<double>(n % 2001u) / 1000.0 - 1.0;  // -1..1
}

struct Token {
    bool rest = false;
    int value = 0;
    int length = 0;
};

// The number must take up the whole text, so "3x" is refused although it starts with a digit.
bool ParseInt(std::string_view text, int& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Reads "value:length" tokens; "|" marks a bar line and must fall on one.
bool ParseLine(std::string_view text, int unitsPerBar, std::vector<Token>& out, std::string& error) {
    std::istringstream words{std::string(text)};
    std::string word;
    int position = 0;
    while (words >> word) {
        if (word == "|") {
            if (position % unitsPerBar != 0) {
                error = "bar line at " + std::to_string(position) + " is not on a bar boundary";
                return false;
            }
            continue;
        }
        const auto colon = word.find(':');
        Token token;
        const std::string_view head = std::string_view(word).substr(0, colon);
        token.rest = head == "r";
        // The checks run left to right: the part after the colon is read only once a colon is
        // known to exist. Rests skip the value but still need a positive length.
        if (colon == std::string::npos || (!token.rest && !ParseInt(head, token.value)) ||
            !ParseInt(std::string_view(word).substr(colon + 1), token.length) || token.length <= 0) {
            error = "cannot read \"" + word + "\"";
            return false;
        }
        position += token.length;
        out.push_back(token);
    }
    return true;
}

struct Chord {
    double start = 0.0;  // beats
    double end = 0.0;
    int degree = 1;
};

// A chord covers its start but not its end, so a beat on the boundary belongs to the next chord.
// The list must not be empty; `ComposeLoop` makes sure of that by checking the total length before
// its bar loop.
const Chord& ChordAt(const std::vector<Chord>& chords, double beat) {
    for (const Chord& chord : chords) {
        if (beat < chord.end) return chord;
    }
    return chords.back();
}

}  // namespace

ComposedLoop ComposeLoop(const LoopStyle& style) {
    ComposedLoop loop;
    const int totalBeats = style.bars * LoopStyle::BEATS_PER_BAR;
    // Converts the spread from seconds to beats; at 120 bpm 0.006 s is 0.012 beats.
    const double spreadBeats = TIMING_SPREAD_SECONDS * style.bpm / 60.0;
    const auto fail = [&](const std::string& what) {
        loop.notes.clear();
        loop.error = std::string(style.name) + ": " + what;
        return loop;
    };

    std::vector<Token> chordTokens, melodyTokens;
    std::string error;
    if (!ParseLine(style.chords, LoopStyle::BEATS_PER_BAR, chordTokens, error))
        return fail("chords: " + error);
    if (!ParseLine(style.melody, LoopStyle::EIGHTHS_PER_BAR, melodyTokens, error))
        return fail("melody: " + error);

    std::vector<Chord> chords;
    int beat = 0;
    for (const Token& t : chordTokens) {
        if (t.rest || t.value < 1 || t.value > 7) return fail("chords: degrees are 1..7");
        chords.push_back({static_cast<double>(beat), static_cast<double>(beat + t.length), t.value});
        beat += t.length;
    }
    if (beat != totalBeats)
        return fail("chords fill " + std::to_string(beat) + " of " + std::to_string(totalBeats) + " beats");

    std::uint32_t serial = 0;
    // Each note takes two hash inputs, an even one for velocity and an odd one for timing, so the
    // two vary separately. Adding or reordering calls changes the spread of the notes after them.
    // Velocity is not clamped here; `RenderLoop` does that.
    const auto add = [&](double at, double beats, int pitch, double velocity, bool spreadTime) {
        ++serial;
        const double shift = spreadTime ? spreadBeats * Spread(serial * 2u + 1u) : 0.0;
        loop.notes.push_back({at + shift, beats, pitch, velocity + VELOCITY_SPREAD * Spread(serial * 2u)});
    };

    int eighth = 0;
    const std::size_t melodyBegin = loop.notes.size();
    for (const Token& t : melodyTokens) {
        if (!t.rest) {
            // Positions and lengths are in eighths, hence the halving. The note sounds for 95 % of
            // its written length, so a quarter lasts 0.95 beats. The spread can put a note at beat
            // 0 slightly before it, and `RenderLoop` wraps such a start round to the end.
            add(eighth / 2.0, 0.95 * t.length / 2.0, style.tonic + DegreeOffset(t.value),
                style.melodyVelocity, true);
        }
        eighth += t.length;
    }
    if (eighth != 2 * totalBeats)
        return fail("melody fills " + std::to_string(eighth) + " of " + std::to_string(2 * totalBeats) +
                    " eighths");
    const std::size_t melodyEnd = loop.notes.size();
    // A hand never strikes a key the other hand is holding.
    const auto melodyHolds = [&](int pitch, double at) {
        for (std::size_t i = melodyBegin; i < melodyEnd; ++i) {
            const ScoreNote& n = loop.notes[i];
            if (n.midiNote == pitch && at > n.beat - 0.25 && at < n.beat + n.beats) return true;
        }
        return false;
    };

    // The bass pattern: one entry per eighth, a chord-tone index or nothing.
    std::vector<int> pattern;
    {
        std::istringstream words{std::string(style.bass)};
        std::string word;
        while (words >> word) {
            int index = -1;
            // The limit of 5 matches the six entries of `voicing` below, and -1 stays as the mark
            // for silence.
            if (word != "-" && (!ParseInt(word, index) || index < 0 || index > 5))
                return fail("bass: cannot read \"" + word + "\"");
            pattern.push_back(index);
        }
    }
    if (pattern.size() != LoopStyle::EIGHTHS_PER_BAR) return fail("bass needs one entry per eighth of a bar");
    if (style.comping.size() != LoopStyle::EIGHTHS_PER_BAR)
        return fail("comping needs one entry per eighth of a bar");

    for (int bar = 0; bar < style.bars; ++bar) {
        for (int e = 0; e < LoopStyle::EIGHTHS_PER_BAR; ++e) {
            const double at = bar * LoopStyle::BEATS_PER_BAR + e / 2.0;
            const Chord& chord = ChordAt(chords, at);
            const int root = style.tonic + DegreeOffset(chord.degree);
            // Stacking scale degrees gives each chord its own quality: on degree 1 the third is 4
            // semitones, on degree 2 it is 5 - 2 = 3, and on degree 7 the fifth is 6 instead of 7.
            const int third = DegreeOffset(chord.degree + 2) - DegreeOffset(chord.degree);
            const int fifth = DegreeOffset(chord.degree + 4) - DegreeOffset(chord.degree);

            if (pattern[e] >= 0) {
                const int bassRoot = PlaceAbove(style.bassLow, root);
                const int voicing[6] = {0, fifth, 12, 12 + third, 12 + fifth, 24};
                double until = chord.end;
                if (!style.pedal) {
                    // Without pedal a bass note lasts until the next bass entry, the end of the
                    // bar or the end of the chord, whichever comes first. With entries at eighths
                    // 0 and 3 the first has 1.5 beats and is held for 1.425.
                    int next = e + 1;
                    while (next < LoopStyle::EIGHTHS_PER_BAR && pattern[next] < 0)
                        ++next;
                    until = std::min(until, bar * LoopStyle::BEATS_PER_BAR + next / 2.0);
                }
                const double accent = e == 0 ? DOWNBEAT_ACCENT : 0.0;
                const double hold = style.pedal ? until - at : 0.95 * (until - at);
                add(at, hold, bassRoot + voicing[pattern[e]], style.bassVelocity + accent, false);
            }
            if (style.comping[e] == 'x') {
                for (int interval : {0, third, fifth}) {
                    // Each tone is folded into the octave separately, which yields inversions:
                    // with `compLow` 60 and root 67, a major chord becomes 67, 71 and 62.
                    const int pitch = PlaceAbove(style.compLow, root + interval);
                    if (!melodyHolds(pitch, at)) add(at, style.compBeats, pitch, style.compVelocity, false);
                }
            }
        }
    }
    return loop;
}

}  // namespace sounds
