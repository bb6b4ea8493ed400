#include "platform/sdl/TextPaintCost.h"

#include <algorithm>

namespace sdl {
namespace {

constexpr double kLayoutFloor = 20e-6;
constexpr double kFillFloor = 0.15e-6;
constexpr double kOutlineFloor = 0.3e-6;
constexpr double kPixelFloor = 1e-9;
// How far a cheaper step than foreseen lowers the rate, and how far at most
// a dearer one raises it at once (a step held up by something else, the
// thread put aside, does not make every text wait for frames of its own).
constexpr double kEase = 0.2;
constexpr double kMostRise = 4.0;

// Characters other than spaces; a byte that does not continue a UTF-8
// sequence starts one.
int Glyphs(std::string_view text) {
    int n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u && c != ' ') ++n;
    return n;
}

double Pixels(int width, int height, int outline) {
    const int o = std::max(0, outline);
    return static_cast<double>(std::max(0, width + 2 * o)) * static_cast<double>(std::max(0, height + 2 * o));
}

}  // namespace

double TextPaintCost::FillUnits(std::string_view text, int pixelSize) {
    return static_cast<double>(Glyphs(text)) * static_cast<double>(std::max(1, pixelSize));
}

double TextPaintCost::OutlineUnits(std::string_view text, int pixelSize, int outline) {
    if (outline <= 0) return 0.0;
    return static_cast<double>(Glyphs(text)) * static_cast<double>(std::max(1, pixelSize + 2 * outline));
}

double TextPaintCost::Fill(std::string_view text, int pixelSize) const {
    return m_fill * FillUnits(text, pixelSize);
}

double TextPaintCost::Outline(std::string_view text, int pixelSize, int outline) const {
    return m_outline * OutlineUnits(text, pixelSize, outline);
}

double TextPaintCost::Piece(std::string_view text, int pixelSize, int outline) const {
    return Fill(text, pixelSize) + Outline(text, pixelSize, outline);
}

double TextPaintCost::Finish(int width, int height, int outline) const {
    return m_pixel * Pixels(width, height, outline);
}

double TextPaintCost::Calibrated(double rate, double measured, double floor) {
    if (measured >= rate) return std::min(measured, rate * kMostRise);
    return std::max(floor, rate + (measured - rate) * kEase);
}

void TextPaintCost::LaidOut(double seconds) {
    m_layout = Calibrated(m_layout, seconds, kLayoutFloor);
}

void TextPaintCost::Filled(std::string_view text, int pixelSize, double seconds) {
    const double units = FillUnits(text, pixelSize);
    if (units > 0.0) m_fill = Calibrated(m_fill, seconds / units, kFillFloor);
}

void TextPaintCost::Outlined(std::string_view text, int pixelSize, int outline, double seconds) {
    const double units = OutlineUnits(text, pixelSize, outline);
    if (units > 0.0) m_outline = Calibrated(m_outline, seconds / units, kOutlineFloor);
}

void TextPaintCost::Finished(int width, int height, int outline, double seconds) {
    const double pixels = Pixels(width, height, outline);
    if (pixels > 0.0) m_pixel = Calibrated(m_pixel, seconds / pixels, kPixelFloor);
}

}  // namespace sdl
