/*
 * Simulates playback by comparing stored times with the game clock. LoadClip reads a file's length
 * and caches the clip under its resource path; Play and PlayOneShot store start or end times in
 * the source and append to the play record; IsPlaying and NowPlaying work out from those times
 * what still sounds. Nothing runs per frame, so a clip that has run out leaves its state behind
 * until the next Play or Stop. Source ids come from CreateSource; with an unknown id the calls do
 * nothing or return a default.
 */
#include "platform/headless/HeadlessAudioDevice.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/vorbis/OggLength.h"

namespace {

// Assembles a little-endian value whatever the host's byte order: the bytes 10 27 00 00 (hex) give
// 0x2710, which is 10000.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Length in seconds of a RIFF/WAVE file, from its "fmt " and "data" chunks.
// Only the headers are read. A data size that overruns the file (as streaming
// writers leave it) is cut to what the file holds.
std::optional<double> WavSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code error;
    const auto fileSize = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff.data()) + 8, 4) != "WAVE")
        return std::nullopt;

    std::uint32_t byteRate = 0;
    std::uintmax_t offset = 12;
    // Walks the chunks as long as a whole 8-byte chunk header fits. The offset is wider than the
    // 32-bit chunk size, so a huge size ends the loop instead of wrapping round.
    while (offset + 8 <= fileSize) {
        std::array<unsigned char, 8> head{};
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
        const std::string_view id(reinterpret_cast<char*>(head.data()), 4);
        const std::uint32_t size = U32(head.data() + 4);
        const std::uintmax_t body = offset + 8;
        if (id == "fmt ") {
            if (size < 16) return std::nullopt;
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return std::nullopt;
            // Bytes 8 to 11 of the format chunk hold the bytes per second: 176400 for 16-bit
            // stereo at 44100 Hz.
            byteRate = U32(fmt.data() + 8);
        } else if (id == "data") {
            // Without a rate from an earlier format chunk there is no length to compute, and the
            // division below would be by zero.
            if (byteRate == 0) return std::nullopt;
            // The loop condition guarantees body <= fileSize, so the subtraction cannot wrap. With
            // 352800 bytes at 176400 per second the result is 2.0 seconds.
            const std::uintmax_t bytes = std::min<std::uintmax_t>(size, fileSize - body);
            return static_cast<double>(bytes) / byteRate;
        }
        offset = body + size + (size & 1u);  // chunks are padded to an even size
    }
    return std::nullopt;
}

// Resource paths are relative and stay inside the asset folder.
bool SafeResourcePath(std::string_view resourcePath) {
    if (resourcePath.empty()) return false;
    const std::filesystem::path path{std::string(resourcePath)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".." || part == "."; });
}

}  // namespace

HeadlessAudioDevice::HeadlessAudioDevice(std::filesystem::path assetFolder)
    : m_assetFolder(std::move(assetFolder)) {}

double HeadlessAudioDevice::Now() {
    const engine::World* world = engine::World::CurrentOrNull();
    return world ? world->time() : 0.0;
}

std::shared_ptr<engine::AudioClip> HeadlessAudioDevice::LoadClip(std::string_view resourcePath) {
    // Only paths that passed the check below get into the cache, so a hit needs no second check.
    if (auto it = m_clips.find(resourcePath); it != m_clips.end()) return it->second;
    if (!SafeResourcePath(resourcePath)) {
        engine::Log::Warning("Audio resource path refused: \"" + std::string(resourcePath) + "\"");
        return nullptr;
    }
    // The game's own clips are Ogg Vorbis; WAV files are read as well.
    std::filesystem::path file;
    std::optional<double> seconds;
    // The first file that exists decides: an unreadable .ogg does not fall back to a .wav of the
    // same name.
    for (const char* extension : {".ogg", ".wav"}) {
        std::filesystem::path candidate = m_assetFolder / (std::string(resourcePath) + extension);
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        file = candidate;
        seconds = file.extension() == ".ogg" ? vorbis::OggSeconds(file) : WavSeconds(file);
        break;
    }
    // A missing file gives null without a log line, an unreadable one is logged. Neither is
    // cached, so the next call looks at the disk again.
    if (file.empty()) return nullptr;
    if (!seconds) {
        engine::Log::Warning("Audio file is not a readable Ogg Vorbis or WAV file: " + file.string());
        return nullptr;
    }
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::string(resourcePath);
    clip->length = static_cast<float>(*seconds);
    clip->handle = ++m_lastClip;
    m_clips.emplace(clip->name, clip);
    return clip;
}

