#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The screen points of objects at their home places in the layout, taken
// while they stand there and taken again (from the same layout places)
// whenever the screen's size or safe area changes, so that cards sent to
// them after a resize still land where the layout now puts them.
class HomeScreenPoints {
public:
    // Takes the objects' current places as their homes.
    void Record(const std::vector<engine::GameObject*>& objects);
    // Whether the screen changed since the points were last measured.
    bool Stale() const;
    // Measures the points again from the homes; `points` receives one per
    // object, in the order they were recorded.
    void Measure(std::vector<engine::Vector2>& points);

private:
    struct Home {
        engine::RectTransform* rect = nullptr;
        engine::Vector2 anchoredPosition;
    };
    std::vector<Home> m_homes;
    std::uint64_t m_version = 0;
};
