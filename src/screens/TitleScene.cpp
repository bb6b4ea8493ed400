/*
 * Builds the title screen by code: logo, tagline, a fan of cards, the tap prompt and the version
 * text, all placed on the safe area. Above them lies one clear button that covers the screen and
 * passes each click to TitleControl, which decides whether it counts. The prompt text is also
 * handed to UI_Title by pointer.
 */
#include "cards/ConstString.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "foundation/StringUtility.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenScenes.h"
#include "screens/TitleControl.h"
#include "screens/UI_Title.h"
#include "table/LayoutKit.h"

using namespace screen_parts;
using engine::Color;
using engine::GameObject;

namespace {

// The logo: "スピード" on a crimson plate with a gold rim, "SPEED" on a navy
// bar below it, the four suits at the plate's corners.
void MakeLogo(GameObject& safeArea) {
    // Within the 560-high logo the plate spans 5 to 385 from the top and the bar 424 to 552, which
    // leaves a gap of 39 between them.
    GameObject& logo = MakeObject("Logo", safeArea, {{0.5f, 0.5f}, {0, 420}, {940, 560}});

    // Made before the plate so that it lies under it, 12 to the right and 20 lower.
    auto& shadow = MakeBox("Shadow", logo, {{0.5f, 1.0f}, {12, -215}, {920, 380}}, kShadow, 60);
    shadow.raycastTarget = false;
    auto& plate = MakeBox("Plate", logo, {{0.5f, 1.0f}, {0, -195}, {920, 380}}, kCrimson, 60);
    plate.outlineColor = kGold;
    plate.outlineWidth = 12;
    plate.raycastTarget = false;
    auto& rim = MakeBox("Rim", plate.gameObject(), {{0.5f, 0.5f}, {0, 0}, {860, 320}}, Color::Clear(), 44);
    rim.outlineColor = {1, 0.9f, 0.6f, 0.55f};
    rim.outlineWidth = 4;
    rim.raycastTarget = false;

    auto& title =
        MakeText("Title", plate.gameObject(), {{0.5f, 0.5f}, {0, -6}, {840, 300}}, "スピード", 184, kWhite);
    title.bold = true;
    title.outlineColor = {0.35f, 0.02f, 0.05f, 1};
    title.outlineWidth = 8;

    const char* suits[] = {"<color=black>♠</color>", "<color=red>♥</color>", "<color=red>♦</color>",
                           "<color=black>♣</color>"};
    // Paired with the suits by index, so spades go top left and clubs bottom right. A radius of 42
    // on an 84 box makes each badge a circle. Its outer edge lies at 400 + 42 = 442 across and 130
    // + 42 = 172 up or down, 18 inside the plate's 460 and 190.
    const engine::Vector2 corners[] = {{-400, 130}, {400, 130}, {-400, -130}, {400, -130}};
    for (int i = 0; i < 4; ++i) {
        auto& badge = MakeBox("Suit" + std::to_string(i), plate.gameObject(),
                              {{0.5f, 0.5f}, corners[i], {84, 84}}, kPaper, 42);
        badge.outlineColor = kGold;
        badge.outlineWidth = 4;
        badge.raycastTarget = false;
        MakeFillText("Mark", badge.gameObject(), suits[i], 56, kInk).bold = true;
    }

    auto& barShadow = MakeBox("BarShadow", logo, {{0.5f, 0.0f}, {8, 62}, {620, 128}}, kShadow, 30);
    barShadow.raycastTarget = false;
    auto& bar = MakeBox("Bar", logo, {{0.5f, 0.0f}, {0, 72}, {620, 128}}, kNavy, 30);
    bar.outlineColor = kGold;
    bar.outlineWidth = 8;
    bar.raycastTarget = false;
    auto& speed = MakeFillText("Text", bar.gameObject(), "S  P  E  E  D", 86, kGold);
    speed.bold = true;
    speed.outlineColor = {0.05f, 0.08f, 0.2f, 1};
    speed.outlineWidth = 3;
}

// Five cards fanned in an arc: queen, king, ace, two, three, the run that the
// ace-and-king rule allows.
void MakeCards(GameObject& safeArea) {
    GameObject& cards = MakeObject("Cards", safeArea, {{0.5f, 0.5f}, {0, -230}, {1000, 420}});
    // The three arrays share one index, so they must keep the same length as the loops' count of
    // 5. Centres are 160 apart and cards 240 wide, so each card covers 80 of the one before it.
    // The arc comes from the heights alone: the outer cards sit 46 lower than the middle one, and
    // none is rotated.
    const char* sprites[] = {"s12", "h13", "c01", "d02", "s03"};
    const float x[] = {-320, -160, 0, 160, 320};
    const float y[] = {-46, -12, 0, -12, -46};
    // Every shadow first, so that they fall on the felt only.
    for (int i = 0; i < 5; ++i) {
        auto& shadow = MakeBox("Shadow" + std::to_string(i), cards,
                               {{0.5f, 0.5f}, {x[i] + 8, y[i] - 12}, {240, 336}}, kShadow, 16);
        shadow.raycastTarget = false;
    }
    for (int i = 0; i < 5; ++i) {
        auto& card =
            MakeBox("Card" + std::to_string(i), cards, {{0.5f, 0.5f}, {x[i], y[i]}, {240, 336}}, kWhite);
        card.sprite = sprites[i];
        card.raycastTarget = false;
    }
}

}  // namespace

void BuildTitleScene(engine::World&) {
    // The empty title makes MakeScreen leave out the heading ribbon; the logo takes its place.
    auto [canvas, safe] = MakeScreen("");

    MakeLogo(safe);
    MakeText("Tagline", safe, {{0.5f, 0.5f}, {0, 60}, {1000, 80}}, "反射神経で勝負する 2人対戦トランプゲーム",
             46, {1, 1, 1, 0.9f});
    MakeCards(safe);

    auto& tap = MakeText("TapText", safe, {{0.5f, 0.0f}, {0, 330}, {1000, 110}}, "画面をタップしてください",
                         66, kWhite);
    tap.bold = true;
    tap.outlineColor = kFeltEdge;
    tap.outlineWidth = 4;

    // The box's centre is 220 in from the right edge and its half width is 170, so the
    // right-aligned text ends 50 inside the safe area.
    MakeText("Version", safe, {{1.0f, 0.0f}, {-220, 70}, {340, 60}},
             StringUtility::Convert(ConstString::Get(ConstString::E_STRING::APPLICATION_VERSION), {"1", "0"}),
             32, {1, 1, 1, 0.7f}, engine::TextAnchor::MiddleRight);

    auto& ui = canvas.AddComponent<UI_Title>();
    ui.m_textTap = &tap;

    // A tap anywhere: a clear image over the whole screen takes it.
    GameObject& tapArea = table_layout::ScreenCover("TapArea", canvas, Color::Clear(), true).gameObject();
    // The tap area is added to the canvas after the safe area, so it lies over the logo, cards and
    // texts and they cannot take the tap from it.
    auto& button = tapArea.AddComponent<engine::Button>();

    auto& control = GameObject::Create("TitleControl").AddComponent<TitleControl>();
    // Captures the controller by reference, so the controller has to live as long as this button
    // can be clicked.
    button.onClick.AddListener([&control] { control.ClickScreen(); });
}
