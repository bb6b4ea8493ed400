/*
 * Builds the result screen's object tree and wires it to one ResultControl. The texts start empty,
 * the return button is not interactable, and the hint and the share button are inactive, so the
 * builder hands over a quiet screen that other code has to fill and switch on. Taps reach the
 * controller through click listeners, and it reaches the view and the banner through raw pointers
 * set here.
 */
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "screens/ResultAgainButton.h"
#include "screens/ResultControl.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenScenes.h"
#include "screens/UI_Result.h"
#include "services/AdMobBanner.h"

using namespace screen_parts;
using engine::Color;
using engine::GameObject;

namespace {
constexpr Color kShare{0.12f, 0.5f, 0.85f, 1};
}

void BuildResultScene(engine::World&) {
    auto [canvas, safe] = MakeScreen("結果");

    auto& control = GameObject::Create("ResultControl").AddComponent<ResultControl>();
    control.m_UI_Result = &canvas.AddComponent<UI_Result>();

    GameObject& panel = MakePanel("Panel", safe, {{0.5f, 0.5f}, {0, 100}, {960, 1240}});
    // Measured from the top of the 1240-high panel, the title spans 70 to 350, the rule sits at
    // 380 and the detail spans 400 to 780, so the three stay clear of one another.
    auto& title = MakeText("Title", panel, {{0.5f, 1.0f}, {0, -210}, {880, 280}}, "", 170, kInk);
    title.bold = true;
    auto& rule = MakeBox("Rule", panel, {{0.5f, 1.0f}, {0, -380}, {760, 6}}, kPaperEdge, 3);
    rule.raycastTarget = false;
    auto& detail = MakeText("Detail", panel, {{0.5f, 1.0f}, {0, -590}, {860, 380}}, "", 54, kInk);
    detail.lineSpacing = 1.25f;

    // The whole panel returns to the menu once the screen is ready; its hint
    // shows only then.
    GameObject& button = GameObject::Create("Button", &panel);
    button.rect().Stretch();
    button.AddComponent<engine::Image>().color = Color::Clear();
    auto& returnButton = button.AddComponent<engine::Button>();
    returnButton.interactable = false;
    returnButton.onClick.AddListener([&control] { control.Click(); });
    auto& hint =
        MakeText("Text", button, {{0.5f, 0.0f}, {0, 330}, {860, 80}}, "タップしてメニューへ", 46, kInkSoft);
    hint.gameObject().SetActive(false);

    // Made after the panel-wide return button, so it lies above that button and gets its own
    // presses. It spans 85 to 235 above the panel's foot, below the hint at 290 to 370.
    auto& share = WithSound(
        MakeButton("ShareButton", panel, {{0.5f, 0.0f}, {0, 160}, {600, 150}}, "結果をシェア", kShare, 56),
        SoundIDs::E_SE2D::SELECT);
    share.onClick.AddListener([&control] { control.ClickShareButton(); });
    share.gameObject().SetActive(false);
    MakeResultAgainButton(safe, control);

    // The banner advertisement's place at the foot of the screen.
    GameObject& banner = MakeObject("Banner", safe, {{0.5f, 0.0f}, {0, 90}, {1080, 180}});
    auto& ad = banner.AddComponent<AdMobBanner>();
    ad.m_strAndroid_AdUnitID = "speed-result-banner-android";
    ad.m_striOS_AdUnitID = "speed-result-banner-ios";
    ad.m_eAdSize = AdMobBanner::E_AD_SIZE::Banner;
    ad.m_AdPosition = AdPosition::Bottom;
    ad.m_bAwakeAd = false;
    control.m_AdMobBanner = &ad;
}