void HeadlessAudioDevice::UnloadUnused() {
    // A count of 1 means that the cache is the only holder. Sources here store the clip's name and
    // length, not the pointer, so dropping a clip leaves their playback as it is.
    std::erase_if(m_clips, [](const auto& entry) { return entry.second.use_count() == 1; });
}

int HeadlessAudioDevice::CreateSource() {
    const int id = ++m_lastSource;
    m_sources.emplace(id, SourceState{});
    return id;
}

void HeadlessAudioDevice::DestroySource(int source) {
    m_sources.erase(source);
}

// Replaces the source's main clip and restarts its time, while one-shots already running on the
// source go on.
void HeadlessAudioDevice::Play(int source, const engine::AudioClip& clip, bool loop, float volume) {
    auto it = m_sources.find(source);
    if (it == m_sources.end()) return;
    SourceState& state = it->second;
    const double now = Now();
    state.volume = volume;
    state.playing = true;
    state.loop = loop;
    state.clip = clip.name;
    state.start = now;
    state.length = clip.length;
    m_plays.push_back({source, clip.name, volume, loop, false, now});
}

void HeadlessAudioDevice::PlayOneShot(int source, const engine::AudioClip& clip, float volume) {
    auto it = m_sources.find(source);
    if (it == m_sources.end()) return;
    const double now = Now();
    // A one-shot needs only its end: begun at 3.0 with a length of 0.5 it sounds until 3.5.
    // Several may overlap, and the source's own volume and main clip stay untouched.
    it->second.oneShots.push_back({now + clip.length});
    m_plays.push_back({source, clip.name, volume, false, true, now});
}

void HeadlessAudioDevice::Stop(int source) {
    auto it = m_sources.find(source);
    if (it == m_sources.end()) return;
    // Ends the main clip and the one-shots but keeps the volume. The stop is counted even if the
    // source was already silent.
    it->second.playing = false;
    it->second.clip.clear();
    it->second.oneShots.clear();
    ++m_stops;
}

void HeadlessAudioDevice::SetVolume(int source, float volume) {
    auto it = m_sources.find(source);
    if (it != m_sources.end()) it->second.volume = volume;
}

bool HeadlessAudioDevice::ClipSounding(const SourceState& state, double now) const {
    // The playing flag stays true after a clip has run out, so the time test is what ends it. A
    // clip begun at 10 with length 2 sounds at 11.9 and no longer at 12.0.
    return state.playing && (state.loop || now < state.start + state.length);
}

bool HeadlessAudioDevice::IsPlaying(int source) const {
    auto it = m_sources.find(source);
    if (it == m_sources.end()) return false;
    const double now = Now();
    if (ClipSounding(it->second, now)) return true;
    return std::any_of(it->second.oneShots.begin(), it->second.oneShots.end(),
                       [now](const OneShot& shot) { return now < shot.end; });
}

int HeadlessAudioDevice::PlayCount(std::string_view resourcePath) const {
    return static_cast<int>(std::count_if(m_plays.begin(), m_plays.end(),
                                          [&](const PlayRecord& r) { return r.clip == resourcePath; }));
}

float HeadlessAudioDevice::SourceVolume(int source) const {
    auto it = m_sources.find(source);
    return it == m_sources.end() ? -1.0f : it->second.volume;
}

std::string HeadlessAudioDevice::NowPlaying(int source) const {
    auto it = m_sources.find(source);
    // Looks at the main clip only: while just a one-shot sounds, IsPlaying is true and this still
    // returns "".
    if (it == m_sources.end() || !ClipSounding(it->second, Now())) return {};
    return it->second.clip;
}

// Empties the records only; sources, cached clips and running playback stay.
void HeadlessAudioDevice::ClearRecords() {
    m_plays.clear();
    m_stops = 0;
}
