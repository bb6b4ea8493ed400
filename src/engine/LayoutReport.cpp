/*
 * Walks the drawn objects once and collects two JSON arrays, pictures and clickable controls, then
 * wraps them with the scene, frame and window data. Every entry gets its rectangle from the same
 * helper, which converts world corners through toWindow. The hit flag comes from asking the world
 * which handler answers at the control's centre, the same kind of question that pointer input
 * depends on.
 */
#include "engine/LayoutReport.h"

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"

namespace engine {
namespace {

// Goes from the object up to its root and puts each parent's name in front, giving for instance
// "Canvas/Panel/Start". Siblings with the same name share a path.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

}  // namespace

std::string LayoutReport::Write(World& world, const ToWindow& toWindow, int windowWidth, int windowHeight,
                                std::uint64_t frame, double sceneShownMs, std::optional<bool> paused) {
    nlohmann::json buttons = nlohmann::json::array();
    nlohmann::json pictures = nlohmann::json::array();
    // Converts two opposite corners, since y runs up in the world and down in the window. With a
    // 960 high window at scale 1, a rect at (100, 720) of 80 by 40 has its top at 760, which maps
    // to 200, and its bottom at 720, which maps to 240, so the height is 40.
    auto box = [&](const GameObject& object) {
        Rect r = object.rect().WorldRect();
        Vector2 topLeft = toWindow({r.x, r.y + r.height});
        Vector2 bottomRight = toWindow({r.x + r.width, r.y});
        return nlohmann::json{{"x", topLeft.x},
                              {"y", topLeft.y},
                              {"width", bottomRight.x - topLeft.x},
                              {"height", bottomRight.y - topLeft.y}};
    };
    world.ForEachDrawn([&](const GameObject& object) {
        // Disabled images, images without a sprite name and fully transparent ones are left out.
        if (auto* image = object.GetComponent<Image>();
            image && image->enabled && !image->sprite.empty() && image->color.a > 0.0f) {
            nlohmann::json picture = box(object);
            picture["path"] = PathOf(object);
            picture["sprite"] = image->sprite;
            pictures.push_back(std::move(picture));
        }
        for (const auto& component : object.components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            bool clickable =
                dynamic_cast<Button*>(component.get()) || dynamic_cast<Dropdown*>(component.get());
            if (!handler || !clickable) continue;
            if (!handler->AcceptsPointer()) continue;
            nlohmann::json button = box(object);
            button["path"] = PathOf(object);
            // Only the centre is tested: a control covered merely at its edge still reports true.
            button["hit"] = world.HandlerAt(object.rect().WorldRect().center()) == handler;
            buttons.push_back(std::move(button));
        }
    });
    nlohmann::json layout = {
        {"scene", world.activeSceneName()}, {"frame", frame},
        {"scene_shown_ms", sceneShownMs},   {"window", {{"width", windowWidth}, {"height", windowHeight}}},
        {"buttons", std::move(buttons)},    {"pictures", std::move(pictures)}};
    // Without a value the key is absent, which a reader can tell from false.
    if (paused) layout["paused"] = *paused;
    return layout.dump(1);
}

}  // namespace engine
