/*
 * Turns sprite names and drawn sizes into SDL textures, resampling pictures to the size they are
 * drawn at. Get looks for a texture in m_scaled, then for a surface the worker finished in
 * m_ready; failing both it asks the worker and borrows the nearest size, or resamples on the spot.
 * A worker's result goes through Accept into m_ready, and FromReady makes it a texture when
 * drawing needs it. EndFrame belongs after the drawing of each frame: it advances the frame
 * counters that all ages are measured by, and evicts what is stale.
 */
#include "platform/sdl/SpriteCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/Resample.h"

namespace sdl {
namespace {

// In frames, not seconds; EndFrame also asks for a span of whole frames before it drops a copy.
constexpr std::uint64_t kKeepFrames = 120;

// The surface stays the caller's, as SDL copies its pixels. Linear scaling smooths a copy that
// stands in for another size. Null, with a warning, when SDL cannot make the texture.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
        engine::Log::Warning(std::string("Sprite texture could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

SpriteCache::SpriteCache(std::filesystem::path folder, bool prescale)
    : m_folder(std::move(folder)), m_prescale(prescale) {}

SpriteCache::~SpriteCache() {
    // The worker may be reading a decoded picture of ours.
    m_worker.reset();
    // Textures belong to their renderer, so the cache has to go before the renderer does.
    Clear();
}

void SpriteCache::MakeCopiesInBackground() {
    if (!m_worker) m_worker = std::make_unique<SpriteWorker>();
}

// Orders a copy before it is needed. It does nothing without a worker, or for a size that Get
// would serve with the picture's own pixels.
void SpriteCache::Prefetch(const std::string& name, int width, int height) {
    if (!m_worker || !m_prescale || width <= 0 || height <= 0) return;
    Picture& picture = Find(name);
    if (picture.file.empty() || (picture.width == width && picture.height == height)) return;
    Key key = std::make_tuple(name, width, height);
    // The emplace comes last on purpose: it records the request only when no copy exists or waits,
    // and its failure means the same size is already on order.
    if (m_scaled.count(key) || m_ready.count(key) || !m_asked.emplace(key, m_frame).second) return;
    // The later frame noted here lets the finished copy outlive the one-frame limit that EndFrame
    // puts on ordinary requests.
    m_prefetched.emplace(key, m_frame + kPrefetchFrames);
    m_worker->Ask({name, picture.file, width, height, picture.decoded});
    NoteResampled(picture);
}

// Frees textures only. Decoded pictures, finished surfaces and the known names stay, so a later
// Get can build its textures again. The entries of m_pictures must stay in any case while copies
// exist, as each copy points at its picture.
void SpriteCache::Clear() {
    for (auto& [name, picture] : m_pictures) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        picture.texture = nullptr;
    }
    for (auto& [key, scaled] : m_scaled)
        if (scaled.texture) SDL_DestroyTexture(scaled.texture);
    m_scaled.clear();
}

SharedSurface SpriteCache::Decode(const std::filesystem::path& file) {
    // Counts failed attempts too, but not pictures decoded by the worker, which come in through
    // Accept.
    ++m_decodes;
    std::string error;
    SharedSurface decoded = Share(DecodePicture(file, error));
    if (!decoded) engine::Log::Warning("Sprite " + file.string() + " could not be read: " + error);
    return decoded;
}

// Looks a name up once and remembers the outcome. The entry is made before the checks, so a
// refused or missing name stays known with an empty file, the mark for "cannot be drawn" that the
// other methods test, and is warned about once. Callers keep the returned reference while further
// names are added, which needs a map whose entries do not move.
SpriteCache::Picture& SpriteCache::Find(const std::string& name) {
    auto it = m_pictures.find(name);
    if (it != m_pictures.end()) return it->second;
    Picture& picture = m_pictures[name];
    if (!SafeSpriteName(name)) {
        engine::Log::Warning("Sprite name refused: " + name);
        return picture;
    }
    // Only the header is read here: the picture is decoded when a copy of
    // it is made, which may be on the worker.
    const std::filesystem::path file = SpriteFile(m_folder, name);
    if (const auto size = file.empty() ? std::nullopt : PictureFileSize(file)) {
        picture.file = file;
        picture.width = size->first;
        picture.height = size->second;
        return picture;
    }
    engine::Log::Warning(file.empty() ? "Sprite not found: " + name
                                      : "Sprite " + file.string() + " could not be read: not a PNG picture");
    return picture;
}

// Decodes on first need and gives a surface the cache still owns; callers must not free it.
// FreeDecoded may release it at the end of the frame, so it is not to be kept.
SDL_Surface* SpriteCache::Decoded(Picture& picture) {
    if (!picture.decoded && !picture.file.empty()) {
        picture.decoded = Decode(picture.file);
        // Reported once: a picture that cannot be read is not tried again.
        if (!picture.decoded) picture.file.clear();
    }
    return picture.decoded.get();
}

std::size_t SpriteCache::decodedCount() const {
    std::size_t n = 0;
    for (const auto& [name, picture] : m_pictures)
        if (picture.decoded) ++n;
    return n;
}

// Answers from the file's header, without decoding.
std::optional<std::pair<int, int>> SpriteCache::Size(const std::string& name) {
    Picture& picture = Find(name);
    if (picture.file.empty()) return std::nullopt;
    return std::pair{picture.width, picture.height};
}

// Picks the copy with the smallest sum of width and height differences. For 100 by 150, a copy of
// 90 by 140 is 20 away and one of 110 by 155 is 15 away, so the second is taken; on a tie the
// first in key order stays. The search starts at (name, 0, 0), which sorts before every real size
// of that name.
SDL_Texture* SpriteCache::NearestCopy(const std::string& name, int width, int height) {
    Scaled* nearest = nullptr;
    int distance = 0;
    for (auto it = m_scaled.lower_bound(std::make_tuple(name, 0, 0));
         it != m_scaled.end() && std::get<0>(it->first) == name; ++it) {
        if (!it->second.texture) continue;
        const int d = std::abs(std::get<1>(it->first) - width) + std::abs(std::get<2>(it->first) - height);
        if (!nearest || d < distance) {
            nearest = &it->second;
            distance = d;
        }
    }
    if (!nearest) return nullptr;
    // Standing in counts as use, so the copy survives while its replacement is made. framesUsed is
    // left alone: CheckWarming should count only copies drawn at their own size.
    nearest->lastUsed = m_frame;
    nearest->lastWholeFrame = m_wholeFrames;
    return nearest->texture;
}

// Null only when nothing can be drawn. `exact` turns false just where a copy of another size
// stands in; falling back to the picture's own size leaves it true. With a worker, a new size
// takes two frames: frame 10 asks for 90 by 140 and draws the nearest copy, frame 11 finds the
// request from frame 10 and collects the result. The texture remains the cache's and may be
// destroyed by EndFrame or Clear.
SDL_Texture* SpriteCache::Get(SDL_Renderer* renderer, const std::string& name, int width, int height,
                              bool* exact) {
    if (exact) *exact = true;
    Picture& picture = Find(name);
    if (picture.file.empty()) return nullptr;
    const bool sameSize = picture.width == width && picture.height == height;
    auto ownSize = [&]() -> SDL_Texture* {
        if (!picture.texture)
            if (SDL_Surface* surface = Decoded(picture)) picture.texture = MakeTexture(renderer, surface);
        return picture.texture;
    };
    if (!m_prescale || sameSize || width <= 0 || height <= 0) return ownSize();
    Key key = std::make_tuple(name, width, height);
    auto it = m_scaled.find(key);
    if (it == m_scaled.end() && m_worker) {
        Collect();
        it = FromReady(renderer, key, picture);
        // Asked in an earlier frame, or for this one: this frame draws it
        // exactly.
        if (auto asked = m_asked.find(key); it == m_scaled.end() && asked != m_asked.end() &&
                                            (asked->second < m_frame || m_prefetched.count(key))) {
            // Accept puts the result in m_ready, where FromReady finds it. The two erasures cover
            // the case that no result came: a request left behind would block the size from being
            // asked for again.
            if (auto made = m_worker->Await(name, width, height)) Accept(std::move(*made));
            m_asked.erase(key);
            m_prefetched.erase(key);
            it = FromReady(renderer, key, picture);
        }
        if (it == m_scaled.end() && !m_exactFrame) {
            // Copies the worker made stand in only where the picture has no
            // other: each costs a texture, and a moving picture leaves one
            // behind every frame.
            SDL_Texture* nearest = NearestCopy(name, width, height);
            if (!nearest) {
                PromoteReady(renderer, name, picture);
                nearest = NearestCopy(name, width, height);
            }
            if (nearest) {
                // A size drawn several times in one frame is asked for once, as the later emplace
                // calls fail.
                if (m_asked.emplace(key, m_frame).second) {
                    m_worker->Ask({name, picture.file, width, height, picture.decoded});
                    NoteResampled(picture);
                }
                if (exact) *exact = false;
                return nearest;
            }
        }
    }
    // Spreads the cost over frames: with a limit of 2, the third new size in a frame borrows a
    // neighbour. A picture without any copy is resampled even past the limit, having nothing to
    // borrow. A limit of 0 means none.
    if (it == m_scaled.end() && !m_exactFrame && m_resampleLimit > 0 &&
        m_resampledThisFrame >= m_resampleLimit)
        if (SDL_Texture* nearest = NearestCopy(name, width, height)) {
            if (exact) *exact = false;
            return nearest;
        }
    if (it == m_scaled.end()) {
        ++m_resampledThisFrame;
        Scaled scaled;
        scaled.picture = &picture;
        scaled.lastUsed = m_frame;
        scaled.lastWholeFrame = m_wholeFrames;
        if (SDL_Surface* surface = Decoded(picture))
            if (SDL_Surface* resampled = Resample(surface, width, height)) {
                scaled.texture = MakeTexture(renderer, resampled);
                SDL_FreeSurface(resampled);
            }
        NoteResampled(picture);
        // Stored even when the texture is null, so that a failed size is not resampled on every
        // frame; the end of this method then draws the picture at its own size.
        it = m_scaled.emplace(std::move(key), scaled).first;
    }
    // framesUsed counts frames, not draws: a second draw in the same frame changes nothing.
    if (it->second.lastUsed != m_frame) {
        it->second.lastUsed = m_frame;
        ++it->second.framesUsed;
    }
    it->second.lastWholeFrame = m_wholeFrames;
    if (it->second.texture) return it->second.texture;
    return ownSize();
}

// Keeps the last two distinct frames in which the picture was resampled or asked for, from which
// Moving tells an animation. Several sizes within one frame count once; otherwise two draws in a
// frame would look like movement.
void SpriteCache::NoteResampled(Picture& picture) {
    if (picture.resampledIn == m_frame) return;
    picture.resampledBefore = picture.resampledIn;
    picture.resampledIn = m_frame;
}

void SpriteCache::Collect() {
    for (auto& made : m_worker->TakeMade())
        Accept(std::move(made));
}

// Files a worker's result in m_ready, or drops it if it is no longer wanted. A result that was
// asked for must still have its request in m_asked; a warmed one must have the size being warmed
// now, so leftovers from an earlier size fall away here.
void SpriteCache::Accept(SpriteWorker::Made made) {
    Key key = std::make_tuple(made.name, made.width, made.height);
    std::uint64_t askedIn = m_frame;
    if (made.warm) {
        // Only for the size being warmed, and never in place of a copy.
        if (!m_warming || made.width != m_warming->width || made.height != m_warming->height ||
            m_scaled.count(key) || m_ready.count(key))
            return;
    } else {
        auto asked = m_asked.find(key);
        if (asked == m_asked.end()) return;
        askedIn = asked->second;
        m_asked.erase(asked);
        // A prefetched copy is kept as one asked in its last frame.
        if (auto prefetched = m_prefetched.find(key); prefetched != m_prefetched.end()) {
            askedIn = prefetched->second;
            m_prefetched.erase(prefetched);
        }
    }
    // A copy is of the picture the name stands for now, or it is not used.
    auto known = m_pictures.find(made.name);
    if (known == m_pictures.end()) {
        // The worker warms only files that their names stand for.
        if (!made.warm || !made.copy) return;
        // Filled from the worker's findings, so a later Find need not open the file.
        Picture& picture = m_pictures[made.name];
        picture.file = made.file;
        picture.width = made.pictureWidth;
        picture.height = made.pictureHeight;
        known = m_pictures.find(made.name);
    }
    Picture& picture = known->second;
    if (picture.file.empty() || picture.file != made.file) return;
    if (!made.copy) {
        engine::Log::Warning("Sprite " + made.file.string() + " could not be read: " + made.error);
        // An empty file marks the picture as unreadable: it is not asked for again, and later
        // results for it are refused above.
        picture.file.clear();
        return;
    }
    // Kept for the next size of a moving picture; FreeDecoded lets it go once the movement stops.
    if (made.decoded && !picture.decoded) picture.decoded = std::move(made.decoded);
    m_ready[std::move(key)] = Ready{std::move(made.copy), askedIn, made.warm};
}

// Moves a finished surface into m_scaled as a texture, and gives m_scaled.end() when none waits.
// An entry is made even if the texture fails, which Get then treats like a failed resample.
std::map<SpriteCache::Key, SpriteCache::Scaled>::iterator SpriteCache::FromReady(SDL_Renderer* renderer,
                                                                                 const Key& key,
                                                                                 Picture& picture) {
    auto ready = m_ready.find(key);
    if (ready == m_ready.end()) return m_scaled.end();
    Scaled scaled;
    scaled.picture = &picture;
    scaled.lastUsed = m_frame;
    scaled.lastWholeFrame = m_wholeFrames;
    scaled.texture = MakeTexture(renderer, ready->second.copy.get());
    m_ready.erase(ready);
    return m_scaled.emplace(key, scaled).first;
}

void SpriteCache::PromoteReady(SDL_Renderer* renderer, const std::string& name, Picture& picture) {
    auto first = m_ready.lower_bound(std::make_tuple(name, 0, 0));
    // The keys are gathered first because FromReady erases from m_ready, which would invalidate
    // the iterator of the loop.
    std::vector<Key> keys;
    for (auto it = first; it != m_ready.end() && std::get<0>(it->first) == name; ++it)
        keys.push_back(it->first);
    for (const Key& key : keys)
        FromReady(renderer, key, picture);
}

std::size_t SpriteCache::warmCount() const {
    std::size_t n = 0;
    for (const auto& [key, ready] : m_ready)
        if (ready.warm) ++n;
    return n;
}

// Pitch times height is the memory really held, including any padding at the row ends.
std::size_t SpriteCache::warmBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, ready] : m_ready)
        if (ready.warm)
            bytes += static_cast<std::size_t>(ready.copy->pitch) * static_cast<std::size_t>(ready.copy->h);
    return bytes;
}

