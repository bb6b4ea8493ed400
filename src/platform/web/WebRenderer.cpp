/*
 * Draws a world's images and texts on the page's canvas, one frame for each Render call. For each
 * object, ClipFor cuts the screen down by the masks above it, then DrawObject hands its widgets to
 * DrawImage and DrawText. Boxes are turned from a bottom-left origin to the canvas's top-left one
 * using the height Render stores, so that has to be set before any drawing. The object also
 * registers itself as the text measurer, and can read back or encode what the canvas shows.
 */
#include "platform/web/WebRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "engine/draw/DrawnWidgets.h"
#include "platform/web/WebColor.h"
#include "platform/web/WebFramePicture.h"
#include "platform/web/WebHost.h"

namespace web {
namespace {

// Strict on both sides, so spans that only touch, such as 0 to 10 and 10 to 20, do not overlap.
bool Overlap(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

}  // namespace

WebRenderer::WebRenderer() {
    engine::TextMeasurer::Set(this);
}

WebRenderer::~WebRenderer() {
    // Another measurer may have been set since, and that one is left in place; only this object's
    // own registration is withdrawn.
    if (engine::TextMeasurer::Get() == this) engine::TextMeasurer::Set(nullptr);
}

WebRenderer::Box WebRenderer::ToCanvas(const engine::Rect& r) const {
    // The top edge becomes the origin: on a screen 1920 high, a rect at y 100 with height 50
    // starts at 1920 - 150 = 1770.
    return {r.x, m_screenHeight - (r.y + r.height), r.width, r.height};
}

void WebRenderer::Render(const engine::World& world) {
    m_width = world.screenWidth();
    m_height = world.screenHeight();
    m_screenHeight = static_cast<float>(m_height);
    m_drawCalls = 0;
    m_pendingPictures = 0;
    host_canvas_begin(m_width, m_height);
    // Forgets the clip of the frame before, so the first ApplyClip reaches the page even when its
    // box is the same.
    m_clipApplied = false;

    // The whole screen is drawn: scenes cover what lies around a letterboxed
    // canvas with their own background; where nothing does, the page's felt
    // shows through.
    const Box canvas{0, 0, static_cast<float>(m_width), m_screenHeight};
    world.ForEachDrawn([&](const engine::GameObject& object) {
        Box clip = canvas;
        if (ClipFor(object, clip)) DrawObject(object, clip);
    });
    host_canvas_unclip();
    m_clipApplied = false;
    m_text.EndFrame();
}

// Narrows clip by each masked ancestor; the walk starts at the parent, so an object's own mask
// does not cut the object itself. Masks spanning x 0 to 100 and 60 to 200 leave 60 to 100. When
// nothing is left it returns false, and clip may then be only partly narrowed.
bool WebRenderer::ClipFor(const engine::GameObject& object, Box& clip) const {
    for (const engine::GameObject* p = object.parent(); p; p = p->parent()) {
        if (!p->GetComponent<engine::RectMask>()) continue;
        const Box mask = ToCanvas(p->rect().WorldRect());
        const float x0 = std::max(clip.x, mask.x);
        const float y0 = std::max(clip.y, mask.y);
        const float x1 = std::min(clip.x + clip.w, mask.x + mask.w);
        const float y1 = std::min(clip.y + clip.h, mask.y + mask.h);
        if (x1 <= x0 || y1 <= y0) return false;
        clip = {x0, y0, x1 - x0, y1 - y0};
    }
    return clip.w > 0 && clip.h > 0;
}

void WebRenderer::ApplyClip(const Box& clip) {
    // Exact comparison is enough: objects under the same masks get identical boxes, and a mismatch
    // costs only one more host call.
    if (m_clipApplied && clip.x == m_clip.x && clip.y == m_clip.y && clip.w == m_clip.w && clip.h == m_clip.h)
        return;
    host_canvas_clip(clip.x, clip.y, clip.w, clip.h);
    m_clip = clip;
    m_clipApplied = true;
}

void WebRenderer::DrawObject(const engine::GameObject& object, const Box& clip) {
    engine::DrawWidgets(
        object, [&](const engine::Image& image, const engine::Color& tint) { DrawImage(image, tint, clip); },
        [&](const engine::Text& text, const engine::Color& tint) { DrawText(text, tint, clip); });
}

int WebRenderer::ImageHandle(const std::string& sprite) {
    auto it = m_images.find(sprite);
    // The answer is kept even when it is -1, so a name the site lacks is not looked up again for
    // each drawing.
    if (it == m_images.end())
        it = m_images.emplace(sprite, host_image_find(sprite.data(), sprite.size())).first;
    return it->second;
}

void WebRenderer::DrawImage(const engine::Image& image, const engine::Color& tint, const Box& clip) {
    const engine::RectTransform& rect = image.rectTransform();
    const Box box = ToCanvas(rect.WorldRect());
    if (box.w <= 0 || box.h <= 0 || !Overlap(box.x, box.x + box.w, clip.x, clip.x + clip.w) ||
        !Overlap(box.y, box.y + box.h, clip.y, clip.y + clip.h))
        return;
    const engine::Vector2 lossy = rect.lossyScale();
    const float unit = std::abs(lossy.y);  // pixels per reference pixel here
    const engine::Color color = engine::Tinted(image.color, tint);
    const float radius = std::round(image.cornerRadius * unit);
    ApplyClip(clip);

    bool drawn = false;
    if (!image.sprite.empty()) {
        const int handle = ImageHandle(image.sprite);
        if (handle >= 0) {
            Box dst = box;
            const std::uint32_t size = host_image_size(handle);
            const float pw = static_cast<float>(size >> 16);
            const float ph = static_cast<float>(size & 0xffffu);
            // With an unknown size (0) the picture fills the box. A 200 x 100 picture in a 300 x
            // 300 box fits at 1.5, so it is drawn 300 x 150, starting 75 pixels down.
            if (image.preserveAspect && pw > 0 && ph > 0) {
                const float fit = std::min(box.w / pw, box.h / ph);
                const float w = std::max(1.0f, std::round(pw * fit));
                const float h = std::max(1.0f, std::round(ph * fit));
                dst = {box.x + std::floor((box.w - w) / 2), box.y + std::floor((box.h - h) / 2), w, h};
            }
            // The two bits combine, so a picture mirrored both ways passes 3.
            const int flip = (lossy.x < 0.0f ? 1 : 0) | (lossy.y < 0.0f ? 2 : 0);
            if (color.a > 0.0f) {
                // Only 0, still loading, counts as pending; a picture that will never load returns
                // 1 and is not waited for.
                if (host_canvas_image(handle, dst.x, dst.y, dst.w, dst.h, PackRgba(color), flip) == 0)
                    ++m_pendingPictures;
                ++m_drawCalls;
            }
            // Set for a known picture even while it loads or is fully transparent, so the plain
            // box below stands in only for an empty or unknown sprite name.
            drawn = true;
        }
    }
    if (!drawn && color.a > 0.0f) {
        host_canvas_fill(box.x, box.y, box.w, box.h, radius, PackRgba(color));
        ++m_drawCalls;
    }

    if (const std::optional<engine::Color> line = engine::OutlineOf(image, tint)) {
        const float width = std::max(1.0f, std::round(image.outlineWidth * unit));
        host_canvas_stroke(box.x, box.y, box.w, box.h, radius, width, PackRgba(*line));
        ++m_drawCalls;
    }
}

void WebRenderer::DrawText(const engine::Text& text, const engine::Color& tint, const Box& clip) {
    const engine::RectTransform& rect = text.rectTransform();
    const engine::Vector2 lossy = rect.lossyScale();
    const float sx = std::abs(lossy.x);
    const float sy = std::abs(lossy.y);
    // Also keeps the division sx / sy below from dividing by zero.
    if (sx <= 0.0f || sy <= 0.0f) return;
    const Box box = ToCanvas(rect.WorldRect());
    // Only the vertical span is tested; text whose box lies to the side of the clip is still laid
    // out, and the clip cuts it.
    if (!Overlap(box.y, box.y + box.h, clip.y, clip.y + clip.h)) return;
    ApplyClip(clip);
    // Laid out at the box's height scale; a turn about the vertical axis
    // narrows it.
    m_text.Draw(text, tint, {box.x, box.y, box.w, box.h}, sy, sx / sy);
    ++m_drawCalls;
}

engine::PixelImage WebRenderer::ReadPixels() const {
    engine::PixelImage image;
    const engine::World* world = engine::World::CurrentOrNull();
    // Before the first frame the size comes from the current world, or is 1080 x 1920 when there
    // is none.
    image.width = m_width > 0 ? m_width : world ? world->screenWidth() : 1080;
    image.height = m_height > 0 ? m_height : world ? world->screenHeight() : 1920;
    image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u, 0);
    if (m_width > 0 && host_canvas_read(image.rgba.data(), image.width, image.height)) return image;
    // Byte 3 of each pixel is its alpha, so the zeroed buffer becomes an opaque black picture.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

std::unique_ptr<engine::FramePicture> WebRenderer::EncodeFrame(int width, int height) {
    // Before the first frame the caller's blank picture is the frame.
    if (m_width <= 0 || width <= 0 || height <= 0) return nullptr;
    const int job = host_picture_start(width, height);
    if (job <= 0) return nullptr;
    return std::make_unique<WebFramePicture>(job);
}

float WebRenderer::PreferredHeight(const engine::Text& text, float width) const {
    const engine::World* world = engine::World::CurrentOrNull();
    const float scale = world && world->canvasScale() > 0.0f ? world->canvasScale() : 1.0f;
    // The layout runs in screen pixels and its height is scaled back: at scale 1.5 a width of 200
    // is laid out as 300, and a height of 90 returns as 60.
    return m_text.LaidOutHeight(text, width * scale, scale) / scale;
}

}  // namespace web
