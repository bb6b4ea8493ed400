#include "engine/ScreenFitted.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace engine {

void ScreenFitted::FitIfStale() {
    const std::uint64_t version = Screen::layoutVersion();
    if (m_fitted && version == m_fittedVersion && SameAncestors()) return;
    Refit();
    m_fitted = true;
    m_fittedVersion = version;
    KeepAncestors();
}

bool ScreenFitted::SameAncestors() const {
    const RectTransform* parent = rectTransform().parent();
    if (m_ancestorCount < 0) return (parent ? parent->WorldRect() : Rect{}) == m_fittedParent;
    int i = 0;
    for (const RectTransform* t = parent; t; t = t->parent(), ++i) {
        if (i == m_ancestorCount) return false;
        const Ancestor& kept = m_ancestors[static_cast<std::size_t>(i)];
        if (kept.rect != t || !(kept.inputs == t->inputs())) return false;
    }
    return i == m_ancestorCount;
}

void ScreenFitted::KeepAncestors() {
    int i = 0;
    for (const RectTransform* t = rectTransform().parent(); t; t = t->parent(), ++i) {
        if (i == kKeptDepth) {
            m_ancestorCount = -1;
            const RectTransform* parent = rectTransform().parent();
            m_fittedParent = parent->WorldRect();
            return;
        }
        m_ancestors[static_cast<std::size_t>(i)] = {t, t->inputs()};
    }
    m_ancestorCount = i;
}

}  // namespace engine