bool SpriteCache::Idle() const {
    return !m_worker || !m_worker->Busy();
}

void SpriteCache::DropWarm() {
    for (auto it = m_ready.begin(); it != m_ready.end();)
        it = it->second.warm ? m_ready.erase(it) : std::next(it);
}

// Decides which size the worker should prepare for pictures not drawn yet. Copies that have come
// to rest are grouped by folder, picture size and drawn size; a group of at least two is taken as
// a set whose other pictures will probably be drawn alike.
void SpriteCache::CheckWarming() {
    // Per folder, picture size and drawn size: how many pictures rest there.
    struct Count {
        std::size_t pictures = 0;
        std::uint64_t lastUsed = 0;
    };
    using Group = std::tuple<std::filesystem::path, int, int, int, int>;
    std::map<Group, Count> counts;
    for (const auto& [key, scaled] : m_scaled) {
        // Either clock will do: a copy also counts as recent if few whole frames have passed since
        // its last use, however many partial ones went by.
        const bool recent = scaled.lastUsed + kWarmCheckFrames * 3 >= m_frame ||
                            scaled.lastWholeFrame + kKeepWholeFrames >= m_wholeFrames;
        if (!scaled.texture || scaled.framesUsed < 2 || !recent) continue;
        const Picture& picture = *scaled.picture;
        if (picture.file.empty()) continue;
        Count& count = counts[std::make_tuple(picture.file.parent_path(), picture.width, picture.height,
                                              std::get<1>(key), std::get<2>(key))];
        ++count.pictures;
        count.lastUsed = std::max(count.lastUsed, scaled.lastUsed);
    }
    // The most pictures; between as many, the larger size (a deck's backs
    // beside the hands'), then the one drawn last.
    auto order = [](const std::pair<const Group, Count>& a, const std::pair<const Group, Count>& b) {
        // With five pictures each at 100 by 150 and 80 by 120, the areas 15000 and 9600 decide for
        // the first.
        const long areaA = long{std::get<3>(a.first)} * std::get<4>(a.first);
        const long areaB = long{std::get<3>(b.first)} * std::get<4>(b.first);
        return std::tie(a.second.pictures, areaA, a.second.lastUsed) <
               std::tie(b.second.pictures, areaB, b.second.lastUsed);
    };
    std::optional<WarmSize> target;
    const auto best = std::max_element(counts.begin(), counts.end(), order);
    if (best != counts.end() && best->second.pictures >= 2) {
        const auto& [folder, pictureWidth, pictureHeight, width, height] = best->first;
        target = WarmSize{folder, pictureWidth, pictureHeight, width, height};
    }
    if (target == m_warming) return;
    // A new size takes over only with more pictures resting there than at
    // the one being warmed, or once nothing rests there any more: a card
    // pausing as it moves does not throw the warmed copies away.
    if (target && m_warming) {
        // If three pictures rest at the warmed size, another size needs four to replace it. `best`
        // can be read here because a target exists only when it was found.
        const auto now =
            counts.find(std::make_tuple(m_warming->folder, m_warming->pictureWidth, m_warming->pictureHeight,
                                        m_warming->width, m_warming->height));
        if (now != counts.end() && now->second.pictures >= best->second.pictures) return;
    }
    // Done before the new size is set: warmed surfaces of the old one would otherwise stay in
    // m_ready, as EndFrame does not age them.
    DropWarm();
    m_warming = target;
    if (!target) {
        m_worker->StopWarming();
        return;
    }
    SpriteWorker::Warming warming;
    warming.root = m_folder;
    warming.folder = target->folder;
    warming.pictureWidth = target->pictureWidth;
    warming.pictureHeight = target->pictureHeight;
    warming.width = target->width;
    warming.height = target->height;
    for (const auto& [key, scaled] : m_scaled)
        if (std::get<1>(key) == target->width && std::get<2>(key) == target->height)
            warming.skip.push_back(std::get<0>(key));
    // At four bytes a pixel, a 100 by 150 copy takes 60000 bytes. The divisor is never zero, since
    // Get and Prefetch make copies for positive sizes only.
    warming.most = kMaxWarmBytes /
                   (static_cast<std::size_t>(target->width) * static_cast<std::size_t>(target->height) * 4);
    m_worker->Warm(std::move(warming));
}

