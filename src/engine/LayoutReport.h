#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {

class World;

// What an automated player reads of the screen, as JSON: the active scene,
// when it was first shown, the window's size, every interactable button and
// every picture drawn from a named sprite, each with its rectangle in window
// units (origin top left),
//     {"scene": "Menu", "frame": 12, "scene_shown_ms": 231.5,
//      "window": {"width": 540, "height": 960},
//      "buttons": [{"path": "Canvas/SafeArea/Panel/Start", "x": 100, "y": 200,
//                   "width": 80, "height": 40, "hit": true}, ...],
//      "pictures": [{"path": ..., "sprite": "s01", "x": ..., ...}, ...]}
// "hit" is false for a button that something else covers. With `paused`,
// also "paused": true or false.
class LayoutReport {
public:
    // Maps a screen point (pixels, origin bottom left) to window units.
    using ToWindow = std::function<Vector2(Vector2)>;

    static std::string Write(World& world, const ToWindow& toWindow, int windowWidth, int windowHeight,
                             std::uint64_t frame, double sceneShownMs,
                             std::optional<bool> paused = std::nullopt);
};

}  // namespace engine
