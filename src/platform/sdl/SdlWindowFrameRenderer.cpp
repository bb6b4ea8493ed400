#include "platform/sdl/SdlWindowFrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlRenderer.h"

namespace sdl {

namespace {

// An object's screen box in window pixels (top-left origin), grown a little
// for outlines and rounding.
SDL_Rect PixelBox(const engine::Rect& box, int screenHeight) {
    constexpr int kPad = 4;
    const int x0 = static_cast<int>(std::floor(box.x)) - kPad;
    const int x1 = static_cast<int>(std::ceil(box.x + box.width)) + kPad;
    const int y0 = screenHeight - static_cast<int>(std::ceil(box.y + box.height)) - kPad;
    const int y1 = screenHeight - static_cast<int>(std::floor(box.y)) + kPad;
    return {x0, y0, x1 - x0, y1 - y0};
}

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
}

bool SdlWindowFrameRenderer::ChangedRegions(const FramePrints& now, std::vector<SDL_Rect>& regions) const {
    const FramePrints& shown = m_shownPrints;
    if (!m_regional || now.width != shown.width || now.height != shown.height ||
        now.objects.size() != shown.objects.size())
        return false;
    // Each change covers where the object was and where it is; overlapping
    // covers merge, so far-apart changes stay separate small regions.
    const SDL_Rect screen{0, 0, now.width, now.height};
    regions.clear();
    auto add = [&](SDL_Rect r) {
        SDL_Rect onScreen{};
        if (!SDL_IntersectRect(&r, &screen, &onScreen)) return;
        for (bool merged = true; merged;) {
            merged = false;
            for (auto it = regions.begin(); it != regions.end(); ++it) {
                if (SDL_HasIntersection(&*it, &onScreen)) {
                    SDL_UnionRect(&*it, &onScreen, &onScreen);
                    regions.erase(it);
                    merged = true;
                    break;
                }
            }
        }
        regions.push_back(onScreen);
    };
    for (const auto& part : m_shownApproximate)
        add(part);
    for (std::size_t i = 0; i < now.objects.size(); ++i) {
        if (now.objects[i].hash == shown.objects[i].hash) continue;
        add(PixelBox(shown.objects[i].box, now.height));
        add(PixelBox(now.objects[i].box, now.height));
        if (regions.size() > kMaxRegions) return false;
    }
    if (regions.empty()) return false;
    double area = 0.0;
    for (const auto& r : regions)
        area += static_cast<double>(r.w) * r.h;
    return area <= kMaxPartialShare * static_cast<double>(now.width) * now.height;
}

void SdlWindowFrameRenderer::Render(const engine::World& world) {
    m_world = &world;
    m_unchanged = false;
    m_fresh = false;
    if (!m_drawing) return;
    DrawTimer timer(m_drawSeconds);
    FramePrints now = TakeFramePrints(world);
    if (m_shown && !m_invalid && m_skipped < kMaxSkippedFrames && m_shownApproximate.empty() &&
        now.Signature() == m_shownPrints.Signature()) {
        ++m_skipped;
        m_unchanged = true;
        return;
    }
    m_drawnApproximate.clear();
    if (m_shown && !m_invalid && ChangedRegions(now, m_regions)) {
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
    // A picture read back (a screenshot) has every text: one a frame left
    // for later is painted now.
    if (m_regional && m_world && m_regional->textsDeferred()) {
        m_regional->PaintAllTextsInNextFrame();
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
