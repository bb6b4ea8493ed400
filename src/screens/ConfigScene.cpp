/*
 * Builds the settings screen: a titled canvas, a panel with three captioned setting buttons, and a
 * return button. The buttons hold no state of their own; their listeners forward to one
 * ConfigControl, which relabels them through the UI_Config placed on the canvas. The listeners
 * capture the control by reference, so it has to live as long as the buttons.
 */
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "screens/ConfigControl.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenScenes.h"
#include "screens/UI_Config.h"

using namespace screen_parts;
using engine::Color;
using engine::GameObject;

namespace {
constexpr Color kSetting{0.96f, 0.9f, 0.74f, 1};

// A light setting button whose label is dark rich text (its grey parts must read).
engine::Button& MakeSettingButton(const char* name, GameObject& panel, float y, const char* caption) {
    // The caption sits 130 above the button's own position: for y = -260 it lands at -130 from the
    // panel's top.
    MakeText(std::string(name) + "Caption", panel, {{0.5f, 1.0f}, {0, y + 130}, {860, 70}}, caption, 40,
             kInkSoft);
    auto& button = WithSound(MakeButton(name, panel, {{0.5f, 1.0f}, {0, y}, {860, 170}}, "", kSetting, 34),
                             SoundIDs::E_SE2D::SELECT);
    // The button is made with an empty label, so only its look is set here; ConfigControl supplies
    // the wording.
    if (engine::Text* label = ButtonLabel(button)) {
        label->color = kInk;
        label->outlineWidth = 0;
    }
    return button;
}
}  // namespace

void BuildConfigScene(engine::World&) {
    auto [canvas, safe] = MakeScreen("設定");

    auto& control = GameObject::Create("ConfigControl").AddComponent<ConfigControl>();
    control.m_UI_Config = &canvas.AddComponent<UI_Config>();

    GameObject& panel = MakePanel("Panel", safe, {{0.5f, 0.5f}, {0, 40}, {980, 1220}});
    // The three rows are 350 apart, which leaves room for each caption above its 170-high button.
    MakeSettingButton("ChangeHandicap", panel, -260, "自分のカードが動く速さ")
        .onClick.AddListener([&control] { control.ClickChangeHandicap(); });
    MakeSettingButton("ChangeSE", panel, -610, "効果音").onClick.AddListener([&control] {
        control.ClickChangeSE();
    });
    MakeSettingButton("ChangeBGM", panel, -960, "BGM（音楽）").onClick.AddListener([&control] {
        control.ClickChangeBGM();
    });

    MakeReturnButton("ReturnButton", safe, 200).onClick.AddListener([&control] { control.ClickReturn(); });
}
