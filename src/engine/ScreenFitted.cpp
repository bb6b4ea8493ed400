/*
 * Refits a box only when the screen's layout version, the parent or the parent's place version
 * differs from what the last fit recorded.
 */
#include "engine/ScreenFitted.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace engine {

void ScreenFitted::FitIfStale() {
    // The screen is the current world's, as Screen reads it.
    const std::uint64_t version = World::Current().layoutVersion();
    const GameObject* parentObject = gameObject().parent();
    const RectTransform* parent = parentObject ? &parentObject->rect() : nullptr;
    // The parent pointer is compared too, since another parent may happen to have the same place
    // version. The stored pointer is never followed.
    if (m_fitted && version == m_fittedVersion && parent == m_fittedParent &&
        (!parent || parent->placeVersion() == m_fittedParentPlace))
        return;
    Refit();
    m_fitted = true;
    m_fittedVersion = version;
    m_fittedParent = parent;
    m_fittedParentPlace = parent ? parent->placeVersion() : 0;
}

}  // namespace engine
