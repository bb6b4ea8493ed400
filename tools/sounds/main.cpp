// Writes the game's sound effects and background loops as Ogg Vorbis files:
//   <asset dir>/Sound/SE/2D/<effect>.ogg   44.1 kHz mono
//   <asset dir>/Sound/BGM/<loop>.ogg       22.05 kHz stereo
// Usage: sounds <asset dir> [--verbose]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "LoopComposer.h"
#include "LoopRenderer.h"
#include "Mastering.h"
#include "OggWriter.h"
#include "PianoLoops.h"
#include "SoundEffects.h"

namespace {

using namespace sounds;
using Clock = std::chrono::steady_clock;

// A piano loop has little above 10 kHz, so 22.05 kHz loses nothing audible
// and leaves room for stereo: 88 kB per second, under 3 MB for 30 seconds.
constexpr int MUSIC_SAMPLE_RATE = 22050;
// RenderSoundEffects already brings the effects to their own peak, so only the loops are
// normalised in this file.
constexpr double MUSIC_PEAK_DB = -3.0;
// Vorbis qualities: the loops at about 35 kbit/s, the effects a little finer
// (short attacks smear first at low rates).
constexpr float MUSIC_QUALITY = 0.2f;
constexpr float EFFECT_QUALITY = 0.6f;

// Running totals for one output folder, printed as its summary line.
struct FolderTally {
    int files = 0;
    std::uintmax_t bytes = 0;
};

void PrintLevels(std::string_view name, const Pcm16& pcm) {
    const Levels levels = Measure(pcm);
    // Samples are interleaved, so the count is divided by the channels first: 19845 mono samples
    // at 44100 Hz last 0.45 s.
    const double seconds = static_cast<double>(pcm.samples.size()) / pcm.channels / pcm.sampleRate;
    // The precision limits the print to the view's length, since a string_view need not end in a
    // null character.
    std::printf("  %-22.*s %6.3f s  peak %6.2f dBFS  rms %6.2f dBFS\n", static_cast<int>(name.size()),
                name.data(), seconds, levels.peakDb, levels.rmsDb);
}

// Encodes one file and counts it in the tally only on success. On failure it reports the path and
// returns false, which makes the callers stop.
bool Write(const std::filesystem::path& path, const Pcm16& pcm, float quality, FolderTally& tally) {
    const auto bytes = WriteOgg(path, pcm, quality);
    if (!bytes) {
        std::fprintf(stderr, "sounds: cannot write %s\n", path.string().c_str());
        return false;
    }
    // An uncompressed copy from an older build would be found first by some
    // players and would count against the asset budget.
    std::error_code error;
    // Works on a copy of the path, because replace_extension changes its object in place. The
    // result is ignored: usually there is no such file, and failing to delete one does not fail
    // the build.
    std::filesystem::remove(std::filesystem::path(path).replace_extension(".wav"), error);
    ++tally.files;
    tally.bytes += *bytes;
    return true;
}

bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // Creates missing parents too; a folder that already exists is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "sounds: cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Every effect is rendered before the first is written, as the loop runs over the finished array.
// A failed write ends the run but leaves the files written before it in place.
bool WriteEffects(const std::filesystem::path& assets, bool verbose) {
    const auto start = Clock::now();
    const std::filesystem::path folder = assets / "Sound" / "SE" / "2D";
    if (!MakeFolder(folder)) return false;
    FolderTally tally;
    for (const SoundEffect& effect : RenderSoundEffects()) {
        const Pcm16 pcm = ToPcm16(effect.audio);
        if (verbose) PrintLevels(effect.fileName, pcm);
        if (!Write(folder / effect.fileName, pcm, EFFECT_QUALITY, tally)) return false;
    }
    std::printf("Sound/SE/2D: %d files, %ju bytes, %lld ms\n", tally.files, tally.bytes,
                MillisecondsSince(start));
    return true;
}

// Takes each style through composing, rendering, levelling and conversion to 16 bits, then writes
// it only if its seam passes. Loops are handled one at a time, so those before a failing one are
// already on disk.
bool WriteLoops(const std::filesystem::path& assets, bool verbose) {
    const auto start = Clock::now();
    const std::filesystem::path folder = assets / "Sound" / "BGM";
    if (!MakeFolder(folder)) return false;
    FolderTally tally;
    for (const LoopStyle& style : PianoLoops()) {
        const ComposedLoop composed = ComposeLoop(style);
        // A non-empty error text is how ComposeLoop reports a score it could not turn into notes.
        if (!composed.error.empty()) {
            std::fprintf(stderr, "sounds: %s\n", composed.error.c_str());
            return false;
        }
        AudioBuffer audio = RenderLoop(style, composed.notes, MUSIC_SAMPLE_RATE);
        NormalisePeak(audio, MUSIC_PEAK_DB);
        const Pcm16 pcm = ToPcm16(audio);
        // Measured after normalising and rounding to 16 bits, so the check sees the very samples
        // handed to the encoder.
        const Seam seam = MeasureSeam(pcm);
        // Printed before the check below, so the figures also appear for a loop that is then
        // rejected.
        if (verbose) {
            PrintLevels(style.name, pcm);
            std::printf("  %-22s seam jump %.0f, rms step %.1f\n", "", seam.jump, seam.typicalStep);
        }
        if (!seam.Smooth()) {
            std::fprintf(stderr, "sounds: %.*s does not loop smoothly (jump %.0f, typical step %.1f)\n",
                         static_cast<int>(style.name.size()), style.name.data(), seam.jump, seam.typicalStep);
            return false;
        }
        if (!Write(folder / (std::string(style.name) + ".ogg"), pcm, MUSIC_QUALITY, tally)) return false;
    }
    std::printf("Sound/BGM: %d files, %ju bytes, %lld ms\n", tally.files, tally.bytes,
                MillisecondsSince(start));
    return true;
}

}  // namespace

// Exit codes: 0 when everything was written, 1 when a step failed, 2 for wrong usage.
int main(int argc, char** argv) {
    std::filesystem::path assets;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--verbose") {
            verbose = true;
        } else if (assets.empty() && !arg.starts_with("-")) {
            assets = arg;
        } else {
            // Reached by an unknown option or a second folder. Clearing the path sends both to the
            // same usage message as a missing folder.
            assets.clear();
            break;
        }
    }
    if (assets.empty()) {
        std::fprintf(stderr, "usage: sounds <asset dir> [--verbose]\n");
        return 2;
    }
    // The loops are not attempted if the effects fail.
    if (!WriteEffects(assets, verbose) || !WriteLoops(assets, verbose)) return 1;
    return 0;
}
