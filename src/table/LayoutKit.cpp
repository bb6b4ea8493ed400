/*
 * Creates scene objects with their anchors, sizes, pictures and texts, as the parts from which the
 * table's widgets are put together. Box, Fill and EdgeStrip make the bare objects, Paint and Label
 * add a component to an existing one, and ScreenCover, SafeArea, Widget and Card combine these
 * steps. The references returned are to objects owned by the scene.
 */
#include "table/LayoutKit.h"

#include "engine/Button.h"
#include "engine/CoverScreen.h"
#include "table/AdjustToSafeArea.h"
#include "table/UI_Card.h"

namespace table_layout {

engine::GameObject& Box(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                        engine::Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.rect();
    // Both anchors sit at the parent's centre, so the size delta is the plain size and the
    // position an offset from that centre.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

engine::GameObject& Fill(const std::string& name, engine::GameObject& parent, float inset) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.rect().Stretch();
    // On a stretched box the size delta is added to the parent's size, so an inset of 10 gives
    // -20, which is 10 off each side.
    object.rect().SetSizeDelta({-2.0f * inset, -2.0f * inset});
    return object;
}

engine::GameObject& EdgeStrip(const std::string& name, engine::GameObject& parent, bool top, float height,
                              float sideInset) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.rect();
    // Equal y anchors pin the strip to one edge and make its height absolute, while the x anchors
    // span the parent's width.
    rect.SetAnchorMin({0.0f, top ? 1.0f : 0.0f});
    rect.SetAnchorMax({1.0f, top ? 1.0f : 0.0f});
    // With the pivot on the same edge, the strip extends into the parent rather than half outside
    // it.
    rect.SetPivot({0.5f, top ? 1.0f : 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // In a parent 1080 wide, a side inset of 40 leaves a strip of 1000.
    rect.SetSizeDelta({-2.0f * sideInset, height});
    return object;
}

engine::Image& Paint(engine::GameObject& object, engine::Color color, float cornerRadius, bool catchesTaps) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = catchesTaps;
    return image;
}

engine::Image& ScreenCover(const std::string& name, engine::GameObject& parent, engine::Color color,
                           bool catchesTaps) {
    engine::GameObject& object = Fill(name, parent);
    object.AddComponent<engine::CoverScreen>();
    return Paint(object, color, 0.0f, catchesTaps);
}

engine::Text& Label(engine::GameObject& object, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor alignment, bool bold) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.bold = bold;
    label.bestFit = true;
    // Best fit gets half the wanted size as its lower limit; the integer division turns 45 into
    // 22.
    label.minFontSize = fontSize / 2;
    return label;
}

void Outline(engine::Text& text, engine::Color color, float width) {
    text.outlineColor = color;
    text.outlineWidth = width;
}

engine::GameObject& SafeArea(engine::GameObject& widget) {
    engine::GameObject& safeArea = Fill("SafeArea", widget);
    // The anchors Fill has set are replaced when the component fits the box.
    safeArea.AddComponent<AdjustToSafeArea>();
    return safeArea;
}

engine::GameObject& Widget(const std::string& name, engine::GameObject& canvas) {
    return Fill(name, canvas);
}

UI_Card& Card(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
              engine::Vector2 size, const std::string& sprite, bool catchesTaps) {
    engine::GameObject& object = Box(name, parent, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    // The button below is added either way; when this is false, the picture does not catch taps
    // for it.
    image.raycastTarget = catchesTaps;
    object.AddComponent<engine::Button>();
    // Added last, once the picture and the button are on the object.
    return object.AddComponent<UI_Card>();
}

}  // namespace table_layout