// Needs at least one entry, which the caller's size check ensures. It can take a texture drawn in
// this very frame, so it must run after drawing.
void SpriteCache::DropOldest() {
    auto oldest = m_scaled.begin();
    for (auto it = m_scaled.begin(); it != m_scaled.end(); ++it)
        if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
    m_scaled.erase(oldest);
}

// True when the last two resamplings lie close together and the latest is recent. The kNever test
// comes first so that the subtraction works on real frame numbers.
bool SpriteCache::Moving(const Picture& picture) const {
    return picture.resampledBefore != kNever &&
           picture.resampledIn - picture.resampledBefore <= kAnimationGap &&
           m_frame - picture.resampledIn < kAnimationGap;
}

// Decoded pictures are large, so they are kept only while a picture is changing size and would
// need decoding again for the next frame.
void SpriteCache::FreeDecoded() {
    std::vector<Picture*> kept;
    for (auto& [name, picture] : m_pictures) {
        if (!picture.decoded) continue;
        if (Moving(picture)) {
            kept.push_back(&picture);
            continue;
        }
        picture.decoded.reset();
    }
    if (kept.size() <= kMaxKeptDecoded) return;
    // The most recently resampled ones stay.
    std::sort(kept.begin(), kept.end(),
              [](const Picture* a, const Picture* b) { return a->resampledIn > b->resampledIn; });
    for (std::size_t i = kMaxKeptDecoded; i < kept.size(); ++i)
        kept[i]->decoded.reset();
}

