#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/Renderer.h"

// Small helpers for building scenes by code and reading back frames in the
// renderer tests. Positions are reference pixels from the canvas' bottom-left.
namespace render_test {

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

inline engine::GameObject& Place(engine::GameObject& object, float x, float y, float w, float h) {
    auto& r = object.rect();
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({x, y});
    r.SetSizeDelta({w, h});
    return object;
}

// Moves the pivot to the box's centre without moving the box (scaling and
// turning then happen in place).
inline void PivotAtCentre(engine::GameObject& object) {
    auto& r = object.rect();
    r.SetAnchoredPosition(r.anchoredPosition() +
                          engine::Vector2::Scale(engine::Vector2{0.5f, 0.5f} - r.pivot(), r.sizeDelta()));
    r.SetPivot({0.5f, 0.5f});
}

inline engine::Image& AddBox(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                             float h, engine::Color color, std::string sprite = "") {
    auto& object = Place(engine::GameObject::Create(name, &parent), x, y, w, h);
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

inline engine::Text& AddText(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                             float h, std::string text, int size = 48) {
    auto& object = Place(engine::GameObject::Create(name, &parent), x, y, w, h);
    auto& t = object.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = engine::Color::Black();
    return t;
}

// A canvas filled with one colour.
inline engine::GameObject& AddCanvas(const std::string& name, engine::Color background,
                                     int sortingOrder = 0) {
    auto& canvas = engine::GameObject::Create(name);
    canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    canvas.AddComponent<engine::Image>().color = background;
    return canvas;
}

// The pixel at a screen point (origin bottom-left, y up).
inline Rgba At(const engine::PixelImage& image, int x, int y) {
    int row = image.height - 1 - y;
    std::size_t i = (static_cast<std::size_t>(row) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

inline bool Near(Rgba a, Rgba b, int tolerance = 3) {
    auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline Rgba ToRgba(engine::Color c) {
    auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// How many pixels inside a screen rectangle match a colour.
inline int CountNear(const engine::PixelImage& image, engine::Rect area, Rgba color, int tolerance = 40) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                Near(At(image, x, y), color, tolerance))
                ++count;
    return count;
}

inline std::string Describe(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace render_test
