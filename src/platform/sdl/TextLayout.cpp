/*
 * Turns styled UTF-8 runs into positioned pieces of text. LayOut first cuts the runs into word,
 * space and newline tokens, then measures them, since a break can be decided only when a whole
 * word's width is known. It then fills lines from left to right and, in a last pass, gives each
 * line its height, baseline and horizontal offset and joins neighbours that look alike. Tokens
 * refer to styles by index, and both lists stay unchanged while lines are filled. LayOutToFit runs
 * that whole process repeatedly at different scales.
 */
#include "platform/sdl/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/sdl/FontSet.h"

namespace sdl {
namespace {

// Decodes the code point at `i` and advances past it; a malformed byte reads
// as U+FFFD so that bad input still lays out.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    // The lead byte gives the sequence length; 0 marks a byte that cannot start one. The caller
    // must pass `i` inside the text, as the first byte is read unchecked.
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives
    // 0xE9.
    char32_t c = length == 1 ? b0 : b0 & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Skips one byte, not the whole length, so that a valid character right after a
            // cut-off sequence is still read. Every path advances `i`, which is what ends the
            // callers' loops.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return c;
}

// Characters of scripts written without spaces (a line may break between any two).
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool Among(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}

// Closing punctuation and small kana stay at the end of the line before.
bool NoLineStart(char32_t c) {
    return Among(c,
                 U"、。，．・：；？！ー）」』】〕｝〉》’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々…‥〜"
                 U",.!?:;)]}%");
}

// Opening brackets stay with the character after them.
bool NoLineEnd(char32_t c) {
    return Among(c, U"（「『【〔｛〈《‘“([{");
}

struct Style {
    int size;
    SDL_Color color;
};

// Text of one style and one face, the unit that is measured. `style` indexes the layout's style
// list; `width` stays 0 until measured, or if the font is missing.
struct Piece {
    std::string text;
    int style = 0;
    int face = 0;
    int width = 0;
};

// What a line break may not split, unless a word is wider than the box. A word whose colour
// changes midway is one token with two pieces, so the change opens no place to break.
struct Token {
    enum Kind { kWord, kSpace, kNewline } kind = kWord;
    std::vector<Piece> pieces;
    int width = 0;
};

struct Line {
    std::vector<PlacedText> pieces;
    int width = 0;
};

float HorizontalFactor(engine::TextAnchor a) {
    switch (a) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::LowerLeft:
            return 0.0f;
        case engine::TextAnchor::UpperRight:
        case engine::TextAnchor::MiddleRight:
        case engine::TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.5f;
    }
}

void AppendTo(Token& token, std::string_view bytes, int style, int face) {
    if (token.pieces.empty() || token.pieces.back().style != style || token.pieces.back().face != face)
        token.pieces.push_back({std::string(), style, face, 0});
    token.pieces.back().text.append(bytes);
}

}  // namespace

