#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/Log.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SoundStream.h"
#include "platform/vorbis/OggLength.h"

namespace sdl {

namespace {

constexpr int kFrequency = 44100;
// About 12 ms of latency: a card that lands is heard with it.
constexpr int kBufferSamples = 512;
// The silence a streaming channel plays, which its stream fills: about 23 ms
// at a time. A whole number of sample frames of the opened format: the mixer
// cuts a chunk that ends inside a frame down to its last whole one, and the
// stream can only give whole frames.
constexpr int kSilenceFrames = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Resource paths come from the game's own tables; still, nothing outside the
// asset folder is ever opened.
bool IsPlainRelative(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

SoundStream::Format OutputFormat(const MixerLibrary& mix) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!mix.QuerySpec(&freq, &format, &channels)) return {};
    return {freq, format, channels};
}

int BytesPerFrame(const SoundStream::Format& format) {
    return format.channels * static_cast<int>(SDL_AUDIO_BITSIZE(format.sampleFormat) / 8);
}

int BytesPerSecond(const SoundStream::Format& format) {
    return format.frequency * BytesPerFrame(format);
}

// Length of a decoded sound, which is held in the output's format.
float Seconds(const MixerLibrary& mix, const Mix_Chunk& chunk) {
    const int perSecond = BytesPerSecond(OutputFormat(mix));
    return perSecond > 0 ? static_cast<float>(chunk.alen) / static_cast<float>(perSecond) : 0.0f;
}

// The mixer's effect that puts a channel's stream in place of the silence the
// channel plays; called on the mixer's thread, and the stream goes with the
// effect when the channel stops (halted, or at the end of a single play).
void StreamInto(int /*channel*/, void* buffer, int bytes, void* stream) {
    static_cast<SoundStream*>(stream)->Read(static_cast<std::uint8_t*>(buffer), bytes);
}

void StreamDone(int /*channel*/, void* stream) {
    delete static_cast<SoundStream*>(stream);
}

// Holds back what the ALSA library prints while the output is looked for (it
// lists every card it does not find); the one warning that matters is logged
// by Open. ALSA's own message handler is swapped rather than stderr
// redirected, so that what other threads write meanwhile still shows.
class QuietAlsa {
public:
    explicit QuietAlsa(bool quiet) {
        if (!quiet) return;
        // SDL loads ALSA itself; this takes the same copy, or loads it first.
        m_library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (m_library)
            m_setHandler = reinterpret_cast<SetHandler>(dlsym(m_library, "snd_lib_error_set_handler"));
        if (m_setHandler) m_setHandler(&Drop);
    }
    ~QuietAlsa() {
        if (m_setHandler) m_setHandler(nullptr);  // ALSA's default: stderr
        if (m_library) dlclose(m_library);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                             ...);
    using SetHandler = int (*)(Handler);
    static void Drop(const char*, int, const char*, int, const char*, ...) {}
    void* m_library = nullptr;
    SetHandler m_setHandler = nullptr;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::filesystem::path assetRoot, bool driverMessages,
                                                     int channels) {
    std::string failure;
    std::unique_ptr<SdlAudioDevice> device =
        TryOpen(std::move(assetRoot), driverMessages, &failure, channels);
    if (!device) engine::Log::Warning("No sound: " + failure + "; the game runs silent");
    return device;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::TryOpen(std::filesystem::path assetRoot, bool driverMessages,
                                                        std::string* reason, int channels) {
    std::string failure;
    const MixerLibrary* mix = MixerLibrary::Load(&failure);
    if (mix) {
        QuietAlsa quiet(!driverMessages);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("the audio system cannot start (") + SDL_GetError() + ")";
        } else if (mix->OpenAudio(kFrequency, AUDIO_S16SYS, channels, kBufferSamples) != 0) {
            failure = std::string("no audio output can be opened (") + SDL_GetError() + ")";
            // The audio system stays up, idle: shutting it down waits for ALSA's
            // device watcher to wake from its sleep, up to a tenth of a second
            // that would hold back the first frame.
        }
    }
    if (!failure.empty()) {
        if (reason) *reason = failure;
        return nullptr;
    }
    mix->AllocateChannels(kChannels);
    // One-shots (played on channel -1, any free one) never take the sources' own channels.
    mix->ReserveChannels(kSourceChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(*mix, std::move(assetRoot)));
}

SdlAudioDevice::SdlAudioDevice(const MixerLibrary& mix, std::filesystem::path assetRoot)
    : m_mix(&mix),
      m_assetRoot(std::move(assetRoot)),
      m_channelOwner(kChannels, 0),
      m_channelStart(kChannels, 0),
      m_channelStream(kChannels, -1),
      // 16-bit signed samples (the mixer lets the output change its rate and
      // channels, never its sample format): silence is zero.
      m_silence(static_cast<std::size_t>(kSilenceFrames * BytesPerFrame(OutputFormat(mix))), 0) {
    if (m_silence.empty()) return;
    m_silenceChunk = m_mix->QuickLoad_RAW(m_silence.data(), static_cast<Uint32>(m_silence.size()));
}

SdlAudioDevice::~SdlAudioDevice() {
    // Halting a channel also ends its stream.
    m_mix->HaltChannel(-1);
    for (auto& s : m_sounds)
        if (s.chunk) m_mix->FreeChunk(s.chunk);
    if (m_silenceChunk) m_mix->FreeChunk(m_silenceChunk);
    m_mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<engine::AudioClip> SdlAudioDevice::LoadClip(std::string_view resourcePath) {
    std::string path(resourcePath);
    for (std::size_t i = 0; i < m_sounds.size(); ++i) {
        auto& s = m_sounds[i];
        if (s.path != path || !s.loaded()) continue;
        if (auto clip = s.clip.lock()) return clip;
        // Still loaded but every clip was released: hand out a new one.
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = path;
        clip->handle = static_cast<int>(i);
        clip->length = s.seconds;
        s.clip = clip;
        return clip;
    }
    if (!IsPlainRelative(path)) {
        engine::Log::Warning("Sound resource path refused: " + path);
        return nullptr;
    }
    Sound sound;
    sound.path = path;
    for (const char* ext : {".wav", ".ogg"}) {
        auto file = m_assetRoot / (path + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        if (std::string_view(ext) == ".ogg") {
            const std::optional<double> seconds = vorbis::OggSeconds(file);
            if (seconds && *seconds > kStreamedSeconds) {
                sound.file = file;
                sound.seconds = static_cast<float>(*seconds);
                break;
            }
        }
        sound.chunk = m_mix->LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
        if (sound.chunk)
            sound.seconds = Seconds(*m_mix, *sound.chunk);
        else
            engine::Log::Warning("Sound file cannot be decoded: " + file.string() + " (" + SDL_GetError() +
                                 ")");
        break;
    }
    if (!sound.loaded()) return nullptr;

    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = path;
    clip->length = sound.seconds;
    sound.clip = clip;
    // Reuse a freed slot so handles stay small.
    auto slot = std::find_if(m_sounds.begin(), m_sounds.end(), [](const Sound& s) { return !s.loaded(); });
    if (slot == m_sounds.end()) slot = m_sounds.insert(m_sounds.end(), Sound{});
    *slot = std::move(sound);
    clip->handle = static_cast<int>(slot - m_sounds.begin());
    return clip;
}

void SdlAudioDevice::UnloadUnused() {
    for (std::size_t i = 0; i < m_sounds.size(); ++i) {
        Sound& s = m_sounds[i];
        if (!s.loaded() || !s.clip.expired()) continue;
        // Mix_FreeChunk halts every channel that still plays it; the channels
        // that stream it are halted alike.
        if (s.chunk) m_mix->FreeChunk(s.chunk);
        for (int ch = 0; ch < kChannels; ++ch)
            if (m_channelStream[static_cast<std::size_t>(ch)] == static_cast<int>(i)) {
                m_mix->HaltChannel(ch);
                m_channelStream[static_cast<std::size_t>(ch)] = -1;
            }
        s = Sound{};
    }
}

int SdlAudioDevice::loadedSoundCount() const {
    return static_cast<int>(
        std::count_if(m_sounds.begin(), m_sounds.end(), [](const Sound& s) { return s.loaded(); }));
}

int SdlAudioDevice::decodedSoundCount() const {
    return static_cast<int>(
        std::count_if(m_sounds.begin(), m_sounds.end(), [](const Sound& s) { return s.chunk; }));
}

int SdlAudioDevice::streamingCount() const {
    int n = 0;
    for (int ch = 0; ch < kChannels; ++ch)
        if (m_channelStream[static_cast<std::size_t>(ch)] >= 0 && m_mix->Playing(ch)) ++n;
    return n;
}

const SdlAudioDevice::Sound* SdlAudioDevice::SoundOf(const engine::AudioClip& clip) const {
    if (clip.handle < 0 || clip.handle >= static_cast<int>(m_sounds.size())) return nullptr;
    const auto& s = m_sounds[static_cast<std::size_t>(clip.handle)];
    return s.path == clip.name && s.loaded() ? &s : nullptr;
}

bool SdlAudioDevice::Start(int channel, const Sound& sound, bool loop) {
    m_channelStream[static_cast<std::size_t>(channel)] = -1;
    if (sound.chunk) return m_mix->PlayChannelTimed(channel, sound.chunk, loop ? -1 : 0, -1) >= 0;
    if (!m_silenceChunk) return false;
    const SoundStream::Format format = OutputFormat(*m_mix);
    std::unique_ptr<SoundStream> stream = SoundStream::Open(sound.file, format, loop);
    if (!stream) {
        engine::Log::Warning("Sound file cannot be decoded: " + sound.file.string());
        return false;
    }
    // A single play: the silence repeated for the sound's length and a piece
    // more, so that the channel ends just after the stream's last sample.
    int loops = -1;
    if (!loop)
        loops = static_cast<int>(
            std::ceil(static_cast<double>(sound.seconds) * BytesPerSecond(format) / m_silenceChunk->alen));
    SoundStream* raw = stream.release();
    if (!m_mix->RegisterEffect(channel, StreamInto, StreamDone, raw)) {
        delete raw;
        return false;
    }
    if (m_mix->PlayChannelTimed(channel, m_silenceChunk, loops, -1) < 0) {
        m_mix->UnregisterAllEffects(channel);  // which ends the stream
        return false;
    }
    m_channelStream[static_cast<std::size_t>(channel)] = static_cast<int>(&sound - m_sounds.data());
    return true;
}

int SdlAudioDevice::CreateSource() {
    int id = m_nextSource++;
    m_sources[id] = Source{};
    return id;
}

void SdlAudioDevice::DestroySource(int source) {
    Stop(source);
    m_sources.erase(source);
}

SdlAudioDevice::Source* SdlAudioDevice::Find(int source) {
    auto it = m_sources.find(source);
    return it == m_sources.end() ? nullptr : &it->second;
}

const SdlAudioDevice::Source* SdlAudioDevice::Find(int source) const {
    auto it = m_sources.find(source);
    return it == m_sources.end() ? nullptr : &it->second;
}

bool SdlAudioDevice::Owns(int source, int channel) const {
    return channel >= 0 && channel < kChannels &&
           m_channelOwner[static_cast<std::size_t>(channel)] == source && m_mix->Playing(channel);
}

void SdlAudioDevice::Claim(int source, int channel) {
    m_channelOwner[static_cast<std::size_t>(channel)] = source;
    m_channelStart[static_cast<std::size_t>(channel)] = ++m_plays;
}

void SdlAudioDevice::Release(int channel) {
    if (channel >= 0 && channel < kChannels) m_channelOwner[static_cast<std::size_t>(channel)] = 0;
}

int SdlAudioDevice::FreeSourceChannel() const {
    for (int ch = 0; ch < kSourceChannels; ++ch)
        if (!m_mix->Playing(ch)) return ch;
    return -1;
}

void SdlAudioDevice::Prune(Source& s, int id) {
    std::erase_if(s.oneShots, [&](const OneShot& o) { return !Owns(id, o.channel); });
    if (s.channel >= 0 && !Owns(id, s.channel)) s.channel = -1;
}

void SdlAudioDevice::Play(int source, const engine::AudioClip& clip, bool loop, float volume) {
    Source* s = Find(source);
    if (!s) return;
    Prune(*s, source);
    s->volume = volume;
    const Sound* sound = SoundOf(clip);
    // Playing from the start again: the old play of this source ends.
    if (s->channel >= 0) {
        m_mix->HaltChannel(s->channel);
        Release(s->channel);
        s->channel = -1;
    }
    if (!sound) return;
    int ch = FreeSourceChannel();
    if (ch < 0) {
        engine::Log::Warning("Sound: every music channel is busy; " + clip.name + " is not played");
        return;
    }
    m_mix->Volume(ch, MixerVolume(volume));
    if (!Start(ch, *sound, loop)) return;
    Claim(source, ch);
    s->channel = ch;
}

void SdlAudioDevice::PlayOneShot(int source, const engine::AudioClip& clip, float volume) {
    Source* s = Find(source);
    if (!s) return;
    Prune(*s, source);
    const Sound* sound = SoundOf(clip);
    if (!sound) return;
    // The volume must be set before the sound starts; the channel is not known
    // until then, so pick it first.
    int ch = -1;
    for (int c = kSourceChannels; c < kChannels; ++c)
        if (!m_mix->Playing(c)) {
            ch = c;
            break;
        }
    if (ch < 0) {
        // Every channel sounds: the one-shot that started first gives way.
        ch = kSourceChannels;
        for (int c = kSourceChannels + 1; c < kChannels; ++c)
            if (m_channelStart[static_cast<std::size_t>(c)] < m_channelStart[static_cast<std::size_t>(ch)])
                ch = c;
        m_mix->HaltChannel(ch);
        Release(ch);
    }
    m_mix->Volume(ch, MixerVolume(volume));
    if (!Start(ch, *sound, false)) return;
    Claim(source, ch);
    // Kept relative to the source's volume, which a later SetVolume changes.
    s->oneShots.push_back({ch, s->volume > 0.0f ? volume / s->volume : 1.0f});
}

void SdlAudioDevice::Stop(int source) {
    Source* s = Find(source);
    if (!s) return;
    Prune(*s, source);
    if (s->channel >= 0) {
        m_mix->HaltChannel(s->channel);
        Release(s->channel);
        s->channel = -1;
    }
    for (const auto& o : s->oneShots) {
        m_mix->HaltChannel(o.channel);
        Release(o.channel);
    }
    s->oneShots.clear();
}

void SdlAudioDevice::SetVolume(int source, float volume) {
    Source* s = Find(source);
    if (!s) return;
    Prune(*s, source);
    s->volume = volume;
    if (s->channel >= 0) m_mix->Volume(s->channel, MixerVolume(volume));
    for (const auto& o : s->oneShots)
        m_mix->Volume(o.channel, MixerVolume(volume * o.scale));
}

bool SdlAudioDevice::IsPlaying(int source) const {
    const Source* s = Find(source);
    if (!s) return false;
    if (Owns(source, s->channel)) return true;
    return std::any_of(s->oneShots.begin(), s->oneShots.end(),
                       [&](const OneShot& o) { return Owns(source, o.channel); });
}

void SdlAudioDevice::SetPaused(bool paused) {
    // A paused channel still counts as playing, so no one-shot takes it.
    if (paused)
        m_mix->Pause(-1);
    else
        m_mix->Resume(-1);
}

}  // namespace sdl
