/*
 * Chooses font files through fontconfig and hands out SDL_ttf fonts opened from them. The
 * constructor fills m_files by face and weight, then puts subsets in front of the whole primary
 * faces where they match. When drawing, FaceFor picks a face for a character and Get finds, opens
 * or readjusts a font in m_fonts; EndFrame trims that list and advances the frame number by which
 * fonts are aged. If set-up fails early, no primary face is readable and Get returns null.
 */
#include "platform/sdl/FontSet.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/sdl/FontSubsetUnpacker.h"
#include "platform/sdl/Woff2File.h"

namespace sdl {
namespace {

// Holds copies of what a match says, because fontconfig's strings belong to the pattern, which
// Match destroys before it returns.
struct FontMatch {
    std::string path;
    int index = 0;
    std::string family;
    int weight = FC_WEIGHT_REGULAR;
    bool hasKana = false;
};

// The file fontconfig picks for a pattern such as "sans-serif:lang=ja".
std::optional<FontMatch> Match(const std::string& name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern) return std::nullopt;
    // FcFontMatch expects a pattern that has had the configuration's rules and the default values
    // filled in, in this order.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    FontMatch found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        found.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &found.weight);
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
        found.family = reinterpret_cast<const char*>(family);
    FcCharSet* charset = nullptr;
    // One hiragana and one kanji must both be present, so a font with only kana does not count.
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && charset)
        found.hasKana = FcCharSetHasChar(charset, 0x3042) && FcCharSetHasChar(charset, 0x6F22);
    FcPatternDestroy(match);
    if (found.path.empty()) return std::nullopt;
    return found;
}

}  // namespace

// The subsets unpack while fontconfig finds the faces they belong to.
FontSet::FontSet(const std::filesystem::path& subsetFolder)
    : FontSet(subsetFolder,
              subsetFolder.empty() ? nullptr : std::make_unique<FontSubsetUnpacker>(subsetFolder)) {}

FontSet::FontSet(const std::filesystem::path& subsetFolder, std::unique_ptr<FontSubsetUnpacker> unpacker)
    : m_unpacker(std::move(unpacker)) {
    if (TTF_Init() != 0) {
        engine::Log::Error(std::string("Text drawing unavailable: ") + TTF_GetError());
        return;
    }
    if (!FcInit()) {
        engine::Log::Error("Text drawing unavailable: fontconfig could not be initialised");
        return;
    }
    // A face with kana and kanji first; any sans-serif face if the system has none.
    std::optional<FontMatch> primary;
    // Fontconfig returns its closest font even when the named one is not installed, so the glyphs
    // are checked rather than the name.
    for (const char* name : {"Noto Sans CJK JP", "sans-serif:lang=ja"}) {
        auto m = Match(name);
        if (m && m->hasKana) {
            primary = m;
            break;
        }
    }
    if (!primary) {
        primary = Match("sans-serif");
        if (primary) engine::Log::Warning("No font with Japanese glyphs found; using " + primary->path);
    }
    if (!primary || !Load(m_files[kPrimary][0], primary->path, primary->index)) {
        engine::Log::Error("Text drawing unavailable: no usable font found through fontconfig");
        return;
    }
    auto fallback = Match("DejaVu Sans");
    // If the first choice resolves to the primary's own file it would add no glyphs, so another is
    // tried; if that is the same file too, there is no fallback face.
    if (!fallback || fallback->path == primary->path) fallback = Match("sans-serif");
    if (fallback && fallback->path != primary->path)
        Load(m_files[kFallback][0], fallback->path, fallback->index);

    // A real bold face of the same family where the system has one; otherwise
    // the regular face emboldened.
    for (int face : {kPrimary, kFallback}) {
        FaceFile& regular = m_files[face][0];
        FaceFile& bold = m_files[face][1];
        if (!regular.readable) continue;
        // Dereferencing fallback is valid here: its regular entry is readable only if the match
        // existed and was loaded.
        const FontMatch& base = face == kPrimary ? *primary : *fallback;
        auto m = Match(base.family + ":weight=bold");
        // The nearest match may be another family or a lighter weight, so family, weight and file
        // are all checked before it counts as a real bold.
        if (m && m->family == base.family && m->weight >= FC_WEIGHT_BOLD && m->path != regular.path &&
            Load(bold, m->path, m->index))
            continue;
        // The copy names the same file as the regular face; the flag makes Get apply the bold
        // style to it.
        bold = regular;
        bold.syntheticBold = true;
    }
    if (!subsetFolder.empty()) UseSubsets(subsetFolder);
    m_unpacker.reset();
}

