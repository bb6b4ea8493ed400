/*
 * Builds the statistics screen: a panel with one scrolling text, and a return button. The scroll
 * object does the clipping itself, so the text is its direct child. LogControl produces the
 * figures and passes them to the UI_Log component placed on the canvas.
 */
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "screens/LogControl.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenScenes.h"
#include "screens/UI_Log.h"

using namespace screen_parts;
using engine::Color;
using engine::GameObject;

void BuildLogScene(engine::World&) {
    auto [canvas, safe] = MakeScreen("成績");

    GameObject& panel = MakePanel("Panel", safe, {{0.5f, 0.5f}, {0, 30}, {1000, 1400}});

    // "Scroll" clips and scrolls its own child "Text", the statistics.
    GameObject& scroll = GameObject::Create("Scroll", &panel);
    scroll.rect().Stretch();
    // Relative to the stretched 1000 x 1400 panel this leaves 920 x 1320, and the content below
    // starts with the same height of 1320.
    scroll.rect().SetSizeDelta({-80, -80});
    auto& back = scroll.AddComponent<engine::Image>();
    back.color = Color::Clear();  // takes the drags; the paper shows through
    scroll.AddComponent<engine::RectMask>();
    auto& scrollRect = scroll.AddComponent<engine::ScrollRect>();
    scrollRect.viewportPath = "";
    // The content is given by name, so this must stay equal to the name of the child created next.
    scrollRect.contentPath = "Text";
    GameObject& content = GameObject::Create("Text", &scroll);
    content.rect().SetAnchorMin({0, 1});
    content.rect().SetAnchorMax({1, 1});
    // With the pivot at the top edge, extra height goes downwards and the first difficulty stays
    // at the top.
    content.rect().SetPivot({0.5f, 1});
    content.rect().SetSizeDelta({0, 1320});
    auto& text = content.AddComponent<engine::Text>();
    text.fontSize = 46;
    text.color = kInk;
    text.alignment = engine::TextAnchor::UpperLeft;
    text.bestFit = false;
    // Each figure keeps to its own line, so the colons that LogText lines up with wide spaces stay
    // in a column.
    text.wrap = false;
    text.lineSpacing = 1.1f;

    auto& control = GameObject::Create("LogControl").AddComponent<LogControl>();
    control.m_UI_Log = &canvas.AddComponent<UI_Log>();

    MakeReturnButton("ReturnButton", safe, 150).onClick.AddListener([&control] { control.ClickReturn(); });
}
