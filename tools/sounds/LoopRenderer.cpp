/*
 * Renders notes into a circular stereo buffer whose length comes from the tempo and bar count.
 * Each distinct combination of pitch, hold and velocity is rendered once, kept in a map and mixed
 * in wherever it recurs. The reverb runs last, over the finished mix.
 */
#include "LoopRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "PianoVoice.h"
#include "Reverb.h"

namespace sounds {
namespace {

constexpr double ROOM_FEEDBACK = 0.8;
constexpr double ROOM_DAMPING = 0.3;
constexpr double ROOM_WET = 0.3;
// Low notes a little to the left, high notes a little to the right, as heard
// from the piano stool.
constexpr double PAN_WIDTH = 0.5;
// Velocities are rounded to this many steps so repeated notes share one rendering.
constexpr double VELOCITY_STEPS = 32.0;

}  // namespace

AudioBuffer RenderLoop(const LoopStyle& style, const std::vector<ScoreNote>& notes, int sampleRate) {
    const double framesPerBeat = 60.0 / style.bpm * sampleRate;
    const auto frames =
        static_cast<std::size_t>(std::llround(style.bars * LoopStyle::BEATS_PER_BAR * framesPerBeat));
    AudioBuffer loop(sampleRate, 2, frames);
    // Leaves before the wrap-around below, which would otherwise divide by zero.
    if (frames == 0) return loop;

    const PianoVoice voice(sampleRate);
    std::map<std::tuple<int, std::size_t, int>, std::vector<float>> rendered;
    for (const ScoreNote& note : notes) {
        const auto hold = static_cast<std::size_t>(std::max(0.0, note.beats * framesPerBeat));
        const int velocityStep =
            static_cast<int>(std::lround(std::clamp(note.velocity, 0.0, 1.0) * VELOCITY_STEPS));
        const auto key = std::make_tuple(note.midiNote, hold, velocityStep);
        auto found = rendered.find(key);
        if (found == rendered.end()) {
            // Renders from the rounded velocity, not the note's own, so the result does not depend
            // on which note came first.
            found =
                rendered.emplace(key, voice.Render(note.midiNote, velocityStep / VELOCITY_STEPS, hold)).first;
        }
        const std::vector<float>& sound = found->second;

        // Note 64 is centred, and the limit is reached 18 semitones away, at 46 and 82.
        const double pan = std::clamp((note.midiNote - 64) / 36.0, -PAN_WIDTH, PAN_WIDTH);
        const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
        // Cosine and sine keep the summed power constant across positions; a centred note gets
        // 0.707 on each side.
        const auto left = static_cast<float>(std::cos(angle));
        const auto right = static_cast<float>(std::sin(angle));
        const long long start = std::llround(note.beat * framesPerBeat);
        const auto length = static_cast<long long>(frames);
        // The remainder of a negative start is negative, so the length is added and the remainder
        // taken again: -100 in a loop of 88200 frames becomes 88100.
        auto frame = static_cast<std::size_t>(((start % length) + length) % length);
        for (float s : sound) {
            loop.At(frame, 0) += left * s;
            loop.At(frame, 1) += right * s;
            if (++frame == frames) frame = 0;
        }
    }

    Reverb room(sampleRate, ROOM_FEEDBACK, ROOM_DAMPING);
    room.ApplyToLoop(loop, ROOM_WET);
    return loop;
}

}  // namespace sounds
