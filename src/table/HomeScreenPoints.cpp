/*
 * Remembers each object's anchored position and turns it into a screen point on demand. Call
 * Record first, then Measure whenever Stale says so; Record alone does not mark the points stale.
 * Raw pointers are kept, so the recorded objects must outlive their use here.
 */
#include "table/HomeScreenPoints.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "table/AdjustToSafeArea.h"

void HomeScreenPoints::Record(const std::vector<engine::GameObject*>& objects) {
    m_homes.clear();
    for (engine::GameObject* object : objects)
        m_homes.push_back({&object->rect(), object->rect().anchoredPosition()});
}

bool HomeScreenPoints::Stale() const {
    return m_version != engine::Screen::layoutVersion();
}

void HomeScreenPoints::Measure(std::vector<engine::Vector2>& points) {
    m_version = engine::Screen::layoutVersion();
    points.clear();
    for (const Home& home : m_homes) {
        engine::RectTransform& rect = *home.rect;
        // Ancestor boxes must be fitted first, as they decide where the home position lands.
        AdjustToSafeArea::FitAbove(rect.gameObject());
        // Where the pivot stands with the home anchored position, whatever
        // position the object has been moved to since.
        const engine::Vector2 moved = rect.anchoredPosition();
        rect.SetAnchoredPosition(home.anchoredPosition);
        points.push_back(rect.position().xy());
        rect.SetAnchoredPosition(moved);
    }
}
