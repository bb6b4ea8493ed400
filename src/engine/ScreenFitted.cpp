#include "engine/ScreenFitted.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace engine {

void ScreenFitted::FitIfStale() {
    const std::uint64_t version = Screen::layoutVersion();
    const RectTransform* parent = rectTransform().parent();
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
