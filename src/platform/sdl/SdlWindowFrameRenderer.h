#pragma once

#include <cstdint>
#include <vector>

#include "engine/Renderer.h"
#include "platform/sdl/SdlWindowFrameSignature.h"

#include <SDL2/SDL_rect.h>

namespace sdl {

class SdlRenderer;

// Stands between the world and the window's renderer and draws only what is
// needed:
// - when the game runs several steps per displayed frame, only the last one
//   before a present is drawn;
// - a frame that would look exactly like the one on screen is not drawn or
//   presented at all (a still menu costs next to nothing), though at least
//   every kMaxSkippedFrames frames one is;
// - read-backs stay true: the back buffer holds nothing useful once a frame
//   is presented or skipped, so a read-back then first draws the world as it
//   stands, and a frame that left a new text for later is drawn again with
//   every text;
// - where the window keeps its pixels from one present to the next (SDL's
//   software renderer drawing into the window), a frame that differs from
//   the one on screen in a small part redraws only that part, to be
//   presented alone, and a still frame due to be shown again is shown from
//   the pixels already there;
// - where a picture was drawn from a copy of another size (the renderer's
//   allowance of resampling for the frame was spent), or a new text was left
//   out (its time for painting texts was spent), the next frame draws that
//   part again, though nothing there changed.
class SdlWindowFrameRenderer : public engine::Renderer {
public:
    static constexpr int kMaxSkippedFrames = 30;

    explicit SdlWindowFrameRenderer(engine::Renderer& inner) : m_inner(inner) {}

    // Redraws changed regions only, through `renderer` (the inner one).
    void EnablePartialRedraw(SdlRenderer& renderer) { m_regional = &renderer; }

    void Render(const engine::World& world) override;
    engine::PixelImage ReadPixels() const override;

    // Whether Render draws (the last step before a present) or only notes
    // the world.
    void SetDrawing(bool drawing) { m_drawing = drawing; }
    // Draws the world unless the back buffer already shows it.
    void DrawIfStale() const;
    // Whether the last Render found the frame on screen still right.
    bool unchanged() const { return m_unchanged; }
    // The back buffer was presented: its content is gone.
    void Presented();
    // The window's content was lost (uncovered, resized): draw the next frame.
    void Invalidate() { m_invalid = true; }
    bool fresh() const { return m_fresh; }
    // Whether the last drawn frame redrew only the part that changed.
    bool partial() const { return m_partial; }
    // The parts of the window (its pixels, top-left origin) the frame about
    // to be presented changed, for presenting only them; null when the whole
    // window is to be presented.
    const std::vector<SDL_Rect>* changedParts() const { return m_fresh && m_partial ? &m_regions : nullptr; }
    // Whether the last Render showed a still frame again without drawing it
    // (the window's pixels still held it).
    bool reshown() const { return m_reshown; }
    // Seconds spent drawing (the prints of the frame included) since the
    // last ResetDrawTime.
    double drawSeconds() const { return m_drawSeconds; }
    void ResetDrawTime() { m_drawSeconds = 0.0; }

private:
    void Draw(const engine::World& world) const;
    // Adds what the regional renderer's last drawing left approximate.
    void NoteApproximateParts() const;

    engine::Renderer& m_inner;
    mutable const engine::World* m_world = nullptr;
    mutable bool m_fresh = false;
    mutable FramePrints m_drawnPrints;
    FramePrints m_shownPrints;
    SdlRenderer* m_regional = nullptr;
    mutable bool m_partial = false;
    mutable bool m_reshown = false;
    std::vector<SDL_Rect> m_regions;
    bool m_shown = false;
    bool m_invalid = false;
    bool m_unchanged = false;
    bool m_drawing = true;
    int m_skipped = 0;
    mutable double m_drawSeconds = 0.0;
    mutable std::vector<SDL_Rect> m_drawnApproximate;
    std::vector<SDL_Rect> m_shownApproximate;
};

}  // namespace sdl
