// The world's side of pausing a subtree (GameObject::SetPaused): the frame
// loop's schedules skip what is paused; here the waits of seconds of its
// routines are moved on by the time the pause lasted, so that they end as
// long after the pause as they would have ended after its start.
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

void World::NoticePaused(GameObject& object, bool paused) {
    if (paused) {
        m_pausedSince[&object] = m_time;
        return;
    }
    auto it = m_pausedSince.find(&object);
    if (it == m_pausedSince.end()) return;
    const double lasted = m_time - it->second;
    m_pausedSince.erase(it);
    if (lasted > 0.0 && !object.IsDestroyed()) m_routines.DelaySecondsWaits(object, lasted);
}

}  // namespace engine
