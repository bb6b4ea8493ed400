#include "platform/sdl/SdlWindowFrameRenderer.h"

namespace sdl {

void SdlWindowFrameRenderer::Render(const engine::World& world) {
    m_world = &world;
    if (!m_drawing) {
        m_fresh = false;
        return;
    }
    m_inner.Render(world);
    m_fresh = true;
}

void SdlWindowFrameRenderer::DrawIfStale() const {
    if (m_fresh || !m_world) return;
    // Drawing only reads the world, so drawing it again here is safe.
    m_inner.Render(*m_world);
    m_fresh = true;
}

engine::PixelImage SdlWindowFrameRenderer::ReadPixels() const {
    DrawIfStale();
    return m_inner.ReadPixels();
}

}  // namespace sdl
