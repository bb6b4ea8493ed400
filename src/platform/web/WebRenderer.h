#pragma once

#include <string>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Text.h"
#include "platform/web/WebTextPainter.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace web {

// Draws the world on the page's 2D canvas: pictures the browser decoded,
// filled and outlined boxes, clips for masks, tints and alpha, and text. The
// screen is the canvas's backing store (CSS pixels times the device pixel
// ratio).
class WebRenderer : public engine::Renderer, public engine::TextMeasurer {
public:
    WebRenderer();
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    void Render(const engine::World& world) override;
    engine::PixelImage ReadPixels() const override;
    // The page encodes the canvas itself, off the frames.
    std::unique_ptr<engine::FramePicture> EncodeFrame(int width, int height) override;
    float PreferredHeight(const engine::Text& text, float width) const override;

    // Draw calls made for the last frame (images, boxes and text runs).
    int lastDrawCalls() const { return m_drawCalls; }
    // Pictures the last frame would have drawn that were still loading.
    int lastPendingPictures() const { return m_pendingPictures; }

private:
    // Canvas pixels, origin top left.
    struct Box {
        float x = 0;
        float y = 0;
        float w = 0;
        float h = 0;
    };

    Box ToCanvas(const engine::Rect& r) const;
    bool ClipFor(const engine::GameObject& object, Box& clip) const;
    void ApplyClip(const Box& clip);
    void DrawObject(const engine::GameObject& object, const Box& clip);
    void DrawImage(const engine::Image& image, const engine::Color& tint, const Box& clip);
    void DrawText(const engine::Text& text, const engine::Color& tint, const Box& clip);
    int ImageHandle(const std::string& sprite);

    mutable WebTextPainter m_text;
    std::unordered_map<std::string, int> m_images;
    float m_screenHeight = 0;
    int m_width = 0;
    int m_height = 0;
    Box m_clip;
    bool m_clipApplied = false;
    int m_drawCalls = 0;
    int m_pendingPictures = 0;
};

}  // namespace web