// Puts subsets in the primary slots and moves the whole faces to kFull. A missing or malformed
// list, or no matching regular subset, leaves the whole faces in place.
void FontSet::UseSubsets(const std::filesystem::path& folder) {
    std::ifstream in(folder / "subsets.json");
    if (!in) return;
    // With exceptions turned off, bad JSON yields a discarded value, which the next check catches.
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.is_object() || !list.contains("faces") || !list["faces"].is_array())
        return;
    // The subset cut from this very face (the same file, face number and
    // size), a plain file name in the folder.
    auto subsetOf = [&](const FaceFile& whole) -> std::optional<std::filesystem::path> {
        std::error_code error;
        // The byte size helps tell whether the installed font is still the one the subset was cut
        // from, as an update may keep the same path.
        const std::uintmax_t size = std::filesystem::file_size(whole.path, error);
        if (error) return std::nullopt;
        for (const auto& entry : list["faces"]) {
            try {
                if (entry.at("source").get<std::string>() != whole.path ||
                    entry.at("index").get<int>() != whole.index ||
                    entry.at("size").get<std::uintmax_t>() != size)
                    continue;
                const std::filesystem::path file = entry.at("file").get<std::string>();
                // Only a bare file name passes: "a/b.otf" differs from its filename() "b.otf" and
                // is skipped, so the result stays directly within the folder.
                if (file.empty() || file != file.filename() || file == "." || file == "..") continue;
                return folder / file;
            } catch (const nlohmann::json::exception&) {
                // An entry with a missing or mistyped field is passed over, and the rest are still
                // searched.
                continue;
            }
        }
        return std::nullopt;
    };
    // Copies, because the primary slots are overwritten below while the whole faces are still
    // needed.
    const FaceFile wholeRegular = m_files[kPrimary][0];
    const FaceFile wholeBold = m_files[kPrimary][1];
    const std::optional<std::filesystem::path> regular = subsetOf(wholeRegular);
    FaceFile subsetRegular;
    // Loading into a local first means a failure leaves m_files untouched.
    if (!regular || !Load(subsetRegular, regular->string(), 0, true)) return;
    m_files[kFull][0] = wholeRegular;
    m_files[kFull][1] = wholeBold;
    m_files[kPrimary][0] = subsetRegular;
    if (wholeBold.syntheticBold) {
        m_files[kPrimary][1] = subsetRegular;
        m_files[kPrimary][1].syntheticBold = true;
    } else if (const auto bold = subsetOf(wholeBold)) {
        FaceFile subsetBold;
        // Without it the whole bold face draws bold text.
        if (Load(subsetBold, bold->string(), 0, true)) m_files[kPrimary][1] = subsetBold;
    }
}

// Fonts must be closed before TTF_Quit shuts the library down. The subset bytes they read from are
// still alive here, since members are destroyed after this body.
FontSet::~FontSet() {
    for (OpenFont& open : m_fonts)
        if (open.font) TTF_CloseFont(open.font);
    m_fonts.clear();
    if (TTF_WasInit()) TTF_Quit();
    // fontconfig's caches go with the fonts, so that nothing of it outlives
    // the renderer.
    FcFini();
}

// Checks that a file can be opened and is not empty, then records it in the entry. With inMemory
// it also tries to keep the contents, preferring bytes the unpacker has ready over reading them
// here.
bool FontSet::Load(FaceFile& file, const std::string& path, int index, bool inMemory) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::FILE* probe = error || size == 0 ? nullptr : std::fopen(path.c_str(), "rb");
    if (!probe) {
        engine::Log::Warning("Font file could not be read: " + path);
        return false;
    }
    file.bytes.reset();
    std::optional<std::vector<unsigned char>> ready =
        inMemory && m_unpacker ? m_unpacker->Take(path) : std::nullopt;
    if (ready) {
        file.bytes = std::make_shared<const std::vector<unsigned char>>(std::move(*ready));
    } else if (inMemory) {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
        const bool read = std::fread(bytes.data(), 1, bytes.size(), probe) == bytes.size();
        if (read && IsWoff2(bytes)) {
            // A face that cannot be unpacked here is opened from its file,
            // which FreeType unpacks itself.
            if (auto unpacked = UnpackWoff2(bytes))
                file.bytes = std::make_shared<const std::vector<unsigned char>>(std::move(*unpacked));
        } else if (read) {
            file.bytes = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
        }
    }
    std::fclose(probe);
    // Success does not promise bytes: after a short read or a failed unpacking they stay null, and
    // Get then opens the path and treats the face like a whole one.
    file.path = path;
    file.index = index;
    file.readable = true;
    return true;
}

