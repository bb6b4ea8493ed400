/*
 * Answers the text layout's measuring questions by fetching the opened face from a borrowed
 * FontSet and asking SDL2_ttf for its numbers, with zeros where no face is found.
 */
#include "platform/sdl/FontSetMeasure.h"

#include <SDL2/SDL_ttf.h>

#include <string>

#include "platform/sdl/FontSet.h"

namespace sdl {

bool FontSetMeasure::available() const {
    return m_fonts.available();
}

int FontSetMeasure::FaceFor(char32_t character) {
    return m_fonts.FaceFor(character);
}

int FontSetMeasure::Advance(std::string_view utf8, const engine::FontKey& font) {
    TTF_Font* f = m_fonts.Get(font.face, font.size, font.bold);
    if (!f || utf8.empty()) return 0;
    int w = 0;
    int h = 0;
    const std::string text(utf8);  // SDL2_ttf wants a terminated string
    return TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 ? w : 0;
}

engine::LineMetrics FontSetMeasure::Metrics(const engine::FontKey& font) {
    TTF_Font* f = m_fonts.Get(font.face, font.size, font.bold);
    if (!f) return {};
    // SDL2_ttf gives the descent as a negative number, so -4 is returned as 4.
    return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

}  // namespace sdl
