#pragma once

#include <memory>

namespace engine {

class Behaviour;
class GameObject;
class Graphic;
class RectTransform;

// Something attached to a scene object. Duplicating an object duplicates its
// components through Clone(); every concrete component declares it with
// ENGINE_CLONEABLE so that copies keep their configured fields.
class Component {
public:
    Component() = default;
    Component(const Component&) : m_gameObject(nullptr) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *m_gameObject; }
    RectTransform& rectTransform() const;
    bool IsAttached() const { return m_gameObject != nullptr; }

    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const = 0;

    // What the object model needs to know of a component, answered without a
    // dynamic_cast (which compares type names along the way).
    virtual Behaviour* AsBehaviour() { return nullptr; }
    virtual Graphic* AsGraphic() { return nullptr; }

private:
    friend class GameObject;
    GameObject* m_gameObject = nullptr;
};

}  // namespace engine

// Declares the copy that duplicating an object makes of this component.
#define ENGINE_CLONEABLE(Type)                                                  \
    [[nodiscard]] std::unique_ptr<::engine::Component> Clone() const override { \
        return std::make_unique<Type>(*this);                                   \
    }
