/*
 * Builds the menu scene with two panels that share one screen: the main one for starting games and
 * a second one for statistics, rules and settings. Every button forwards to a single MenuControl,
 * and switching panels goes through UI_MainMenu without loading a scene. The control is created
 * first because the listeners of both panels capture it by reference. The second panel and its
 * return button start hidden.
 */
#include <string>

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "screens/MenuControl.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenScenes.h"
#include "screens/UI_MainMenu.h"

using namespace screen_parts;
using engine::Color;
using engine::GameObject;

namespace {

// The first three colours are used twice, for the difficulty rows and for the buttons of the
// second panel, so changing one recolours both.
constexpr Color kEasy{0.22f, 0.62f, 0.3f, 1};
constexpr Color kNormal{0.17f, 0.45f, 0.82f, 1};
constexpr Color kHard{0.9f, 0.5f, 0.1f, 1};
constexpr Color kVeryHard{0.72f, 0.14f, 0.3f, 1};
constexpr Color kTeal{0.1f, 0.52f, 0.56f, 1};

// A level drop-down at the right end of a difficulty button.
engine::Dropdown& MakeLevelDropdown(GameObject& button) {
    // Placed from the button's right edge: centred 175 inside it and 290 wide, it ends 30 short of
    // the edge.
    GameObject& o = MakeObject("Dropdown", button, {{1.0f, 0.5f}, {-175, 6}, {290, 112}});
    auto& face = o.AddComponent<engine::Image>();
    face.color = kPaper;
    face.cornerRadius = 22;
    face.outlineColor = kPaperEdge;
    face.outlineWidth = 4;
    auto& dropdown = o.AddComponent<engine::Dropdown>();
    // Index 0 holds "Lv.1" and index 4 "Lv.5"; the index is what the change handlers receive as
    // the level.
    for (int level = 1; level <= 5; ++level)
        dropdown.options.push_back("Lv." + std::to_string(level));
    dropdown.itemHeight = 104;

    // MenuControl::Start looks this child up as "Label" to show the current level, so the name
    // must match. The options have to be filled before this line, which reads the first one.
    auto& label = MakeText("Label", o, {{0.5f, 0.5f}, {-26, 0}, {200, 96}}, dropdown.options[0], 52, kInk);
    label.bold = true;
    MakeText("Arrow", o, {{1.0f, 0.5f}, {-40, 0}, {50, 96}}, "▼", 32, kPaperEdge);
    return dropdown;
}

void MakeMainPanel(GameObject& safe, MenuControl& control) {
    GameObject& panel = MakePanel("Panel", safe, {{0.5f, 0.5f}, {0, -60}, {980, 1500}});
    MakeText("Heading", panel, {{0.5f, 1.0f}, {0, -80}, {900, 90}}, "ひとりで遊ぶ（COMと対戦）", 54, kInk)
        .bold = true;
    MakeText("Hint", panel, {{0.5f, 1.0f}, {0, -148}, {900, 60}}, "レベルを選んで難易度をタップ", 36,
             kInkSoft);

    // Ties a difficulty button to the handler that stores its level, so that one loop can build
    // all the rows.
    struct Row {
        const char* name;
        const char* label;
        Color color;
        void (MenuControl::*changeLevel)(int);
    };
    // The order matters: a row's index is passed to ClickOneGame and cast to E_DIFFICULTY there.
    // Moving a row without its enum value would start the wrong difficulty.
    const Row rows[] = {{"OneGameEasy", "初級", kEasy, &MenuControl::ChangeEasyLevel},
                        {"OneGameNormal", "中級", kNormal, &MenuControl::ChangeNormalLevel},
                        {"OneGameHard", "上級", kHard, &MenuControl::ChangeHardLevel},
                        {"OneGameVeryHard", "特級", kVeryHard, &MenuControl::ChangeVeryHardLevel}};
    for (int i = 0; i < 4; ++i) {
        // The rows sit at -290, -470, -650 and -830; with a height of 160 that leaves 20 between
        // them.
        auto& button =
            WithSound(MakeButton(rows[i].name, panel, {{0.5f, 1.0f}, {0, -290.0f - 180.0f * i}, {880, 160}},
                                 rows[i].label, rows[i].color, 68),
                      SoundIDs::E_SE2D::DECIDE);
        // Makes room for the drop-down. On the 880-wide button the label becomes 880 - 380 = 500
        // wide and its centre moves 150 to the left, so it runs from 40 inside the left edge to
        // just before the drop-down.
        if (engine::Text* label = ButtonLabel(button)) {
            label->alignment = engine::TextAnchor::MiddleLeft;
            label->rectTransform().SetSizeDelta({-380, label->rectTransform().sizeDelta().y});
            label->rectTransform().SetAnchoredPosition({-150, label->rectTransform().anchoredPosition().y});
        }
        // The index is copied, because the loop variable changes and is gone by the time of a
        // click; the control is a component that stays.
        button.onClick.AddListener([&control, i] { control.ClickOneGame(i); });
        // The member pointer is copied into the listener for the same reason: rows is local to
        // this function.
        MakeLevelDropdown(button.gameObject())
            .onValueChanged.AddListener(
                [&control, change = rows[i].changeLevel](int n) { (control.*change)(n); });
    }

    auto& line = MakeBox("Separator", panel, {{0.5f, 1.0f}, {0, -1010}, {860, 6}}, kPaperEdge, 3);
    // The line is decoration and takes no pointer input.
    line.raycastTarget = false;
    MakeText("Heading2", panel, {{0.5f, 1.0f}, {0, -1070}, {900, 80}}, "ふたりで遊ぶ・練習する", 50, kInk)
        .bold = true;
    // This button and the next are 436 wide with centres at -222 and 222, so together they span
    // 880 like the rows above, with a gap of 8.
    WithSound(
        MakeButton("VSGame", panel, {{0.5f, 1.0f}, {-222, -1190}, {436, 150}}, "ふたりで対戦", kCrimson, 56),
        SoundIDs::E_SE2D::DECIDE)
        .onClick.AddListener([&control] { control.ClickVSGame(); });
    WithSound(
        MakeButton("Tutorial", panel, {{0.5f, 1.0f}, {222, -1190}, {436, 150}}, "チュートリアル", kTeal, 52),
        SoundIDs::E_SE2D::DECIDE)
        .onClick.AddListener([&control] { control.ClickTutorial(); });
    // Swaps panels inside the scene, so MenuControl is not destroyed and the profile is not saved
    // at this point.
    WithSound(MakeButton("ToOther", panel, {{0.5f, 1.0f}, {0, -1380}, {880, 130}}, "成績・ルール・設定",
                         kSlate, 52),
              SoundIDs::E_SE2D::SELECT)
        .onClick.AddListener([&control] {
            if (control.m_UI_MainMenu) control.m_UI_MainMenu->SwitchMenu(false);
        });
}

void MakeOtherPanel(GameObject& safe, MenuControl& control) {
    GameObject& panel = MakePanel("PanelOther", safe, {{0.5f, 0.5f}, {0, 90}, {980, 980}});
    MakeText("Heading", panel, {{0.5f, 1.0f}, {0, -90}, {900, 100}}, "その他", 60, kInk).bold = true;
    WithSound(MakeButton("Log", panel, {{0.5f, 1.0f}, {0, -300}, {820, 180}}, "成績", kNormal, 64),
              SoundIDs::E_SE2D::DECIDE)
        .onClick.AddListener([&control] { control.ClickLog(); });
    WithSound(MakeButton("Explain", panel, {{0.5f, 1.0f}, {0, -540}, {820, 180}}, "ルール説明", kEasy, 64),
              SoundIDs::E_SE2D::DECIDE)
        .onClick.AddListener([&control] { control.ClickExplain(); });
    WithSound(MakeButton("Config", panel, {{0.5f, 1.0f}, {0, -780}, {820, 180}}, "設定", kHard, 64),
              SoundIDs::E_SE2D::DECIDE)
        .onClick.AddListener([&control] { control.ClickConfig(); });
    // Hidden from the start; MenuControl shows it through SwitchMenu when the menu is to open
    // here.
    panel.SetActive(false);
}

}  // namespace

void BuildMenuScene(engine::World&) {
    auto [canvas, safe] = MakeScreen("メニュー");

    auto& control = GameObject::Create("MenuControl").AddComponent<MenuControl>();
    auto& ui = canvas.AddComponent<UI_MainMenu>();
    // The panel-switching listeners read this pointer when clicked and do nothing if it is null.
    control.m_UI_MainMenu = &ui;

    MakeMainPanel(safe, control);
    MakeOtherPanel(safe, control);

    // Shown only with the other panel: back to the main panel.
    auto& back = MakeReturnButton("Button", safe, 230);
    back.onClick.AddListener([&control] {
        if (control.m_UI_MainMenu) control.m_UI_MainMenu->SwitchMenu(true);
    });
    // Starts hidden together with the second panel, matching the main panel being the one left
    // active.
    back.gameObject().SetActive(false);
}
