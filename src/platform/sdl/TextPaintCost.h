#pragma once

#include <string_view>

namespace sdl {

// Foresees what the steps of painting a text cost, so that a frame with
// little time left for painting leaves a step to the next frame instead of
// starting it and running over: laying the text out; drawing a piece (its
// glyphs rasterised, outline and fill, at its pixel size); putting the
// pieces together into a texture (its area). Each kind of step has a rate,
// calibrated by what the steps measured so far: a step dearer than foreseen
// raises its rate to what it cost at once (up to a few times the rate), a
// cheaper one lowers it only a little (glyphs a font has drawn before cost a
// fraction of new ones, and the next text may well have new ones), never
// below a floor.
class TextPaintCost {
public:
    // Seconds foreseen.
    double Layout() const { return m_layout; }
    double Piece(std::string_view text, int pixelSize, int outline) const;
    double Finish(int width, int height, int outline) const;

    // What a step of each kind measured.
    void LaidOut(double seconds);
    void Painted(std::string_view text, int pixelSize, int outline, double seconds);
    void Finished(int width, int height, int outline, double seconds);

    // A piece's size in the units its rate is per: its glyphs times their
    // height with the outline, twice that for an outlined one (each glyph is
    // drawn again stroked).
    static double PieceUnits(std::string_view text, int pixelSize, int outline);

private:
    // A rate after a step measured at `measured`.
    static double Calibrated(double rate, double measured, double floor);

    // Seconds per text, per piece unit and per pixel. The starting rates
    // are those of glyphs not drawn before, on a desktop machine.
    double m_layout = 150e-6;
    double m_piece = 1.1e-6;
    double m_pixel = 3.5e-9;
};

}  // namespace sdl
