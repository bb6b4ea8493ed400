/*
 * Switches the menu between its two panels and finds the level drop-down of a difficulty.
 * GetDropDown builds on OneGamePath, whose empty result marks an invalid difficulty. Children that
 * are not found are skipped when panels are switched.
 */
#include "screens/UI_MainMenu.h"

#include <string>

#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
void SetShown(engine::GameObject& root, const char* path, bool shown) {
    if (engine::GameObject* o = root.Find(path)) o->SetActive(shown);
}
}  // namespace

void UI_MainMenu::SwitchMenu(bool bMain) {
    SetShown(gameObject(), "SafeArea/Panel", bMain);
    SetShown(gameObject(), "SafeArea/PanelOther", !bMain);
    SetShown(gameObject(), "SafeArea/Button", !bMain);
}

const char* UI_MainMenu::OneGamePath(Defines::Game::E_DIFFICULTY eDiff) {
    using E = Defines::Game::E_DIFFICULTY;
    switch (eDiff) {
        case E::EASY:
            return "SafeArea/Panel/OneGameEasy";
        case E::NORMAL:
            return "SafeArea/Panel/OneGameNormal";
        case E::HARD:
            return "SafeArea/Panel/OneGameHard";
        case E::VERY_HARD:
            return "SafeArea/Panel/OneGameVeryHard";
        // NUM, the value for no choice, ends up here too.
        default:
            return "";
    }
}

engine::Dropdown* UI_MainMenu::GetDropDown(Defines::Game::E_DIFFICULTY eDiff) const {
    std::string path = OneGamePath(eDiff);
    // Checked before the suffix is added, since "/Dropdown" alone would no longer be empty.
    if (path.empty()) {
        engine::Log::Error(Defines::Game::NameOf(eDiff) + "無効");
        return nullptr;
    }
    return gameObject().Find<engine::Dropdown>(path + "/Dropdown");
}
