#include "platform/sdl/SdlWindowFrameRenderer.h"

#include <SDL.h>

#include "platform/sdl/ChangedRegions.h"
#include "platform/sdl/SdlRenderer.h"

namespace sdl {

namespace {

// Adds the time from its making to its end to `seconds`.
class DrawTimer {
public:
    explicit DrawTimer(double& seconds) : m_seconds(seconds), m_start(SDL_GetPerformanceCounter()) {}
    ~DrawTimer() {
        m_seconds += static_cast<double>(SDL_GetPerformanceCounter() - m_start) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    }
    DrawTimer(const DrawTimer&) = delete;
    DrawTimer& operator=(const DrawTimer&) = delete;

private:
    double& m_seconds;
    Uint64 m_start;
};

}  // namespace

void SdlWindowFrameRenderer::NoteApproximateParts() const {
    if (!m_regional) return;
    const auto& parts = m_regional->approximateParts();
    m_drawnApproximate.insert(m_drawnApproximate.end(), parts.begin(), parts.end());
}

void SdlWindowFrameRenderer::Draw(const engine::World& world) const {
    DrawTimer timer(m_drawSeconds);
    m_drawnApproximate.clear();
    m_inner.Render(world);
    NoteApproximateParts();
    m_drawnPrints = TakeFramePrints(world);
    m_fresh = true;
    m_partial = false;
    m_reshown = false;
}

void SdlWindowFrameRenderer::Render(const engine::World& world) {
    m_world = &world;
    m_unchanged = false;
    m_fresh = false;
    m_reshown = false;
    if (!m_drawing) return;
    DrawTimer timer(m_drawSeconds);
    FramePrints now = TakeFramePrints(world);
    if (m_shown && !m_invalid && m_shownApproximate.empty() && now.Signature() == m_shownPrints.Signature()) {
        if (m_skipped < kMaxSkippedFrames) {
            ++m_skipped;
            m_unchanged = true;
            return;
        }
        if (m_regional) {
            // The window's pixels still hold this frame: they are shown
            // again as they are.
            m_drawnApproximate.clear();
            m_drawnPrints = std::move(now);
            m_fresh = true;
            m_partial = false;
            m_reshown = true;
            return;
        }
    }
    m_drawnApproximate.clear();
    if (m_regional && m_shown && !m_invalid &&
        ChangedRegions::Find(m_shownPrints, now, m_shownApproximate, m_regions)) {
        m_regional->RenderRegions(world, m_regions);
        NoteApproximateParts();
        m_drawnPrints = std::move(now);
        m_fresh = true;
        m_partial = true;
        return;
    }
    m_inner.Render(world);
    NoteApproximateParts();
    m_drawnPrints = std::move(now);
    m_fresh = true;
    m_partial = false;
}

void SdlWindowFrameRenderer::DrawIfStale() const {
    // Drawing only reads the world, so drawing it again here is safe.
    if (!m_fresh && m_world) Draw(*m_world);
}

engine::PixelImage SdlWindowFrameRenderer::ReadPixels() const {
    DrawIfStale();
    // A picture read back (a screenshot) has every text and every picture
    // exactly: one a frame left for later is painted now.
    if (m_regional && m_world && (m_regional->textsDeferred() || !m_regional->approximateParts().empty())) {
        m_regional->PaintAllTextsInNextFrame();
        m_regional->DrawPicturesExactlyInNextFrame();
        Draw(*m_world);
    }
    return m_inner.ReadPixels();
}

void SdlWindowFrameRenderer::Presented() {
    m_shownPrints = m_drawnPrints;
    m_shownApproximate = m_drawnApproximate;
    m_shown = true;
    m_invalid = false;
    m_skipped = 0;
    m_fresh = false;
}

}  // namespace sdl
