#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

// Looks up a component type among objects assigned to it in the scene.
class FindObject : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(FindObject)

    // Filled by the scene builder. The listed objects belong to the same scene;
    // destroyed ones are passed over.
    std::vector<engine::GameObject*> m_list;

    // The first component of type T on the listed objects, in list order.
    template <typename T>
    T* SearchType() const {
        for (engine::GameObject* object : m_list) {
            if (!object || object->IsDestroyed()) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // Destroys the object that carries this component.
    void Delete();
};