void SpriteCache::EndFrame(bool whole) {
    if (m_worker) {
        // Collecting before the sweep lets results that came too late be dropped at once. A copy
        // asked for in frame 50 survives the end of 50 and goes at the end of 51 if it was not
        // drawn.
        Collect();
        // An asked copy not drawn in the frame after the one it was asked in
        // was passed through (the picture moved on).
        for (auto it = m_ready.begin(); it != m_ready.end();)
            it = !it->second.warm && it->second.askedIn < m_frame ? m_ready.erase(it) : std::next(it);
        if (m_frame >= m_warmChecked + kWarmCheckFrames) {
            m_warmChecked = m_frame;
            CheckWarming();
        }
    }
    FreeDecoded();
    m_resampledThisFrame = 0;
    // A request for an exact frame holds for one frame.
    m_exactFrame = false;
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        const Scaled& scaled = it->second;
        // A copy drawn in one frame only, whose picture was resampled since, was a step of an
        // animation: drawn in frame 10 and replaced in frame 11, it goes at the end of 11 without
        // waiting out kKeepFrames.
        const bool passedThrough = scaled.framesUsed == 1 && scaled.lastUsed < m_frame &&
                                   scaled.picture->resampledIn != kNever &&
                                   scaled.picture->resampledIn > scaled.lastUsed;
        // Both clocks must run out. A copy last drawn in frame 100 passes the first test from
        // frame 221 on; the second counts the whole frame now ending, as m_wholeFrames is raised
        // only below.
        const bool unused = scaled.lastUsed + kKeepFrames < m_frame &&
                            scaled.lastWholeFrame + kKeepWholeFrames < m_wholeFrames + (whole ? 1 : 0);
        if (passedThrough || unused) {
            if (scaled.texture) SDL_DestroyTexture(scaled.texture);
            it = m_scaled.erase(it);
        } else {
            ++it;
        }
    }
    while (m_scaled.size() > kMaxResampled)
        DropOldest();
    // Last, because the ages above are measured against the frame just drawn.
    ++m_frame;
    if (whole) ++m_wholeFrames;
}

}  // namespace sdl