TextBlock TextLayout::LayOut(const TextLayoutSpec& spec) const {
    TextBlock block;
    block.scale = spec.scale;
    if (!m_fonts.available()) return block;

    // Rounds to whole pixels, at least 1, so a tiny scale never asks for a font of size 0.
    auto pixels = [&](float referenceSize) {
        return std::max(1, static_cast<int>(std::lround(referenceSize * spec.scale)));
    };
    auto fontOf = [&](int face, int size) { return m_fonts.Get(face, size, spec.bold); };
    auto measure = [&](Piece& p, const std::vector<Style>& styles) {
        int w = 0;
        int h = 0;
        TTF_Font* font = fontOf(p.face, styles[static_cast<std::size_t>(p.style)].size);
        if (font && TTF_SizeUTF8(font, p.text.c_str(), &w, &h) == 0) p.width = w;
    };

    // Styles and tokens.
    std::vector<Style> styles;
    std::vector<Token> tokens;
    Token word;
    auto finishWord = [&] {
        if (!word.pieces.empty()) tokens.push_back(std::move(word));
        word = Token{};
    };
    char32_t previous = 0;  // the character before, across style changes
    for (const auto& run : spec.runs) {
        int style = static_cast<int>(styles.size());
        SDL_Color color = spec.color;
        if (run.hasColor) {
            auto channel = [](float v) {
                return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            color = {channel(run.color.r), channel(run.color.g), channel(run.color.b), channel(run.color.a)};
        }
        styles.push_back({pixels(run.size > 0 ? static_cast<float>(run.size) : spec.baseSize), color});
        std::string_view text = run.text;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t start = i;
            char32_t c = NextCodepoint(text, i);
            std::string_view bytes = text.substr(start, i - start);
            // Dropped without ending the word, so "\r\n" makes a single line break.
            if (c == '\r') continue;
            if (c == '\n') {
                finishWord();
                tokens.push_back({Token::kNewline, {}, 0});
                previous = 0;
                continue;
            }
            if (c == ' ' || c == '\t') {
                finishWord();
                // Neighbouring spaces share one token, even across runs, because line filling
                // remembers a single pending space token. A tab counts as one space.
                if (tokens.empty() || tokens.back().kind != Token::kSpace)
                    tokens.push_back({Token::kSpace, {}, 0});
                AppendTo(tokens.back(), " ", style, FontSet::kPrimary);
                previous = 0;
                continue;
            }
            // Wide text is cut into tokens here, by the character on either side. "「日本」" becomes
            // "「日" and "本」": the opening bracket holds 日, and the closing one may not start a
            // token. Between two Latin letters no cut is made.
            bool breakBefore = !word.pieces.empty() && !NoLineStart(c) && !NoLineEnd(previous) &&
                               (IsWide(c) || IsWide(previous));
            if (breakBefore) finishWord();
            AppendTo(word, bytes, style, m_fonts.FaceFor(c));
            previous = c;
        }
    }
    finishWord();
    for (auto& t : tokens) {
        for (auto& p : t.pieces) {
            measure(p, styles);
            t.width += p.width;
        }
    }

    // Lines.
    const float boxWidth = spec.boxWidth;
    const bool wrap = spec.wrap && boxWidth > 0.0f;
    std::vector<Line> lines(1);
    int x = 0;
    // A space waits here until a word follows it on the same line, so spaces at a wrap or before a
    // newline add no width. It points into `tokens`, which must not grow from here on.
    const Token* pendingSpace = nullptr;
    auto place = [&](const Token& t) {
        for (const auto& p : t.pieces) {
            const Style& s = styles[static_cast<std::size_t>(p.style)];
            lines.back().pieces.push_back({p.text, p.face, s.size, s.color, x, 0, p.width});
            x += p.width;
        }
    };
    auto newLine = [&] {
        lines.back().width = x;
        lines.emplace_back();
        x = 0;
        pendingSpace = nullptr;
    };
    auto placeWord = [&](const Token& t) {
        int spaceWidth = pendingSpace ? pendingSpace->width : 0;
        // With a box of 100, x at 60, a space of 10 and a word of 40, the sum of 110 starts a new
        // line and the space is dropped. Requiring x > 0 avoids an empty line before a word that
        // would not fit there either.
        if (wrap && x > 0 && static_cast<float>(x + spaceWidth + t.width) > boxWidth) {
            newLine();
        } else if (pendingSpace) {
            place(*pendingSpace);
        }
        pendingSpace = nullptr;
        place(t);
    };
    for (const auto& t : tokens) {
        if (t.kind == Token::kNewline) {
            newLine();
        } else if (t.kind == Token::kSpace) {
            pendingSpace = &t;
        } else if (wrap && static_cast<float>(t.width) > boxWidth) {
            // Too wide for any line: it starts a line and breaks between its characters.
            if (x > 0) newLine();
            pendingSpace = nullptr;
            for (const auto& p : t.pieces) {
                std::string_view text = p.text;
                for (std::size_t i = 0; i < text.size();) {
                    std::size_t start = i;
                    NextCodepoint(text, i);
                    // Each character is placed as a word of its own, without the punctuation
                    // rules. One wider than the box still gets a line, and the last line stays
                    // open for the next token.
                    Token one{
                        Token::kWord, {{std::string(text.substr(start, i - start)), p.style, p.face, 0}}, 0};
                    measure(one.pieces[0], styles);
                    one.width = one.pieces[0].width;
                    placeWord(one);
                }
            }
        } else {
            placeWord(t);
        }
    }
    // newLine records the width only of lines it closes, so the last one is recorded here.
    lines.back().width = x;

    // Vertical placement, alignment and merging of neighbours in one style.
    const int baseSize = pixels(spec.baseSize);
    const float alignFactor = HorizontalFactor(spec.alignment);
    int y = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        int ascent = 0;
        int descent = 0;
        int skip = 0;
        auto addMetrics = [&](int face, int size) {
            if (TTF_Font* f = fontOf(face, size)) {
                ascent = std::max(ascent, TTF_FontAscent(f));
                // SDL_ttf gives the descent as a negative number below the baseline, hence the
                // sign change.
                descent = std::max(descent, -TTF_FontDescent(f));
                skip = std::max(skip, TTF_FontLineSkip(f));
            }
        };
        // A blank line has no pieces to measure, so it takes its height from the primary face at
        // the base size.
        if (line.pieces.empty()) addMetrics(FontSet::kPrimary, baseSize);
        for (const auto& p : line.pieces)
            addMetrics(p.face, p.size);
        // Ascent and descent can come from different fonts: 40 and 10 in one, 30 and 20 in another
        // need 60, though each font's own skip may be 50.
        skip = std::max(skip, ascent + descent);
        // A line of 120 centred in a box of 200 moves by 40. A line wider than the box gets a
        // negative offset when centred or right-aligned, and sticks out on the left.
        int offset = static_cast<int>(std::lround((boxWidth - static_cast<float>(line.width)) * alignFactor));
        std::vector<PlacedText> merged;
        for (auto& p : line.pieces) {
            p.x += offset;
            p.baseline = y + ascent;
            // Compares the look rather than the style index, so words, spaces and even separate
            // runs of equal look become one piece. The joined width is the sum of the parts, which
            // keeps later pieces where they were placed.
            if (!merged.empty() && merged.back().face == p.face && merged.back().size == p.size &&
                merged.back().x + merged.back().width == p.x &&
                std::memcmp(&merged.back().color, &p.color, sizeof(SDL_Color)) == 0) {
                merged.back().text += p.text;
                merged.back().width += p.width;
            } else {
                merged.push_back(std::move(p));
            }
        }
        for (auto& p : merged)
            block.pieces.push_back(std::move(p));
        block.width = std::max(block.width, line.width);
        bool last = li + 1 == lines.size();
        // Line spacing applies between lines, not after the last. Three lines of skip 50 at
        // spacing 1.2 give 60 + 60 + 50 = 170.
        y += last ? skip
                  : std::max(1, static_cast<int>(std::lround(static_cast<float>(skip) * spec.lineSpacing)));
    }
    block.height = y;
    block.lineCount = static_cast<int>(lines.size());
    block.scale = spec.scale;
    return block;
}

