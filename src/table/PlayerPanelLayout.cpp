#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "table/LayoutKit.h"
#include "table/TableLayout.h"
#include "table/UI_Card.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"

namespace table_layout {
namespace {

constexpr engine::Color kPanelColor{0.03f, 0.13f, 0.08f, 0.95f};
constexpr engine::Color kTextOutline{0.0f, 0.0f, 0.0f, 0.6f};
constexpr float kDeckMargin = 40.0f;
constexpr float kDeckCentreFromEdge = kDeckMargin + kDeckSize.x * 0.5f;

// The panel bar along the top or bottom edge of the safe area, with its
// gold rim towards the table.
engine::GameObject& PanelBar(const std::string& name, engine::GameObject& safeArea, bool top) {
    engine::GameObject& panel = EdgeStrip(name, safeArea, top, kPanelHeight);
    Paint(panel, kPanelColor);
    engine::GameObject& rim = EdgeStrip("Rim", panel, !top, 6.0f);
    Paint(rim, palette::kGold);
    return panel;
}

// An object in the panel placed by its horizontal centre from the panel's
// left (fromLeft) or right edge, centred vertically.
engine::GameObject& InPanel(const std::string& name, engine::GameObject& panel, bool fromLeft, float centre,
                            float y, engine::Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(name, &panel);
    auto& rect = object.rect();
    const float side = fromLeft ? 0.0f : 1.0f;
    rect.SetAnchorMin({side, 0.5f});
    rect.SetAnchorMax({side, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({fromLeft ? centre : -centre, y});
    rect.SetSizeDelta(size);
    return object;
}

// The deck card with its count, on a darker place that shows when the deck is empty.
void Deck(engine::GameObject& panel, bool fromLeft, float y) {
    auto& place = Paint(InPanel("DeckPlace", panel, fromLeft, kDeckCentreFromEdge, y,
                                {kDeckSize.x + 10.0f, kDeckSize.y + 10.0f}),
                        {0.0f, 0.0f, 0.0f, 0.35f}, 16.0f);
    place.outlineColor = {1.0f, 1.0f, 1.0f, 0.18f};
    place.outlineWidth = 3.0f;
    engine::GameObject& deck = InPanel("Deck", panel, fromLeft, kDeckCentreFromEdge, y, kDeckSize);
    auto& image = deck.AddComponent<engine::Image>();
    image.sprite = "z01";
    image.raycastTarget = false;
    deck.AddComponent<engine::Button>();
    deck.AddComponent<UI_Card>();
    engine::GameObject& count = Fill("Text", deck);
    auto& text = Label(count, "26", 84, engine::Color::White(), engine::TextAnchor::MiddleCenter, true);
    Outline(text, {0.0f, 0.0f, 0.0f, 0.9f}, 5.0f);
}

constexpr float kTextLeft = kDeckMargin * 2.0f + kDeckSize.x;
constexpr float kTextWidth = 1080.0f - kTextLeft - kDeckMargin;

}  // namespace

UI_OtherInfo& BuildOtherInfo(engine::GameObject& canvas) {
    engine::GameObject& widget = Widget("UI_OtherInfo", canvas);
    engine::GameObject& panel = PanelBar("Base", SafeArea(widget), true);
    // Their deck on their right, which is the left seen from here.
    Deck(panel, true, 0.0f);
    // Name and level keep to the part of the bar towards the table, which
    // stays on the screen while the panel is pushed up during the deal.
    auto& name =
        Label(InPanel("Name", panel, true, kTextLeft + kTextWidth * 0.5f, -14.0f, {kTextWidth, 70.0f}), "",
              62, engine::Color::White(), engine::TextAnchor::MiddleLeft, true);
    Outline(name, kTextOutline, 3.0f);
    auto& level =
        Label(InPanel("Level", panel, true, kTextLeft + kTextWidth * 0.5f, -76.0f, {kTextWidth, 52.0f}),
              "Lv.1", 48, palette::kGold, engine::TextAnchor::MiddleLeft, true);
    Outline(level, kTextOutline, 3.0f);
    auto& info = widget.AddComponent<UI_OtherInfo>();
    info.SetLowPosition();
    widget.SetActive(false);
    return info;
}

UI_MyInfo& BuildMyInfo(engine::GameObject& canvas) {
    engine::GameObject& widget = Widget("UI_MyInfo", canvas);
    engine::GameObject& panel = PanelBar("Panel", SafeArea(widget), false);
    Deck(panel, false, 0.0f);
    // The name keeps to the part of the bar towards the table, which stays on
    // the screen while the panel is pushed down during the deal.
    auto& name =
        Label(InPanel("Name", panel, true, kDeckMargin + kTextWidth * 0.5f, 45.0f, {kTextWidth, 100.0f}), "",
              62, engine::Color::White(), engine::TextAnchor::MiddleLeft, true);
    Outline(name, kTextOutline, 3.0f);
    auto& info = widget.AddComponent<UI_MyInfo>();
    info.SetLowPosition();
    widget.SetActive(false);
    return info;
}

}  // namespace table_layout
