/*
 * Builds and changes the scene tree. A node is owned by its parent's m_children, or by the world
 * when it is a root; m_parent is only the way back up. Creating, cloning and moving a node end by
 * working out the cached active flags downwards, which also tells the world's schedule about
 * behaviours whose state changed. Destroy only queues with the world, and MarkDestroyed flags a
 * whole subtree ahead of its being freed. Component lookups are cached per object, so code that
 * changes m_components must clear them too.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : m_world(&world), m_name(std::move(name)), m_rect(*this) {}

GameObject::~GameObject() {
    // Children go first, then components (their destructors may still look at the object).
    m_children.clear();
    // The cache holds raw pointers to the components, so it is emptied before they are freed.
    ForgetLookups();
    m_components.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    World& world = parent ? parent->world() : World::Current();
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameObject> object(new GameObject(world, std::move(name)));
    GameObject& ref = *object;
    if (parent) {
        ref.m_parent = parent;
        parent->m_children.push_back(std::move(object));
    } else {
        world.AddRoot(std::move(object));
    }
    // A new object starts with m_activeInHierarchy true; under an inactive parent this turns it
    // false.
    ref.RefreshActiveInHierarchy();
    return ref;
}

// Fills a copy that is not yet in the tree, going down depth first. The paused, destroyed and
// scene-survival flags are not carried over, so a copy of a paused object is not paused itself.
void GameObject::CloneInto(GameObject& copy) const {
    copy.m_activeSelf = m_activeSelf;
    copy.m_rect.m_anchorMin = m_rect.m_anchorMin;
    copy.m_rect.m_anchorMax = m_rect.m_anchorMax;
    copy.m_rect.m_pivot = m_rect.m_pivot;
    copy.m_rect.m_anchoredPosition = m_rect.m_anchoredPosition;
    copy.m_rect.m_sizeDelta = m_rect.m_sizeDelta;
    copy.m_rect.m_localScale = m_rect.m_localScale;
    copy.m_rect.m_localRotationY = m_rect.m_localRotationY;
    copy.m_rect.m_localPositionZ = m_rect.m_localPositionZ;
    for (auto& c : m_components) {
        auto clone = c->Clone();
        clone->m_gameObject = &copy;
        copy.m_components.push_back(std::move(clone));
    }
    // The clones went straight into the list and not through Attach, so the cache is cleared here.
    copy.ForgetLookups();
    for (auto& child : m_children) {
        if (child->IsDestroyed()) continue;
        std::unique_ptr<GameObject> childCopy(new GameObject(*m_world, child->m_name));
        childCopy->m_parent = &copy;
        child->CloneInto(*childCopy);
        copy.m_children.push_back(std::move(childCopy));
    }
}

GameObject& GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    World& world = original.world();
    std::unique_ptr<GameObject> object(new GameObject(world, original.m_name));
    GameObject& ref = *object;
    original.CloneInto(ref);
    if (parent) {
        ref.m_parent = parent;
        parent->m_children.push_back(std::move(object));
    } else {
        world.AddRoot(std::move(object));
    }
    ref.RefreshActiveInHierarchy();
    // Sent last, when the whole copy hangs in the tree and its active flags are settled. It goes
    // out for an inactive copy as well.
    world.NoticeActivated(ref);
    return ref;
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->world().QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    // The world is reached through the owning object, so a component without one is left alone.
    if (component && component->IsAttached()) component->gameObject().world().QueueDestroy(*component);
}

void GameObject::MarkDestroyed() {
    // Must come before m_destroyed is set, because SetPaused ignores destroyed objects. Otherwise
    // s_pausedCount would stay one too high and pausedInHierarchy() would go on walking up the
    // ancestors for nothing.
    if (m_pausedSelf) SetPaused(false);
    m_destroyed = true;
    for (auto& c : m_components)
        if (auto* b = c->AsBehaviour()) m_world->m_schedule.ObjectDestroyed(*b);
    for (auto& child : m_children)
        child->MarkDestroyed();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    ForgetLookups();
    if (!m_parent) m_world->NoticeRootChanged();
    if (auto* b = raw->AsBehaviour()) {
        m_world->RegisterBehaviour(*b);
        // On an active object outside building, the behaviour is woken and enabled before
        // AddComponent returns. During building the world is only given notice, and on an inactive
        // object the behaviour is just registered.
        if (activeInHierarchy() && !m_world->building()) {
            m_world->WakeBehaviour(*b);
            // Both are asked again, since either may have changed during the wake call.
            if (b->enabled && activeInHierarchy()) {
                b->m_enabledCalled = true;
                b->OnEnable();
            }
        } else if (activeInHierarchy()) {
            m_world->NoticeActivated(*this);
        }
    }
}

// Overwrites the slots in turn: with four slots, a fifth type replaces the first. A null answer is
// kept too, so a failed search is not repeated while its slot lasts.
void GameObject::KeepLookup(const std::type_info* type, void* found) const {
    m_lookups[m_nextLookup] = {type, found};
    m_nextLookup = static_cast<std::uint8_t>((m_nextLookup + 1) % m_lookups.size());
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = m_parent ? m_parent->m_children : m_world->roots();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index counts places after the object has been taken out: in A B C D, moving A to 2 gives B C
// A D. Values out of range are clamped, and roots are left where they are.
void GameObject::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    int current = GetSiblingIndex();
    if (current < 0) return;
    auto owned = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void GameObject::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void GameObject::SetParent(GameObject* newParent) {
    // Going under itself or a descendant would make a loop of owners cut off from the tree, so
    // such a call does nothing.
    if (newParent == m_parent || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
    std::unique_ptr<GameObject> owned;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = m_world->TakeRoot(*this);
    }
    if (newParent) {
        m_parent = newParent;
        newParent->m_children.push_back(std::move(owned));
    } else {
        m_world->AddRoot(std::move(owned));
    }
    m_rect.ParentChanged();
    RefreshActiveInHierarchy();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        if (p == &ancestor) return true;
    return false;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        // The paths are short: looked through in place.
        std::size_t slash = 0;
        while (slash < path.size() && path[slash] != '/')
            ++slash;
        std::string_view part = path.substr(0, slash);
        path = slash == path.size() ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b/" finds the same as "a/b", and an empty path gives
        // this object.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& child : current->m_children) {
            // Destroyed children are passed over, so a successor of the same name is found. The
            // first match is final: if the rest of the path fails below it, later siblings of that
            // name are not tried.
            if (!child->m_destroyed && child->NameIs(part)) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

void GameObject::RefreshActiveInHierarchy() {
    const bool was = m_activeInHierarchy;
    // Reads the parent's cached flag, so a parent must be refreshed before its children, as the
    // recursion below does.
    m_activeInHierarchy = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (was != m_activeInHierarchy)
        for (auto& c : m_components)
            if (auto* b = c->AsBehaviour()) m_world->m_schedule.ActiveChanged(*b, m_activeInHierarchy);
    for (auto& child : m_children)
        child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    bool parentActive = !m_parent || m_parent->activeInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent nothing changes in the hierarchy, so only the object's own flag is
    // kept for later.
    if (!parentActive || m_destroyed) return;
    if (active)
        m_world->NoticeActivated(*this);
    else
        m_world->NoticeDeactivated(*this);
}

bool GameObject::PausedUpward() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (o->m_pausedSelf) return true;
    return false;
}

bool GameObject::IsUnder(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetPaused(bool paused) {
    if (m_pausedSelf == paused || m_destroyed) return;
    m_pausedSelf = paused;
    // Counts objects paused by their own flag, not those beneath them.
    s_pausedCount += paused ? 1 : -1;
    m_world->NoticePaused(*this, paused);
}

void GameObject::DontDestroyOnLoad() {
    // Moved to the root first, so that it does not go with a parent that is destroyed.
    if (m_parent) SetParent(nullptr);
    m_dontDestroyOnLoad = true;
}

}  // namespace engine
