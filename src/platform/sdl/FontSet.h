#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// The faces text is drawn with, found through fontconfig: a primary face that
// has Japanese glyphs and a fallback face for the symbols it lacks. Fonts are
// opened from the files loaded once into memory, one per pixel size, weight
// and outline, and kept open.
class FontSet {
public:
    enum Face : int { kPrimary = 0, kFallback = 1, kFaceCount = 2 };

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False when no face could be found or loaded; text is then not drawn.
    bool available() const { return m_files[kPrimary][0].data != nullptr; }
    const std::string& primaryPath() const { return m_files[kPrimary][0].path; }
    const std::string& fallbackPath() const { return m_files[kFallback][0].path; }

    // The font for a face at a pixel size; null when it cannot be opened.
    // `outline` > 0 gives the glyphs' outline of that width in pixels.
    TTF_Font* Get(int face, int pixelSize, bool bold, int outline = 0);
    // The face to draw a character with: the primary one unless only the
    // fallback has the glyph.
    int FaceFor(char32_t character);

private:
    struct FaceFile {
        std::string path;
        int index = 0;
        bool syntheticBold = false;
        std::shared_ptr<const std::vector<unsigned char>> data;  // shared by regular and emboldened
    };
    using FontKey = std::tuple<int, int, bool, int>;

    bool Load(FaceFile& file, const std::string& path, int index);
    bool Provides(int face, char32_t character);

    FaceFile m_files[kFaceCount][2];  // [face][bold]
    std::map<FontKey, TTF_Font*> m_fonts;
    std::unordered_map<char32_t, std::int8_t> m_faceOf;
};

}  // namespace sdl
