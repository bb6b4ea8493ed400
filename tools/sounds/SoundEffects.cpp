#include "SoundEffects.h"

#include <cmath>

#include "EffectSynth.h"
#include "Mastering.h"

namespace sounds {
namespace {

using Kind = Biquad::Kind;

double Hz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

// A glassy chime: octave and double-octave partials that fade faster than the fundamental.
void Chime(EffectSynth& s, double start, double midiNote, double amplitude, double decay, double length) {
    const double f = Hz(midiNote);
    s.AddTone(start, f, f, {0.003, decay, 0.05, length}, amplitude,
              {{1.0, 1.0, 1.0}, {2.0, 0.3, 2.5}, {4.0, 0.08, 4.0}});
}

// A soft triangle-like blip (odd partials at 1/k^2), gliding slightly.
void Blip(EffectSynth& s, double start, double midiNote, double glide, double amplitude,
          const Envelope& env) {
    const double f = Hz(midiNote);
    s.AddTone(start, f, f * glide, env, amplitude,
              {{1.0, 1.0, 1.0}, {3.0, -1.0 / 9.0, 1.5}, {5.0, 1.0 / 25.0, 2.0}});
}

void Decide(EffectSynth& s) {
    Chime(s, 0.0, 81, 0.6, 0.12, 0.3);    // A5
    Chime(s, 0.07, 88, 0.8, 0.14, 0.36);  // E6
}

void Cancel(EffectSynth& s) {
    const Envelope env{0.004, 0.06, 0.04, 0.12};
    Blip(s, 0.0, 76, 0.97, 0.8, env);    // E5
    Blip(s, 0.075, 69, 0.96, 0.7, env);  // A4
}

void Select(EffectSynth& s) {
    s.AddTone(0.0, 1760.0, 1600.0, {0.001, 0.015, 0.02, 0.06}, 0.8, {{1.0, 1.0, 1.0}, {2.0, 0.2, 2.0}});
    s.AddNoise(0.0, {0.0005, 0.003, 0.006, 0.015}, 0.3, Kind::BAND_PASS, 4000.0, 4000.0, 1.5, 11);
}

void Warning(EffectSynth& s) {
    const double f = Hz(83);  // B5
    const Envelope beep{0.008, 0.5, 0.03, 0.12};
    for (double start : {0.0, 0.16}) {
        s.AddTone(start, f, f, beep, 0.8, {{1.0, 1.0, 1.0}, {2.0, 0.15, 1.5}, {3.0, 0.05, 2.0}});
        // A fourth below fills the beep out without making it sharper.
        s.AddTone(start, f * 0.75, f * 0.75, beep, 0.35, {{1.0, 1.0, 1.0}});
    }
}

void Ready(EffectSynth& s) {
    const double notes[] = {72, 76, 79};  // C5 E5 G5, then C6 rings on
    for (int i = 0; i < 3; ++i) {
        s.AddTone(i * 0.075, Hz(notes[i]), Hz(notes[i]), {0.003, 0.25, 0.05, 0.35}, 0.55,
                  {{1.0, 1.0, 1.0}, {2.0, 0.35, 2.0}, {3.0, 0.12, 3.0}, {4.0, 0.05, 4.0}});
    }
    const double top = Hz(84);
    s.AddTone(0.225, top, top, {0.003, 0.35, 0.08, 0.38}, 0.75,
              {{1.0, 1.0, 1.0}, {2.0, 0.35, 2.0}, {3.0, 0.12, 3.0}, {4.0, 0.05, 4.0}});
    s.AddBell(0.225, Hz(96), {0.002, 0.2, 0.05, 0.37}, 0.12, 3.5, 1.2);  // sparkle two octaves up
}

void Fail(EffectSynth& s) {
    // Two detuned, saw-like tones whose upper partials die first: a dull, beating
    // buzz, pitched high enough to be heard on small speakers.
    const Envelope buzz{0.005, 0.16, 0.07, 0.28};
    for (double f : {131.0, 138.0}) {
        s.AddTone(
            0.0, f, f * 0.8, buzz, 0.4,
            {{1, 1.0, 1.0}, {2, 0.5, 1.4}, {3, 0.33, 1.8}, {4, 0.25, 2.2}, {5, 0.2, 2.6}, {6, 0.16, 3.0}});
    }
    s.AddTone(0.0, 110.0, 70.0, {0.002, 0.05, 0.04, 0.15}, 0.6, {{1.0, 1.0, 1.0}});  // thud
}

void Success(EffectSynth& s) {
    s.AddNoise(0.0, {0.0005, 0.004, 0.008, 0.02}, 0.9, Kind::BAND_PASS, 3000.0, 2500.0, 0.9, 23);  // click
    s.AddTone(0.0, 220.0, 180.0, {0.001, 0.015, 0.02, 0.04}, 0.35, {{1.0, 1.0, 1.0}});  // the table
    const double f = Hz(96);                                                            // C7
    s.AddTone(0.012, f, f, {0.002, 0.08, 0.06, 0.25}, 0.32, {{1.0, 1.0, 1.0}, {2.76, 0.2, 3.0}});
}

void Win(EffectSynth& s) {
    const int run[] = {67, 72, 76, 79};  // G4 C5 E5 G5
    for (int i = 0; i < 4; ++i)
        s.AddPiano(i * 0.1, run[i], 0.75, 0.1, 0.55);
    s.AddPiano(0.45, 76, 0.7, 0.08, 0.5);
    s.AddPiano(0.55, 79, 0.75, 0.08, 0.55);
    s.AddPiano(0.65, 84, 0.9, 0.5, 0.7);  // C6 over a C major chord
    for (int note : {48, 60, 64, 67})
        s.AddPiano(0.65, note, 0.6, 0.5, 0.35);
    s.AddBell(0.65, Hz(96), {0.002, 0.3, 0.1, 0.6}, 0.12, 3.5, 1.0);
}

void Lose(EffectSynth& s) {
    const int fall[] = {79, 75, 74};  // G5 Eb5 D5, down to C5 over C minor
    for (int i = 0; i < 3; ++i)
        s.AddPiano(i * 0.2, fall[i], 0.55, 0.18, 0.55);
    s.AddPiano(0.65, 72, 0.6, 0.55, 0.6);
    for (int note : {48, 55, 60, 63})
        s.AddPiano(0.65, note, 0.45, 0.55, 0.35);
}

void CardHandout(EffectSynth& s) {
    s.AddNoise(0.0, {0.002, 0.018, 0.015, 0.06}, 1.0, Kind::BAND_PASS, 2500.0, 1800.0, 0.8, 31);
    s.AddNoise(0.0, {0.002, 0.01, 0.01, 0.03}, 0.3, Kind::LOW_PASS, 400.0, 400.0, 0.7, 37);
}

void CardPut(EffectSynth& s) {
    // Rising band of noise: a card sliding across the cloth.
    s.AddNoise(0.0, {0.035, 0.05, 0.04, 0.1}, 1.0, Kind::BAND_PASS, 1200.0, 4000.0, 0.7, 41);
}

void CardPick(EffectSynth& s) {
    s.AddNoise(0.0, {0.0005, 0.004, 0.01, 0.025}, 1.0, Kind::HIGH_PASS, 3000.0, 3000.0, 0.7, 43);
    s.AddNoise(0.0, {0.001, 0.01, 0.01, 0.04}, 0.4, Kind::BAND_PASS, 1200.0, 1200.0, 1.0, 47);
    s.AddTone(0.0, 1800.0, 1500.0, {0.0008, 0.008, 0.015, 0.04}, 0.3, {{1.0, 1.0, 1.0}});
}

struct Recipe {
    std::string_view fileName;
    double seconds;
    double fadeOut;
    void (*build)(EffectSynth&);
};

// In sound-ID order; the index is the ID.
constexpr Recipe RECIPES[EFFECT_COUNT] = {
    {"decide.ogg", 0.45, 0.01, Decide},      {"cancel.ogg", 0.22, 0.01, Cancel},
    {"select.ogg", 0.07, 0.005, Select},     {"warning.ogg", 0.3, 0.01, Warning},
    {"ready.ogg", 0.62, 0.02, Ready},        {"fail.ogg", 0.3, 0.01, Fail},
    {"success.ogg", 0.28, 0.01, Success},    {"win.ogg", 1.6, 0.25, Win},
    {"lose.ogg", 1.6, 0.25, Lose},           {"card_handout.ogg", 0.065, 0.005, CardHandout},
    {"card_put.ogg", 0.105, 0.005, CardPut}, {"card_pick.ogg", 0.05, 0.005, CardPick},
};

}  // namespace

std::array<SoundEffect, EFFECT_COUNT> RenderSoundEffects() {
    std::array<SoundEffect, EFFECT_COUNT> effects;
    for (int id = 0; id < EFFECT_COUNT; ++id) {
        const Recipe& recipe = RECIPES[id];
        EffectSynth synth(EFFECT_SAMPLE_RATE, recipe.seconds);
        recipe.build(synth);
        AudioBuffer audio = std::move(synth.Buffer());
        FadeEnds(audio, 0.0003, recipe.fadeOut);
        NormalisePeak(audio, EFFECT_PEAK_DB);
        effects[id] = {recipe.fileName, std::move(audio)};
    }
    return effects;
}

}  // namespace sounds
