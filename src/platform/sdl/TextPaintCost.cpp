#include "platform/sdl/TextPaintCost.h"

#include <algorithm>

namespace sdl {
namespace {

constexpr double kLayoutFloor = 20e-6;
constexpr double kPieceFloor = 0.3e-6;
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

}  // namespace

double TextPaintCost::PieceUnits(std::string_view text, int pixelSize, int outline) {
    const int o = std::max(0, outline);
    return static_cast<double>(Glyphs(text)) * static_cast<double>(std::max(1, pixelSize + 2 * o)) *
           (o > 0 ? 2.0 : 1.0);
}

double TextPaintCost::Piece(std::string_view text, int pixelSize, int outline) const {
    return m_piece * PieceUnits(text, pixelSize, outline);
}

double TextPaintCost::Finish(int width, int height, int outline) const {
    const int o = std::max(0, outline);
    return m_pixel * static_cast<double>(std::max(0, width + 2 * o)) *
           static_cast<double>(std::max(0, height + 2 * o));
}

double TextPaintCost::Calibrated(double rate, double measured, double floor) {
    if (measured >= rate) return std::min(measured, rate * kMostRise);
    return std::max(floor, rate + (measured - rate) * kEase);
}

void TextPaintCost::LaidOut(double seconds) {
    m_layout = Calibrated(m_layout, seconds, kLayoutFloor);
}

void TextPaintCost::Painted(std::string_view text, int pixelSize, int outline, double seconds) {
    const double units = PieceUnits(text, pixelSize, outline);
    if (units > 0.0) m_piece = Calibrated(m_piece, seconds / units, kPieceFloor);
}

void TextPaintCost::Finished(int width, int height, int outline, double seconds) {
    const int o = std::max(0, outline);
    const double pixels =
        static_cast<double>(std::max(0, width + 2 * o)) * static_cast<double>(std::max(0, height + 2 * o));
    if (pixels > 0.0) m_pixel = Calibrated(m_pixel, seconds / pixels, kPixelFloor);
}

}  // namespace sdl
