/*
 * Turns Escape or the back key into a click on the current screen's return button. OnKey filters
 * by key and scene, LeaveScreen walks the scene's roots, and FindReturnButton searches each tree
 * for a usable button by name, with the menu as the way out when none is found.
 */
#include "screens/ScreenReturnKey.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/KeyInput.h"
#include "engine/Scenes.h"
#include "engine/World.h"

namespace {

// The screens the keys leave, through their own return button.
constexpr const char* kScreensWithReturn[] = {"Config", "Explain", "Log"};

// Lowers its own copy, so the object's name is untouched. "back" has to match in full, so a longer
// name such as "Background" does not count.
bool IsReturnName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("return") != std::string::npos || name == "back" || name == "backbutton";
}

// Depth first, parent before children, and the first match wins. An inactive object hides its
// whole subtree, while a button that is not interactable is only passed over and its children are
// still searched.
engine::Button* FindReturnButton(const engine::GameObject& object) {
    if (!object.activeSelf()) return nullptr;
    if (auto* button = object.GetComponent<engine::Button>();
        button && button->interactable && IsReturnName(object.name()))
        return button;
    for (int i = 0; i < object.childCount(); ++i)
        if (auto* found = FindReturnButton(*object.GetChild(i))) return found;
    return nullptr;
}

void LeaveScreen(engine::World& world) {
    for (const auto& root : world.roots()) {
        if (root->IsDestroyed() || root->survivesSceneLoad()) continue;
        if (engine::Button* button = FindReturnButton(*root)) {
            button->onClick.Invoke();
            return;
        }
    }
    engine::Scenes::Load("Menu");
}

// True means the key is taken; false leaves it to others.
bool OnKey(engine::Key key) {
    if (key != engine::Key::Escape && key != engine::Key::Back) return false;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return false;
    const std::string& scene = world->activeSceneName();
    if (std::none_of(std::begin(kScreensWithReturn), std::end(kScreensWithReturn),
                     [&](const char* name) { return scene == name; }))
        return false;
    // A screen already on its way out takes the key and does nothing more.
    if (!world->sceneLoadPending()) LeaveScreen(*world);
    return true;
}

}  // namespace

int ScreenReturnKey::Install() {
    return engine::KeyInput::AddListener(&OnKey);
}

void ScreenReturnKey::Uninstall(int id) {
    engine::KeyInput::RemoveListener(id);
}