TextBlock TextLayout::LayOutToFit(TextLayoutSpec spec, float boxHeight, float minBaseSize) const {
    const float fullScale = spec.scale;
    // The half pixel allows for box sizes that are not whole while text sizes are.
    auto fits = [&](const TextBlock& b) {
        return static_cast<float>(b.height) <= boxHeight + 0.5f &&
               static_cast<float>(b.width) <= spec.boxWidth + 0.5f;
    };
    TextBlock full = LayOut(spec);
    // Text that fits costs one layout. The check on the base size also guards the divisions by it
    // below.
    if (fits(full) || spec.baseSize <= 0.0f) return full;
    const int high = static_cast<int>(std::lround(spec.baseSize * fullScale));
    const int low = std::max(1, static_cast<int>(std::lround(minBaseSize * fullScale)));
    if (low >= high) return full;
    // The largest base size in pixels that fits; the smallest allowed if none does.
    TextBlock best;
    bool found = false;
    int lo = low;
    // The full size has already failed, so the search starts one pixel below it. From 24 to 47, if
    // 30 is the largest that fits, it tries 35, 29, 32, 30 and 31. This relies on smaller sizes
    // fitting whenever a larger one does.
    int hi = high - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        // Makes the base size come out at `mid` pixels, while runs with their own size shrink in
        // proportion. The box width is already in pixels and stays as it is.
        spec.scale = static_cast<float>(mid) / spec.baseSize;
        TextBlock b = LayOut(spec);
        if (fits(b)) {
            best = std::move(b);
            found = true;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (found) return best;
    // Nothing fitted, so this block may still be larger than the box.
    spec.scale = static_cast<float>(low) / spec.baseSize;
    return LayOut(spec);
}

}  // namespace sdl
