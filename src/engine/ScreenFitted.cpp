#include "engine/ScreenFitted.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace engine {

void ScreenFitted::FitIfStale() {
    const std::uint64_t version = Screen::layoutVersion();
    const RectTransform* parent = rectTransform().parent();
    const Rect parentRect = parent ? parent->WorldRect() : Rect{};
    if (m_fitted && version == m_fittedVersion && parentRect == m_fittedParent) return;
    Refit();
    m_fitted = true;
    m_fittedVersion = version;
    m_fittedParent = parentRect;
}

}  // namespace engine
