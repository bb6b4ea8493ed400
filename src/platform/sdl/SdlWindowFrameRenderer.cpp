#include "platform/sdl/SdlWindowFrameRenderer.h"

#include "platform/sdl/SdlWindowFrameSignature.h"

namespace sdl {

void SdlWindowFrameRenderer::Draw(const engine::World& world) const {
    m_inner.Render(world);
    m_drawnSignature = FrameSignature(world);
    m_fresh = true;
}

void SdlWindowFrameRenderer::Render(const engine::World& world) {
    m_world = &world;
    m_unchanged = false;
    m_fresh = false;
    if (!m_drawing) return;
    if (m_shown && !m_invalid && m_skipped < kMaxSkippedFrames && FrameSignature(world) == m_shownSignature) {
        ++m_skipped;
        m_unchanged = true;
        return;
    }
    Draw(world);
}

void SdlWindowFrameRenderer::DrawIfStale() const {
    // Drawing only reads the world, so drawing it again here is safe.
    if (!m_fresh && m_world) Draw(*m_world);
}

engine::PixelImage SdlWindowFrameRenderer::ReadPixels() const {
    DrawIfStale();
    return m_inner.ReadPixels();
}

void SdlWindowFrameRenderer::Presented() {
    m_shownSignature = m_drawnSignature;
    m_shown = true;
    m_invalid = false;
    m_skipped = 0;
    m_fresh = false;
}

}  // namespace sdl
