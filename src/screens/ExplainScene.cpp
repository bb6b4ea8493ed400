/*
 * Builds the rules screen: a panel holding a scroll area, a clipping viewport and one tall text,
 * plus a return button. ExplainControl gets a pointer to the text and fills it, so the builder
 * itself sets only layout and style. The button's listener refers to that same control.
 */
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "screens/ExplainControl.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenScenes.h"

using namespace screen_parts;
using engine::Color;
using engine::GameObject;

void BuildExplainScene(engine::World&) {
    GameObject& safe = MakeScreen("ルール説明").safeArea;

    GameObject& panel = MakePanel("Panel", safe, {{0.5f, 0.5f}, {0, 30}, {1000, 1400}});

    // The rules scroll inside the panel: "Scroll" / "Viewport" (clips) / "Content" (the text).
    GameObject& scroll = GameObject::Create("Scroll", &panel);
    scroll.rect().Stretch();
    // On a stretched rectangle the delta is relative to the parent: the 1000 x 1400 panel leaves
    // 940 x 1340 for scrolling.
    scroll.rect().SetSizeDelta({-60, -60});
    auto& back = scroll.AddComponent<engine::Image>();
    back.color = Color::Clear();  // takes the drags; the paper shows through
    scroll.AddComponent<engine::ScrollRect>();
    GameObject& viewport = GameObject::Create("Viewport", &scroll);
    viewport.rect().Stretch();
    viewport.AddComponent<engine::RectMask>();
    GameObject& content = GameObject::Create("Content", &viewport);
    // Anchored across the viewport's top edge with the pivot at the top, so a taller text extends
    // downwards and its first line stays in place.
    content.rect().SetAnchorMin({0, 1});
    content.rect().SetAnchorMax({1, 1});
    content.rect().SetPivot({0.5f, 1});
    // Zero keeps the full viewport width; 1340 is the viewport's height.
    content.rect().SetSizeDelta({0, 1340});
    auto& text = content.AddComponent<engine::Text>();
    text.fontSize = 27;  // below the headings' size of 30
    text.color = kInk;
    text.alignment = engine::TextAnchor::UpperLeft;
    text.bestFit = false;
    text.lineSpacing = 1.15f;

    auto& control = GameObject::Create("ExplainControl").AddComponent<ExplainControl>();
    control.m_TextExplain = &text;

    MakeReturnButton("ReturnButton", safe, 150).onClick.AddListener([&control] { control.ClickReturn(); });
}
