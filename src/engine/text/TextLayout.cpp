#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/text/LineBreakRules.h"
#include "engine/text/Utf8Reader.h"

namespace engine {
namespace {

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

struct Token {
    enum Kind { kWord, kSpace, kNewline } kind = kWord;
    std::vector<Piece> pieces;
    int width = 0;
};

struct Line {
    std::vector<PlacedText> pieces;
    int width = 0;
};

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

void AppendTo(Token& token, std::string_view bytes, int style, int face) {
    if (token.pieces.empty() || token.pieces.back().style != style || token.pieces.back().face != face)
        token.pieces.push_back({std::string(), style, face, 0});
    token.pieces.back().text.append(bytes);
}

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Rgba8 Rgba8::From(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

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
        spec.color.a = 255;
    }
    spec.bold = text.bold;
    spec.wrap = text.wrap;
    spec.boxWidth = boxWidth;
    spec.lineSpacing = text.lineSpacing;
    spec.alignment = text.alignment;
    return spec;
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

TextBlock TextLayout::LayOut(const TextLayoutSpec& spec) const {
    TextBlock block;
    block.scale = spec.scale;
    if (!m_fonts.available()) return block;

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
            if (c == '\n') {
                finishWord();
                tokens.push_back({Token::kNewline, {}, 0});
                previous = 0;
                continue;
            }
            if (c == ' ' || c == '\t') {
                finishWord();
                if (tokens.empty() || tokens.back().kind != Token::kSpace)
                    tokens.push_back({Token::kSpace, {}, 0});
                AppendTo(tokens.back(), " ", style, 0);
                previous = 0;
                continue;
            }
            const bool breakBefore = !word.pieces.empty() && !NoLineStart(c) && !NoLineEnd(previous) &&
                                     (IsWide(c) || IsWide(previous));
            if (breakBefore) finishWord();
            AppendTo(word, bytes, style, m_fonts.FaceFor(c));
            previous = c;
        }
    }
    finishWord();
    for (auto& t : tokens) {
        for (auto& p : t.pieces) {
            measure(p);
            t.width += p.width;
        }
    }

    // Lines.
    const float boxWidth = spec.boxWidth;
    const bool wrap = spec.wrap && boxWidth > 0.0f;
    std::vector<Line> lines(1);
    int x = 0;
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
        const int spaceWidth = pendingSpace ? pendingSpace->width : 0;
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
                    const std::size_t start = i;
                    NextCodepoint(text, i);
                    Token one{
                        Token::kWord, {{std::string(text.substr(start, i - start)), p.style, p.face, 0}}, 0};
                    measure(one.pieces[0]);
                    one.width = one.pieces[0].width;
                    placeWord(one);
                }
            }
        } else {
            placeWord(t);
        }
    }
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
            const LineMetrics m = m_fonts.Metrics(keyOf(face, size));
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.descent);
            skip = std::max(skip, m.lineSkip);
        };
        if (line.pieces.empty()) addMetrics(0, baseSize);
        for (const auto& p : line.pieces)
            addMetrics(p.face, p.size);
        skip = std::max(skip, ascent + descent);
        const int offset =
            static_cast<int>(std::lround((boxWidth - static_cast<float>(line.width)) * alignFactor));
        std::vector<PlacedText> merged;
        for (auto& p : line.pieces) {
            p.x += offset;
            p.baseline = y + ascent;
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
    auto fits = [&](const TextBlock& b) {
        return static_cast<float>(b.height) <= boxHeight + 0.5f &&
               static_cast<float>(b.width) <= spec.boxWidth + 0.5f;
    };
    TextBlock full = LayOut(spec);
    if (fits(full) || spec.baseSize <= 0.0f) return full;
    const int high = static_cast<int>(std::lround(spec.baseSize * fullScale));
    const int low = std::max(1, static_cast<int>(std::lround(minBaseSize * fullScale)));
    if (low >= high) return full;
    // The largest base size in pixels that fits; the smallest allowed if none does.
    TextBlock best;
    bool found = false;
    int lo = low;
    int hi = high - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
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
