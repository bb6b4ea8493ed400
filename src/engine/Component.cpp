/*
 * Reaches the layout box through the owning object, which must be set.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

RectTransform& Component::rectTransform() const {
    return m_gameObject->rect();
}

}  // namespace engine
