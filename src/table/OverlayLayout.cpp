/*
 * Assembles the prompts and banners shown over the table: next lead, ready, colour choice, winner
 * and tutorial message. Each builder makes a widget object under the canvas, adds its covers,
 * boxes and labels from back to front, attaches the widget component, hides the object and returns
 * the component. Showing a widget and filling the texts left empty here are up to the caller and
 * the components. Only the tutorial message gets its click handler here.
 */
#include "table/OverlayLayout.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "table/LayoutKit.h"
#include "table/TableLayout.h"
#include "table/UI_Ready.h"
#include "table/UI_SelectNextLead.h"
#include "table/UI_SelectSide.h"
#include "table/UI_TutorialMessage.h"
#include "table/UI_Winner.h"

namespace table_layout {
namespace {

constexpr engine::Color kTextShadow{0.0f, 0.0f, 0.0f, 0.85f};

// A band across the whole width with gold rims above and below.
engine::GameObject& Band(engine::GameObject& safeArea, float y, float height, engine::Color color) {
    engine::GameObject& band = Box("Band", safeArea, {0.0f, y}, {1080.0f, height});
    Paint(band, color);
    // The first pass makes the lower rim and the second the upper one; the flag handed to
    // EdgeStrip picks the edge.
    for (int side = 0; side < 2; ++side) {
        engine::GameObject& rim = EdgeStrip(side ? "RimTop" : "RimBottom", band, side == 1, 6.0f);
        Paint(rim, palette::kGold);
    }
    return band;
}

}  // namespace

UI_SelectNextLead& BuildSelectNextLead(engine::GameObject& canvas) {
    engine::GameObject& widget = Widget("UI_SelectNextLead", canvas);
    engine::GameObject& safeArea = SafeArea(widget);
    // Inside the play area, below the piles' frames; it must not catch the
    // taps on the hand.
    constexpr float y = -kPlayAreaSize.y * 0.5f + 58.0f;
    // With a play area 560 high, y is -280 + 58 = -222. The box, 92 high, then spans -268 to -176
    // and stays 12 units inside the lower edge of the play area.
    auto& box = Paint(Box("Box", safeArea, {0.0f, y}, {960.0f, 92.0f}), palette::kShade, 46.0f);
    box.outlineColor = palette::kHighlight;
    box.outlineWidth = 4.0f;
    // The text is a sibling of the box, not its child, so both need the same y to stay aligned,
    // and the text must be created second to be drawn on top.
    Label(Box("Text", safeArea, {0.0f, y}, {900.0f, 80.0f}), "場に出すカードを１枚選んでください", 46,
          engine::Color::White(), engine::TextAnchor::MiddleCenter, true);
    auto& prompt = widget.AddComponent<UI_SelectNextLead>();
    widget.SetActive(false);
    return prompt;
}

UI_Ready& BuildReady(engine::GameObject& canvas) {
    engine::GameObject& widget = Widget("UI_Ready", canvas);
    engine::GameObject& safeArea = SafeArea(widget);
    Band(safeArea, 0.0f, 360.0f, {0.0f, 0.0f, 0.0f, 0.62f});
    // Centred 10 units above the middle of the band: the text box spans -140 to 160, within the
    // band's -180 to 180.
    auto& text = Label(Box("Text", safeArea, {0.0f, 10.0f}, {1000.0f, 300.0f}), "READY", 200, palette::kGold,
                       engine::TextAnchor::MiddleCenter, true);
    Outline(text, kTextShadow, 6.0f);
    auto& ready = widget.AddComponent<UI_Ready>();
    widget.SetActive(false);
    return ready;
}

UI_SelectSide& BuildSelectSide(engine::GameObject& canvas) {
    engine::GameObject& widget = Widget("UI_SelectSide", canvas);
    // The dimming backdrop covers the whole screen and takes every stray tap.
    ScreenCover("Gray", widget, {0.0f, 0.0f, 0.0f, 0.62f}, true);
    engine::GameObject& safeArea = SafeArea(widget);
    // The prompt above the play area, the two choices inside it.
    auto& prompt = Label(Box("Text", safeArea, {0.0f, kPlayAreaSize.y * 0.5f + 125.0f}, {1000.0f, 220.0f}),
                         "色を選んでください\n<size=46>あなたが出すカードの色です</size>", 80,
                         engine::Color::White(), engine::TextAnchor::MiddleCenter, true);
    Outline(prompt, kTextShadow, 5.0f);
    // As tall as the play area and centred on it, so the positions of the two choices below are
    // measured from the middle of the table.
    engine::GameObject& panel = Box("Panel", safeArea, {0.0f, 0.0f}, {900.0f, kPlayAreaSize.y});
    // Makes one choice: a card back as the button, with its caption underneath. The object name is
    // what tells the two buttons apart, since no click handler is attached here.
    auto side = [&](const char* name, float x, const char* sprite, const char* caption) {
        engine::GameObject& button = Box(name, panel, {x, 40.0f}, kCardSize);
        auto& image = button.AddComponent<engine::Image>();
        image.sprite = sprite;
        image.outlineColor = palette::kGold;
        image.outlineWidth = 5.0f;
        button.AddComponent<engine::Button>();
        // The caption is a child of the card and moves with it. Its centre lies 45 units below the
        // card's lower edge and its box is 70 high, which leaves a gap of 45 - 35 = 10 units.
        auto& label = Label(Box("Label", button, {0.0f, -kCardSize.y * 0.5f - 45.0f}, {320.0f, 70.0f}),
                            caption, 56, engine::Color::White(), engine::TextAnchor::MiddleCenter, true);
        Outline(label, kTextShadow, 4.0f);
    };
    // The sprites are the two card backs, the same "z01" and "z02" that end the sprite pool's
    // list.
    side("Black", -200.0f, "z01", "♠ 黒 ♣");
    side("Red", 200.0f, "z02", "<color=#FF8A8AFF>♥ 赤 ♦</color>");
    auto& select = widget.AddComponent<UI_SelectSide>();
    widget.SetActive(false);
    return select;
}

UI_Winner& BuildWinner(engine::GameObject& canvas) {
    engine::GameObject& widget = Widget("UI_Winner", canvas);
    // Passed without the final true that lets the colour choice's backdrop take taps.
    ScreenCover("Dim", widget, {0.0f, 0.0f, 0.0f, 0.35f});
    engine::GameObject& safeArea = SafeArea(widget);
    Band(safeArea, 0.0f, 340.0f, {0.98f, 0.97f, 0.93f, 0.97f});
    // Starts empty because the result is not known when the scene is built.
    Label(Box("Text", safeArea, {0.0f, 0.0f}, {1000.0f, 300.0f}), "", 140, palette::kInk,
          engine::TextAnchor::MiddleCenter, true);
    auto& winner = widget.AddComponent<UI_Winner>();
    widget.SetActive(false);
    return winner;
}

UI_TutorialMessage& BuildTutorialMessage(engine::GameObject& canvas) {
    engine::GameObject& widget = Widget("UI_TutorialMessage", canvas);
    // Added before the button because the click listener below captures this component by
    // reference. Both sit on the same object, and the listener must not be called once the
    // component is gone.
    auto& message = widget.AddComponent<UI_TutorialMessage>();
    // A tap anywhere turns the page: the shade over the whole screen takes it
    // to the widget's button.
    widget.AddComponent<engine::Button>().onClick.AddListener([&message] { message.ClickMe(); });
    // Created before the safe area, so the shade is drawn behind the message box.
    ScreenCover("Shade", widget, {0.0f, 0.0f, 0.0f, 0.5f}, true);
    engine::GameObject& safeArea = SafeArea(widget);
    auto& box = Paint(Box("Box", safeArea, {0.0f, 0.0f}, {960.0f, 660.0f}), palette::kPaper, 40.0f);
    box.outlineColor = palette::kGold;
    box.outlineWidth = 6.0f;
    // The text box spans -230 to 290 and the hint below it -313 to -257, so a full page of text
    // stays 27 units clear of the hint. Both fit in the box, which reaches from -330 to 330.
    auto& text = Label(Box("Text", safeArea, {0.0f, 30.0f}, {860.0f, 520.0f}), "", 50, palette::kInk,
                       engine::TextAnchor::MiddleCenter, false);
    text.lineSpacing = 1.15f;
    Label(Box("Hint", safeArea, {0.0f, -285.0f}, {860.0f, 56.0f}), "タップして次へ ▼", 36,
          {0.45f, 0.45f, 0.45f, 1.0f}, engine::TextAnchor::MiddleRight, false);
    widget.SetActive(false);
    return message;
}

}  // namespace table_layout
