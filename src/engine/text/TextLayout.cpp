/*
 * Turns a text widget's settings into positioned pieces of text for a backend to draw. LayOut cuts
 * the styled runs into tokens, measures them, splits words wider than the box, breaks the
 * paragraphs into line spans, then sets offsets and baselines. Line spans are index ranges into
 * the token list, so that list must be final before breaking begins. LayOutToFit repeats the whole
 * layout at smaller scales, looking for one that fits. The key functions build cache strings, so a
 * new setting that changes the result has to be added to them as well.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/text/LineBreakRules.h"
#include "engine/text/Utf8Reader.h"

namespace engine {
namespace {

// LayOut adds one entry per run, and Piece::style is its index. The size is already scaled to
// pixels. Two runs that look alike still get separate entries.
struct Style {
    int size;
    Rgba8 color;
};

struct Piece {
    std::string text;
    int style = 0;
    int face = 0;
    int width = 0;
};

// An unbreakable stretch: a word (which may change style inside), the
// spaces between words, or a forced line break.
struct Token {
    enum Kind { kWord, kSpace, kNewline } kind = kWord;
    std::vector<Piece> pieces;
    int width = 0;
    int counted = 0;  // characters that count towards a last line's length
};

// The words of one line: tokens [begin, end), spaces at either end not drawn.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Pieces first hold x from the line's own start and a baseline of 0. The last pass of LayOut turns
// both into positions in the block.
struct Line {
    std::vector<PlacedText> pieces;
    int width = 0;
};

// The share of a line's free width that goes to its left. Centre anchors fall to the default.
float HorizontalFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0.0f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.5f;
    }
}

// Extends the last piece while style and face stay the same and otherwise opens a new one, so a
// word that changes colour or font midway remains one token. Appending does not update widths, so
// it must happen before measuring.
void AppendTo(Token& token, std::string_view bytes, int style, int face) {
    if (token.pieces.empty() || token.pieces.back().style != style || token.pieces.back().face != face)
        token.pieces.push_back({std::string(), style, face, 0});
    token.pieces.back().text.append(bytes);
}

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Width of the words [begin, end) set on one line, with the spaces between
// them but not those at either end.
int SpanWidth(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    // A span of nothing but spaces shrinks to begin == end here and has width 0.
    while (begin < end && tokens[begin].kind == Token::kSpace)
        ++begin;
    while (end > begin && tokens[end - 1].kind == Token::kSpace)
        --end;
    int width = 0;
    for (std::size_t i = begin; i < end; ++i)
        width += tokens[i].width;
    return width;
}

// Space tokens have a count of 0, so the ends need no trimming here, unlike in SpanWidth.
int SpanCount(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    int count = 0;
    for (std::size_t i = begin; i < end; ++i)
        count += tokens[i].counted;
    return count;
}

// A paragraph's last line holds at least this many characters besides its
// punctuation, when the line above can give them.
constexpr int kMinLastLine = 3;

// Greedy breaking of one paragraph (tokens [begin, end), no forced breaks),
// then the last line filled from the line above where it came out too short.
void BreakParagraph(const std::vector<Token>& tokens, std::size_t begin, std::size_t end, bool wrap,
                    float boxWidth, std::vector<LineSpan>& lines) {
    // The vector already holds the lines of earlier paragraphs. Remembering where this one starts
    // keeps the filling step below from taking words across a forced break.
    const std::size_t first = lines.size();
    LineSpan line{begin, begin};
    int x = 0;
    int pendingSpace = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::kSpace) {
            // A space's width is held back until a word follows it on the same line, so trailing
            // spaces never push a line over the box. At x == 0 it is leading space and adds
            // nothing.
            if (x > 0) pendingSpace = t.width;
            continue;
        }
        // With a box of 100, x at 60, a space of 5 and a word of 40, the sum is 105 and the word
        // starts a new line with x = 40. The x > 0 test lets the first word stand even when it is
        // too wide, which avoids an empty line before it.
        if (wrap && x > 0 && static_cast<float>(x + pendingSpace + t.width) > boxWidth) {
            line.end = i;
            lines.push_back(line);
            // The new span starts at the word itself. The space before it stays at the end of the
            // span above, where it is trimmed before drawing.
            line = {i, i};
            x = 0;
        } else {
            x += pendingSpace;
        }
        pendingSpace = 0;
        x += t.width;
    }
    // This also runs for an empty paragraph, which yields one empty span, so a blank line still
    // takes up height.
    line.end = end;
    lines.push_back(line);
    if (!wrap || lines.size() - first < 2) return;

    // These references stay valid because nothing is added to the vector from here on.
    LineSpan& last = lines.back();
    LineSpan& above = lines[lines.size() - 2];
    while (SpanCount(tokens, last.begin, last.end) < kMinLastLine) {
        // The last word of the line above comes down.
        std::size_t word = last.begin;
        while (word > above.begin && tokens[word - 1].kind == Token::kSpace)
            --word;
        if (word == above.begin) return;
        --word;
        // The end of what would remain above, without its trailing spaces. If that reaches
        // above.begin, the word was the only one there and must stay.
        std::size_t kept = word;
        while (kept > above.begin && tokens[kept - 1].kind == Token::kSpace)
            --kept;
        // The line above must not end up as short as the one it gives to.
        if (kept == above.begin || SpanCount(tokens, above.begin, word) < kMinLastLine) return;
        // The width is taken over the joined range with its inner spaces, since the moved word
        // must not make the last line overflow.
        if (static_cast<float>(SpanWidth(tokens, word, last.end)) > boxWidth) return;
        above.end = word;
        last.begin = word;
    }
}

}  // namespace

Rgba8 Rgba8::From(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Without rich text the whole string becomes a single run, so tags in it appear as ordinary
// characters. When the text is tintable, color keeps its default of opaque white.
TextLayoutSpec TextLayoutSpec::For(const Text& text, float scale, float boxWidth, bool tintable) {
    TextLayoutSpec spec;
    if (text.richText) {
        spec.runs = ParseRichText(text.text);
    } else {
        spec.runs.emplace_back();
        spec.runs.back().text = text.text;
    }
    spec.baseSize = static_cast<float>(text.fontSize);
    spec.scale = scale;
    if (!tintable) {
        spec.color = Rgba8::From(text.color);
        // Opacity is applied when the text is drawn. Keeping it here would apply it twice.
        spec.color.a = 255;
    }
    spec.bold = text.bold;
    spec.wrap = text.wrap;
    spec.boxWidth = boxWidth;
    spec.lineSpacing = text.lineSpacing;
    spec.alignment = text.alignment;
    return spec;
}

// Width and alpha must both be above zero, since either one at zero leaves nothing to see.
bool HasTextOutline(const Text& text) {
    return text.outlineWidth > 0.0f && text.outlineColor.a > 0.0f;
}

// One tint multiplies the whole picture, so an outline or a second colour inside the text would be
// changed along with the main colour. With rich text off, "<color=" is plain characters and does
// no harm.
bool IsTintableText(const Text& text) {
    return !HasTextOutline(text) && (!text.richText || text.text.find("<color=") == std::string::npos);
}

// Best fit, the minimum size and the box height are included because they decide how far
// LayOutToFit shrinks the text. Sizes are rounded to two decimals, so tiny changes of the box
// share a key.
std::string TextLayoutKey(const Text& text, float scale, bool tintable) {
    const Rect box = text.rectTransform().rect();
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "|%d|%d|%d|%d|%d|%d|%d|%.3f|%.2f|%.2f|%.4f|", text.richText ? 1 : 0,
                  text.fontSize, text.bold ? 1 : 0, static_cast<int>(text.alignment), text.wrap ? 1 : 0,
                  text.bestFit ? 1 : 0, text.minFontSize, static_cast<double>(text.lineSpacing),
                  static_cast<double>(box.width), static_cast<double>(box.height),
                  static_cast<double>(scale));
    std::string key = text.text;
    key += buffer;
    if (!tintable) {
        // Not the text's own alpha: the layout and its painting are opaque
        // (TextLayoutSpec::For) and take that alpha when drawn, so a text
        // fading in or out is laid out and painted once.
        const Rgba8 c = Rgba8::From(text.color);
        const Rgba8 o = Rgba8::From(text.outlineColor);
        std::snprintf(buffer, sizeof buffer, "%02x%02x%02x|%02x%02x%02x%02x|%.2f", c.r, c.g, c.b, o.r, o.g,
                      o.b, o.a, static_cast<double>(text.outlineWidth));
        key += buffer;
    }
    return key;
}

// Colour and alignment are left out because neither changes the number or height of lines.
std::string TextHeightKey(const Text& text, float width, float scale) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "|%d|%d|%d|%.3f|%.2f|%.4f", text.richText ? 1 : 0, text.fontSize,
                  text.wrap ? 1 : 0, static_cast<double>(text.lineSpacing), static_cast<double>(width),
                  static_cast<double>(scale));
    return text.text + buffer + (text.bold ? "b" : "");
}

float VerticalAlignFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0.0f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.5f;
    }
}

// Text far beyond anything the game shows (a damaged name of megabytes, a
// size tag of millions of pixels) would need more memory for its glyphs and
// pictures than there is, or sizes past int: it is left out, with a line.
bool TextLayout::Drawable(const TextLayoutSpec& spec) {
    constexpr std::size_t kMaxBytes = std::size_t{1} << 16;
    constexpr float kMaxPixels = 4096.0f;
    std::size_t bytes = 0;
    float largest = spec.baseSize;
    for (const auto& run : spec.runs) {
        bytes += run.text.size();
        largest = std::max(largest, static_cast<float>(run.size));
    }
    // Tags can ask for more than the base size, so the largest size decides. A size of 3000 at
    // scale 2 makes 6000 pixels and is refused.
    const float pixels = largest * spec.scale;
    if (bytes <= kMaxBytes && std::isfinite(pixels) && pixels <= kMaxPixels) return true;
    Log::Error("Text: a text of " + std::to_string(bytes) + " bytes at " + std::to_string(pixels) +
               " pixels cannot be drawn; it is left out");
    return false;
}

TextBlock TextLayout::LayOut(const TextLayoutSpec& spec) const {
    TextBlock block;
    block.scale = spec.scale;
    // Fonts are checked first, so a missing font does not also log an error about the text. The
    // block returned here has no lines and zero height.
    if (!m_fonts.available() || !Drawable(spec)) return block;

    // At least one pixel, so a strong shrink never asks the fonts for size 0.
    auto pixels = [&](float referenceSize) {
        return std::max(1, static_cast<int>(std::lround(referenceSize * spec.scale)));
    };
    auto keyOf = [&](int face, int size) { return FontKey{face, size, spec.bold}; };

    // Styles and tokens.
    std::vector<Style> styles;
    std::vector<Token> tokens;
    auto measure = [&](Piece& p) {
        p.width = m_fonts.Advance(p.text, keyOf(p.face, styles[static_cast<std::size_t>(p.style)].size));
    };
    // The word being built lives outside the loop over runs, so a style change in the middle of a
    // word opens no break there.
    Token word;
    auto finishWord = [&] {
        if (!word.pieces.empty()) tokens.push_back(std::move(word));
        word = Token{};
    };
    char32_t previous = 0;  // the character before, across style changes
    for (const auto& run : spec.runs) {
        const int style = static_cast<int>(styles.size());
        const Rgba8 color = run.hasColor ? Rgba8::From(run.color) : spec.color;
        styles.push_back({pixels(run.size > 0 ? static_cast<float>(run.size) : spec.baseSize), color});
        std::string_view text = run.text;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t start = i;
            const char32_t c = NextCodepoint(text, i);
            const std::string_view bytes = text.substr(start, i - start);
            if (c == '\r') continue;
            // Any word in progress is closed first, then the break gets a token of its own. Two
            // breaks in a row therefore leave an empty paragraph between them.
            if (c == '\n') {
                finishWord();
                tokens.push_back({Token::kNewline, {}, 0});
                previous = 0;
                continue;
            }
            if (c == ' ' || c == '\t') {
                // A space right after an opening bracket is no place to break.
                if (!word.pieces.empty() && NoLineEnd(previous)) {
                    // The previous character stays the bracket, so further spaces join the word
                    // too, and the next character is still tested against the bracket.
                    AppendTo(word, " ", style, 0);
                    continue;
                }
                finishWord();
                // Neighbouring spaces share one token, even across runs. BreakParagraph relies on
                // this, as it remembers the width of one space token only. Tabs are stored as
                // plain spaces.
                if (tokens.empty() || tokens.back().kind != Token::kSpace)
                    tokens.push_back({Token::kSpace, {}, 0});
                AppendTo(tokens.back(), " ", style, 0);
                previous = 0;
                continue;
            }
            if (word.pieces.empty() && NoLineStart(c) && tokens.size() >= 2 &&
                tokens.back().kind == Token::kSpace && tokens[tokens.size() - 2].kind == Token::kWord) {
                // Nor is a space right before closing punctuation: the word
                // before, the space and what follows stay together.
                Token space = std::move(tokens.back());
                tokens.pop_back();
                word = std::move(tokens.back());
                tokens.pop_back();
                // The spaces keep their own style and face inside the word. No widths need
                // adjusting, since nothing has been measured yet.
                for (auto& p : space.pieces)
                    AppendTo(word, p.text, p.style, p.face);
            }
            if (!word.pieces.empty() && MayBreakBetween(previous, c)) finishWord();
            AppendTo(word, bytes, style, m_fonts.FaceFor(c));
            if (CountsInLastLine(c)) ++word.counted;
            previous = c;
        }
    }
    finishWord();
    const float boxWidth = spec.boxWidth;
    // Without a positive width every word would count as too wide and be split into single
    // characters.
    const bool wrap = spec.wrap && boxWidth > 0.0f;
    std::vector<Token> measured;
    measured.reserve(tokens.size());
    for (auto& t : tokens) {
        for (auto& p : t.pieces) {
            measure(p);
            t.width += p.width;
        }
        if (!wrap || t.kind != Token::kWord || static_cast<float>(t.width) <= boxWidth) {
            measured.push_back(std::move(t));
            continue;
        }
        // Too wide for any line: it breaks between its characters.
        for (const auto& p : t.pieces) {
            // Each character becomes a word token with its own measured width, and BreakParagraph
            // then packs as many as fit on a line. A space that was joined to the word becomes a
            // word token as well, so it is not trimmed at a line's end.
            std::string_view text = p.text;
            for (std::size_t i = 0; i < text.size();) {
                const std::size_t start = i;
                const char32_t c = NextCodepoint(text, i);
                Token one{Token::kWord,
                          {{std::string(text.substr(start, i - start)), p.style, p.face, 0}},
                          0,
                          CountsInLastLine(c) ? 1 : 0};
                measure(one.pieces[0]);
                one.width = one.pieces[0].width;
                measured.push_back(std::move(one));
            }
        }
    }
    tokens = std::move(measured);

    // Lines: each paragraph broken on its own.
    std::vector<LineSpan> spans;
    std::size_t paragraph = 0;
    // The extra step at i == size closes the last paragraph. For "a" followed by a newline this
    // gives two lines, the second empty, and an empty text gives one line.
    for (std::size_t i = 0; i <= tokens.size(); ++i) {
        if (i < tokens.size() && tokens[i].kind != Token::kNewline) continue;
        BreakParagraph(tokens, paragraph, i, wrap, boxWidth, spans);
        paragraph = i + 1;
    }
    std::vector<Line> lines;
    lines.reserve(spans.size());
    for (const LineSpan& span : spans) {
        Line& line = lines.emplace_back();
        std::size_t begin = span.begin;
        std::size_t end = span.end;
        while (begin < end && tokens[begin].kind == Token::kSpace)
            ++begin;
        while (end > begin && tokens[end - 1].kind == Token::kSpace)
            --end;
        int x = 0;
        for (std::size_t i = begin; i < end; ++i) {
            for (const auto& p : tokens[i].pieces) {
                const Style& s = styles[static_cast<std::size_t>(p.style)];
                line.pieces.push_back({p.text, p.face, s.size, s.color, x, 0, p.width});
                x += p.width;
            }
        }
        line.width = x;
    }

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
            const LineMetrics m = m_fonts.Metrics(keyOf(face, size));
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.descent);
            skip = std::max(skip, m.lineSkip);
        };
        // An empty line has no pieces to measure, so it takes its height from face 0 at the base
        // size.
        if (line.pieces.empty()) addMetrics(0, baseSize);
        for (const auto& p : line.pieces)
            addMetrics(p.face, p.size);
        skip = std::max(skip, ascent + descent);
        // A line of 140 in a box of 200, centred, moves right by 30. A line of 260 gets -30 and
        // sticks out equally on both sides.
        const int offset =
            static_cast<int>(std::lround((boxWidth - static_cast<float>(line.width)) * alignFactor));
        std::vector<PlacedText> merged;
        for (auto& p : line.pieces) {
            p.x += offset;
            // All pieces of a line share the baseline of its tallest ascent, so mixed sizes stand
            // on one line.
            p.baseline = y + ascent;
            // Compares how the pieces look rather than their style index, so equal neighbours from
            // different runs or words join and the backend has fewer to draw. Pieces must also
            // touch exactly.
            if (!merged.empty() && merged.back().face == p.face && merged.back().size == p.size &&
                merged.back().x + merged.back().width == p.x && merged.back().color == p.color) {
                merged.back().text += p.text;
                merged.back().width += p.width;
            } else {
                merged.push_back(std::move(p));
            }
        }
        for (auto& p : merged)
            block.pieces.push_back(std::move(p));
        block.width = std::max(block.width, line.width);
        const bool last = li + 1 == lines.size();
        // Line spacing applies between lines and not below the last one. Three lines with a skip
        // of 40 and a spacing of 1.5 give 60 + 60 + 40 = 160.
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
    // Half a pixel of tolerance absorbs rounding in the box size.
    auto fits = [&](const TextBlock& b) {
        return static_cast<float>(b.height) <= boxHeight + 0.5f &&
               static_cast<float>(b.width) <= spec.boxWidth + 0.5f;
    };
    TextBlock full = LayOut(spec);
    // The base size is a divisor further down, so zero or less must leave here.
    if (fits(full) || spec.baseSize <= 0.0f) return full;
    const int high = static_cast<int>(std::lround(spec.baseSize * fullScale));
    const int low = std::max(1, static_cast<int>(std::lround(minBaseSize * fullScale)));
    // With no smaller size allowed, the full layout is returned even though it does not fit.
    if (low >= high) return full;
    // The largest base size in pixels that fits; the smallest allowed if none does.
    TextBlock best;
    bool found = false;
    int lo = low;
    int hi = high - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // The scale is chosen so that the base size comes out at exactly mid pixels. With a base
        // of 48 and a range of 12 to 47, the first try is 29, at scale 29/48. Sizes set by tags
        // shrink in proportion, while boxWidth is in pixels and stays as it is.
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
    spec.scale = static_cast<float>(low) / spec.baseSize;
    return LayOut(spec);
}

}  // namespace engine
