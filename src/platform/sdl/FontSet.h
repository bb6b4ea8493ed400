#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

class FontSubsetUnpacker;

// The faces text is drawn with, found through fontconfig: a primary face that
// has Japanese glyphs and a fallback face for the symbols it lacks. A whole
// face file has one font, set to the pixel size, emboldening and outline each
// use asks for (each change empties the font's cache of drawn glyphs). A
// subset, read into memory once (unpacked there when it is a WOFF2 file), has
// up to kFontsPerSubset fonts opened from that memory, each staying at the
// size, emboldening and outline it was last set to: texts of several sizes
// and outlines in turn, and the outline drawn around each fill, keep their
// glyphs drawn. At the end of a frame the fonts used least lately are closed
// while more than kMaxOpenFonts are open.
//
// The fonts of whole faces read their files as a stream, only the parts that
// the face's tables and the glyphs drawn need, into memory of their own. A
// mapped file would cost more: the system maps whole runs of pages around
// each one read (tens of kilobytes per glyph of a large CJK file), and every
// page mapped counts towards the program's resident memory for as long as it
// stays mapped.
//
// Where the build cut the primary faces down to the game's characters (a
// folder with subsets.json, written by tools/desktop_fonts), those small
// faces draw what they hold, pixel for pixel as the whole faces would, and
// the whole face opens only for a character they lack (kFull): a CJK face
// keeps megabytes of tables in memory once open.
class FontSet {
public:
    enum Face : int { kPrimary = 0, kFallback = 1, kFull = 2, kFaceCount = 3 };
    static constexpr std::size_t kFontsPerSubset = 6;
    // The subsets' fonts and the fallback face's two: a whole face opened for
    // a character the subsets lack is closed once it goes unused.
    static constexpr std::size_t kMaxOpenFonts = 2 * kFontsPerSubset + 2;

    // `subsetFolder`: where the primary faces' subsets are; empty for none.
    explicit FontSet(const std::filesystem::path& subsetFolder = {});
    // The same with the folder's subsets being unpacked already (made for it).
    FontSet(const std::filesystem::path& subsetFolder, std::unique_ptr<FontSubsetUnpacker> unpacker);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False when no face could be found or loaded; text is then not drawn.
    bool available() const { return m_files[kPrimary][0].readable; }
    const std::string& primaryPath() const { return m_files[kPrimary][0].path; }
    const std::string& fallbackPath() const { return m_files[kFallback][0].path; }
    // Whether the primary faces are subsets (the whole ones behind them).
    bool usesSubsets() const { return m_files[kFull][0].readable; }

    // The font for a face at a pixel size; null when it cannot be opened.
    // `outline` > 0 gives the glyphs' outline of that width in pixels. The
    // font of a whole face is at that size until the next Get of the same
    // face and weight: use it before asking for another size.
    TTF_Font* Get(int face, int pixelSize, bool bold, int outline = 0);
    // The face to draw a character with: the primary one unless only the
    // fallback has the glyph.
    int FaceFor(char32_t character);
    // Closes the fonts beyond the bound, least recently used first; a font
    // handed out stays open until the end of the frame it was asked for in.
    void EndFrame();
    std::size_t openFontCount() const { return m_fonts.size(); }

private:
    struct FaceFile {
        std::string path;
        int index = 0;
        bool syntheticBold = false;
        bool readable = false;
        // A subset's bytes, which its fonts are opened from; null for a whole face.
        std::shared_ptr<const std::vector<unsigned char>> bytes;
    };

    bool Load(FaceFile& file, const std::string& path, int index, bool inMemory = false);
    void UseSubsets(const std::filesystem::path& folder);
    bool Provides(int face, char32_t character);

    FaceFile m_files[kFaceCount][2];  // [face][bold]
    struct OpenFont {
        int face = 0;
        int file = 0;  // regular, or a bold face of its own
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        int style = 0;
        int outline = 0;
        std::uint64_t lastUsed = 0;
    };
    std::vector<OpenFont> m_fonts;
    std::uint64_t m_frame = 0;
    std::unordered_map<char32_t, std::int8_t> m_faceOf;
    // While the set is made.
    std::unique_ptr<FontSubsetUnpacker> m_unpacker;
};

}  // namespace sdl
