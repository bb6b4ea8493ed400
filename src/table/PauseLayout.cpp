/*
 * Builds the pause button and the pause panel on a canvas of their own and returns pointers to the
 * parts a caller has to reach. No click handlers are attached here: the caller connects the three
 * buttons and switches the panel on and off. The button stays active from the start, while the
 * panel begins hidden.
 */
#include "table/PauseLayout.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "table/LayoutKit.h"

namespace {

using namespace table_layout;

constexpr engine::Color kResume{0.2f, 0.6f, 0.3f, 1.0f};
constexpr engine::Color kMenu{0.35f, 0.4f, 0.45f, 1.0f};
constexpr engine::Color kButtonFace{0.05f, 0.2f, 0.12f, 0.85f};

// The label gets the same size as the button, so its text is centred on the whole face. The
// returned reference belongs to the new object under parent.
engine::Button& LabelledButton(const char* name, engine::GameObject& parent, engine::Vector2 position,
                               engine::Vector2 size, const char* text, int fontSize, engine::Color color) {
    engine::GameObject& object = Box(name, parent, position, size);
    Paint(object, color, 24.0f, true);
    Label(Box("Text", object, {0.0f, 0.0f}, size), text, fontSize, palette::kPaper,
          engine::TextAnchor::MiddleCenter, true);
    return object.AddComponent<engine::Button>();
}

}  // namespace

PauseWidgets BuildPauseLayout() {
    PauseWidgets w;
    engine::GameObject& canvas = engine::GameObject::Create("PauseCanvas");
    // Above the table and its banners, below the resident fade overlay.
    canvas.AddComponent<engine::Canvas>().sortingOrder = 500;
    w.canvas = &canvas;

    // The upper player's panel has room at its right end: the button stays
    // in the safe area's top right corner, away from both hands.
    engine::GameObject& safeArea = SafeArea(canvas);
    engine::GameObject& button = engine::GameObject::Create("PauseButton", &safeArea);
    // Both anchors sit on the top right corner, so the position is an offset from that corner and
    // its negative values move the button left and down, into the safe area.
    button.rect().SetAnchorMin({1.0f, 1.0f});
    button.rect().SetAnchorMax({1.0f, 1.0f});
    button.rect().SetAnchoredPosition({-90.0f, -122.0f});
    button.rect().SetSizeDelta({130.0f, 130.0f});
    auto& face = Paint(button, kButtonFace, 65.0f, true);
    face.outlineColor = palette::kGold;
    face.outlineWidth = 5.0f;
    // Two bars, the usual sign of a pause.
    for (float x : {-17.0f, 17.0f})
        Paint(Box("Bar", button, {x, 0.0f}, {18.0f, 60.0f}), palette::kGold, 4.0f);
    w.pauseButton = &button.AddComponent<engine::Button>();

    // Created after the pause button, so the panel's shade is drawn over that button and takes the
    // taps while the panel is open.
    engine::GameObject& panel = Fill("Panel", canvas);
    ScreenCover("Shade", panel, palette::kShade, true);
    engine::GameObject& panelArea = SafeArea(panel);
    engine::GameObject& box = Box("Box", panelArea, {0.0f, 0.0f}, {900.0f, 760.0f});
    auto& paper = Paint(box, palette::kPaper, 40.0f, true);
    paper.outlineColor = palette::kGold;
    paper.outlineWidth = 6.0f;
    Label(Box("Title", box, {0.0f, 270.0f}, {800.0f, 130.0f}), "一時停止", 90, palette::kInk,
          engine::TextAnchor::MiddleCenter, true);
    Label(Box("Text", box, {0.0f, 105.0f}, {800.0f, 150.0f}),
          "メニューへ戻ると、\nこの対戦は記録されません。", 44, palette::kInk);
    // This button spans -150 to -10 and the next one -330 to -190, which leaves 40 units between
    // them and 50 down to the box's lower edge at -380.
    w.resumeButton = &LabelledButton("Resume", box, {0.0f, -80.0f}, {600.0f, 140.0f}, "再開", 60, kResume);
    w.menuButton = &LabelledButton("Menu", box, {0.0f, -260.0f}, {600.0f, 140.0f}, "メニューへ", 56, kMenu);
    panel.SetActive(false);
    w.panel = &panel;
    return w;
}
