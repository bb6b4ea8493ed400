#pragma once

#include "engine/Renderer.h"

namespace sdl {

// Stands between the world and the window's renderer. It draws only the
// frames that will be shown (when the game runs several steps per displayed
// frame, the steps in between are not drawn), and it keeps read-backs true:
// the window's back buffer holds nothing useful once a frame is presented, so
// a read-back of a frame that was not drawn, or was already presented, first
// draws the world as it stands.
class SdlWindowFrameRenderer : public engine::Renderer {
public:
    explicit SdlWindowFrameRenderer(engine::Renderer& inner) : m_inner(inner) {}

    void Render(const engine::World& world) override;
    engine::PixelImage ReadPixels() const override;

    // Whether Render draws (the last step before a present) or only notes
    // the world.
    void SetDrawing(bool drawing) { m_drawing = drawing; }
    // Draws the world unless the back buffer already shows it.
    void DrawIfStale() const;
    // The back buffer was presented: its content is gone.
    void Presented() { m_fresh = false; }
    bool fresh() const { return m_fresh; }

private:
    engine::Renderer& m_inner;
    mutable const engine::World* m_world = nullptr;
    mutable bool m_fresh = false;
    bool m_drawing = true;
};

}  // namespace sdl
