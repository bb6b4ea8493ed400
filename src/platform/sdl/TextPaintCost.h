#pragma once

#include <string_view>

namespace sdl {

// Foresees what the steps of painting a text cost, so that a frame with
// little time left for painting leaves a step to the next frame instead of
// starting it and running over: laying the text out; drawing a piece's fill
// (its glyphs rasterised at its pixel size) and, for an outlined text, its
// outline (the glyphs stroked, wider by the outline on each side); putting
// the pieces together into a texture (its area). Each kind of step has a
// rate, calibrated by what the steps measured so far: a step dearer than
// foreseen raises its rate to what it cost at once (up to a few times the
// rate), a cheaper one lowers it only a little (glyphs a font has drawn
// before cost a fraction of new ones, and the next text may well have new
// ones), never below a floor.
class TextPaintCost {
public:
    // Seconds foreseen.
    double Layout() const { return m_layout; }
    double Fill(std::string_view text, int pixelSize) const;
    double Outline(std::string_view text, int pixelSize, int outline) const;
    // The fill and, with `outline` > 0, the outline.
    double Piece(std::string_view text, int pixelSize, int outline) const;
    double Finish(int width, int height, int outline) const;

    // What a step of each kind measured.
    void LaidOut(double seconds);
    void Filled(std::string_view text, int pixelSize, double seconds);
    void Outlined(std::string_view text, int pixelSize, int outline, double seconds);
    void Finished(int width, int height, int outline, double seconds);

    // The units the rates of fills and outlines are per: the glyphs (not
    // spaces) times their height, with the outline on both sides for an
    // outline; none for an outline of no width.
    static double FillUnits(std::string_view text, int pixelSize);
    static double OutlineUnits(std::string_view text, int pixelSize, int outline);

private:
    // A rate after a step measured at `measured`.
    static double Calibrated(double rate, double measured, double floor);

    // Seconds per text, per unit of fills and of outlines, and per pixel.
    // The starting rates are those of glyphs not drawn before, on a desktop
    // machine.
    double m_layout = 150e-6;
    double m_fill = 0.8e-6;
    double m_outline = 1.5e-6;
    double m_pixel = 3.5e-9;
};

}  // namespace sdl