TTF_Font* FontSet::Get(int face, int pixelSize, bool bold, int outline) {
    // An unknown or unreadable face is replaced by the primary, so callers that care must check
    // readability first.
    if (face < 0 || face >= kFaceCount || !m_files[face][0].readable) face = kPrimary;
    if (!available() || pixelSize <= 0) return nullptr;
    outline = std::max(0, outline);
    // Emboldened text uses the regular file, so for a whole face regular and bold share one font
    // whose style is switched.
    const int fileIndex = bold && !m_files[face][1].syntheticBold ? 1 : 0;
    const int style = bold && m_files[face][1].syntheticBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    const FaceFile& file = m_files[face][fileIndex];
    // Every open font holds its own copy of its face's tables, and the first
    // texts a new font draws cost it milliseconds of set-up (the layout
    // tables read and prepared, the hinting's figures): a whole face has one
    // font, and a subset up to kFontsPerSubset, each keeping the size,
    // emboldening and outline it was last set to, so that those in use keep
    // their drawn glyphs; the one used least lately is set to what a new use
    // asks for.
    const bool pooled = file.bytes != nullptr;
    OpenFont* chosen = nullptr;
    OpenFont* oldest = nullptr;
    std::size_t fontsOfFile = 0;
    for (OpenFont& open : m_fonts) {
        if (open.face != face || open.file != fileIndex) continue;
        ++fontsOfFile;
        // A whole face takes its one font whatever its settings, while a subset needs an exact
        // match. With six subset fonts open, a seventh combination takes over the one used longest
        // ago.
        if (!pooled || (open.pixelSize == pixelSize && open.style == style && open.outline == outline)) {
            chosen = &open;
            break;
        }
        if (!oldest || open.lastUsed < oldest->lastUsed) oldest = &open;
    }
    if (!chosen && pooled && fontsOfFile >= kFontsPerSubset) chosen = oldest;
    if (!chosen) {
        // SDL_RWFromConstMem does not copy, so the bytes held in m_files must outlive the font.
        // The 1 passed to TTF_OpenFontIndexRW hands the stream to SDL_ttf to close.
        SDL_RWops* rw = pooled ? SDL_RWFromConstMem(file.bytes->data(), static_cast<int>(file.bytes->size()))
                               : SDL_RWFromFile(file.path.c_str(), "rb");
        TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, file.index) : nullptr;
        if (!font) {
            engine::Log::Warning("Font " + file.path + " could not be opened at size " +
                                 std::to_string(pixelSize) + ": " + TTF_GetError());
        } else {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        }
        // A failed opening is recorded as well, with a null font. For a whole face, later calls
        // then return null without trying or warning again for as long as the entry lasts.
        m_fonts.push_back(OpenFont{face, fileIndex, font, pixelSize, TTF_STYLE_NORMAL, 0, m_frame});
        chosen = &m_fonts.back();
    }
    OpenFont& open = *chosen;
    open.lastUsed = m_frame;
    if (!open.font) return nullptr;
    // Size, style and outline are each set only when they differ, because a change throws away the
    // glyphs already drawn.
    if (open.pixelSize != pixelSize) {
        if (TTF_SetFontSize(open.font, pixelSize) != 0) {
            engine::Log::Warning("Font " + file.path + " could not be set to size " +
                                 std::to_string(pixelSize) + ": " + TTF_GetError());
            // Zero never equals a requested size, as Get refuses sizes below 1, so the next use of
            // this font sets its size again.
            open.pixelSize = 0;
            return nullptr;
        }
        open.pixelSize = pixelSize;
    }
    if (open.style != style) {
        TTF_SetFontStyle(open.font, style);
        open.style = style;
    }
    if (open.outline != outline) {
        TTF_SetFontOutline(open.font, outline);
        open.outline = outline;
    }
    return open.font;
}

void FontSet::EndFrame() {
    // With a bound of 14, 16 open fonts lose the two with the lowest lastUsed. Closing happens
    // only here, so pointers handed out during the frame stay valid until this call.
    while (m_fonts.size() > kMaxOpenFonts) {
        auto oldest =
            std::min_element(m_fonts.begin(), m_fonts.end(),
                             [](const OpenFont& a, const OpenFont& b) { return a.lastUsed < b.lastUsed; });
        if (oldest->font) TTF_CloseFont(oldest->font);
        m_fonts.erase(oldest);
    }
    ++m_frame;
}

// The lookup goes through Get at 16 pixels, which resizes the single font of a whole face. Call
// FaceFor before the Get whose font is to be used for drawing.
bool FontSet::Provides(int face, char32_t character) {
    TTF_Font* probe = Get(face, 16, false);
    return probe && TTF_GlyphIsProvided32(probe, character);
}

int FontSet::FaceFor(char32_t character) {
    // ASCII goes to the primary face without any lookup.
    if (character < 0x80) return kPrimary;
    auto it = m_faceOf.find(character);
    if (it != m_faceOf.end()) return it->second;
    // The primary family first (its subset, then its whole face), then the
    // fallback face.
    int face = kPrimary;
    if (!Provides(kPrimary, character)) {
        // Readability is tested first because Get would quietly substitute the primary face and
        // answer for the wrong one. A character that no face has stays with the primary.
        if (m_files[kFull][0].readable && Provides(kFull, character))
            face = kFull;
        else if (m_files[kFallback][0].readable && Provides(kFallback, character))
            face = kFallback;
    }
    // The answer can be kept for good, since m_files does not change once the constructor has
    // finished.
    m_faceOf.emplace(character, static_cast<std::int8_t>(face));
    return face;
}

}  // namespace sdl
