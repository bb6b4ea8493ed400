#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace engine {

class World;
class Behaviour;

// A named node of the scene tree with a layout box, components and children.
// Objects are owned by their parent (roots by the world). Destroy() takes
// effect at the end of the frame; until then the object is only marked.
class GameObject {
public:
    // Creates an object under `parent`, or a root of the current world.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // Duplicates `original` with its children and components under `parent`
    // (or as a root); the copy keeps the original's own active flag.
    static GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    World& world() const { return *m_world; }

    // Hierarchy.
    GameObject* parent() const { return m_parent; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetParent(GameObject* newParent);
    bool IsChildOf(const GameObject& ancestor) const;

    // The descendant at a "/"-separated path of child names ("SafeArea/Cards/my0"),
    // active or not; the first child of each name wins. Null when absent.
    GameObject* Find(std::string_view path) const;
    template <typename T>
    T* Find(std::string_view path) const {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Activation.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // Pausing. A paused object and everything under it keep their state, but
    // their behaviours' Start, Update and LateUpdate are not called and their
    // routines are not resumed; waits of seconds are lengthened by the time
    // spent paused. Input still reaches them (a pause panel shuts it out).
    bool pausedSelf() const { return m_pausedSelf; }
    // This object or an ancestor is paused.
    bool pausedInHierarchy() const { return s_pausedCount != 0 && PausedUpward(); }
    void SetPaused(bool paused);
    // Whether `ancestor` is this object or one of its ancestors.
    bool IsUnder(const GameObject& ancestor) const;

    // Survival across scene loads (moves the object to the root).
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const { return m_dontDestroyOnLoad; }

    bool IsDestroyed() const { return m_destroyed; }

    RectTransform& rect() { return m_rect; }
    const RectTransform& rect() const { return m_rect; }

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // The first component that is a T. The answer is kept per type until a
    // component is added or removed, so asking again costs a few compares.
    template <typename T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const ComponentLookup& lookup : m_lookups)
            if (lookup.type == type) return static_cast<T*>(lookup.found);
        T* found = nullptr;
        for (auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        }
        KeepLookup(type, const_cast<void*>(static_cast<const void*>(found)));
        return found;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : m_children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : m_children)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }

private:
    friend class World;
    friend class ObjectLifetime;
    GameObject(World& world, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void KeepLookup(const std::type_info* type, void* found) const;
    void ForgetLookups() const { m_lookups = {}; }
    void CloneInto(GameObject& copy) const;
    void RefreshActiveInHierarchy();
    // Whether the object is called `name`: the length and the two ends, which
    // tell most siblings apart ("my0", "my1"), before the whole name.
    bool NameIs(std::string_view name) const {
        const std::size_t n = name.size();
        return m_name.size() == n && (n == 0 || (m_name[n - 1] == name[n - 1] && m_name[0] == name[0] &&
                                                 m_name.compare(0, n, name) == 0));
    }
    bool PausedUpward() const;
    void MarkDestroyed();

    World* m_world;
    GameObject* m_parent = nullptr;
    // The flags the frame loop reads for every behaviour and routine sit
    // beside the parent pointer, in the object's first cache line.
    bool m_activeSelf = true;
    // Kept up to date on every change of an own or ancestor's flag or parent:
    // the frame loop asks it for every behaviour every frame.
    bool m_activeInHierarchy = true;
    bool m_dontDestroyOnLoad = false;
    bool m_destroyed = false;
    bool m_pausedSelf = false;
    mutable std::uint8_t m_nextLookup = 0;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    // Recent GetComponent answers by the address of the type asked for (one
    // type has one address in the program; another address only misses).
    struct ComponentLookup {
        const std::type_info* type = nullptr;
        void* found = nullptr;  // a T* for that type, or null
    };
    mutable std::array<ComponentLookup, 4> m_lookups{};
    RectTransform m_rect;
    // Objects paused now, in every world: while none is, nothing walks up.
    static inline int s_pausedCount = 0;
};

}  // namespace engine
