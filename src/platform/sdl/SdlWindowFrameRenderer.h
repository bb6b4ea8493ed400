#pragma once

#include <cstdint>

#include "engine/Renderer.h"

namespace sdl {

// Stands between the world and the window's renderer and draws only what is
// needed:
// - when the game runs several steps per displayed frame, only the last one
//   before a present is drawn;
// - a frame that would look exactly like the one on screen is not drawn or
//   presented at all (a still menu costs next to nothing), though at least
//   every kMaxSkippedFrames frames one is;
// - read-backs stay true: the back buffer holds nothing useful once a frame
//   is presented or skipped, so a read-back then first draws the world as it
//   stands.
class SdlWindowFrameRenderer : public engine::Renderer {
public:
    static constexpr int kMaxSkippedFrames = 30;

    explicit SdlWindowFrameRenderer(engine::Renderer& inner) : m_inner(inner) {}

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

private:
    void Draw(const engine::World& world) const;

    engine::Renderer& m_inner;
    mutable const engine::World* m_world = nullptr;
    mutable bool m_fresh = false;
    mutable std::uint64_t m_drawnSignature = 0;
    std::uint64_t m_shownSignature = 0;
    bool m_shown = false;
    bool m_invalid = false;
    bool m_unchanged = false;
    bool m_drawing = true;
    int m_skipped = 0;
};

}  // namespace sdl
