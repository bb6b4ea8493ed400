#include "engine/World.h"

#include <algorithm>
#include <cassert>

#include "engine/Behaviour.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/NullAudioDevice.h"
#include "engine/Platform.h"
#include "engine/PointerHandler.h"
#include "engine/Renderer.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"

namespace engine {

namespace {
World* g_current = nullptr;
constexpr float kDragThreshold = 12.0f;  // pixels of travel before a press becomes a drag
}  // namespace

struct World::RoutineEntry {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    coro::coroutine_handle<Routine::promise_type> handle;
    bool stopped = false;
    bool running = false;
};

World::World()
    : m_ownPrefs(std::make_unique<MemoryPreferenceStore>()),
      m_ownAudio(std::make_unique<NullAudioDevice>()),
      m_ownPlatform(std::make_unique<Platform>()),
      m_prefs(m_ownPrefs.get()),
      m_audio(m_ownAudio.get()),
      m_platform(m_ownPlatform.get()),
      m_previous(g_current) {
    g_current = this;
}

World::~World() {
    // Destroy everything as a scene unload would, so OnDestroy steps run.
    for (auto& root : m_roots)
        root->MarkDestroyed();
    while (!m_roots.empty()) {
        auto& last = m_roots.back();
        DestroyNow(*last);
    }
    for (auto& r : m_routines)
        if (r->handle) r->handle.destroy();
    m_routines.clear();
    g_current = m_previous;
}

World& World::Current() {
    assert(g_current && "no engine::World exists");
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

void World::SetScreen(int width, int height, float dpi) {
    m_screenWidth = std::max(1, width);
    m_screenHeight = std::max(1, height);
    m_dpi = dpi;
    if (!m_safeAreaSet)
        m_safeArea = {0, 0, static_cast<float>(m_screenWidth), static_cast<float>(m_screenHeight)};
}

void World::SetSafeArea(Rect safeArea) {
    m_safeArea = safeArea;
    m_safeAreaSet = true;
}

void World::SetPreferenceStore(PreferenceStore* store) {
    m_prefs = store ? store : m_ownPrefs.get();
}
void World::SetAudioDevice(AudioDevice* device) {
    m_audio = device ? device : m_ownAudio.get();
}
void World::SetPlatform(Platform* platform) {
    m_platform = platform ? platform : m_ownPlatform.get();
}

float World::canvasScale() const {
    return std::min(static_cast<float>(m_screenWidth) / kReferenceWidth,
                    static_cast<float>(m_screenHeight) / kReferenceHeight);
}

Rect World::canvasRect() const {
    float s = canvasScale();
    float w = kReferenceWidth * s;
    float h = kReferenceHeight * s;
    return {(static_cast<float>(m_screenWidth) - w) * 0.5f, (static_cast<float>(m_screenHeight) - h) * 0.5f,
            w, h};
}

// ---------------------------------------------------------------- input

void World::PushScroll(Vector2 screenPoint, float delta) {
    m_pendingScrolls.emplace_back(screenPoint, delta);
}

void World::Tap(Vector2 screenPoint, int pointerId) {
    PushPointer({pointerId, PointerPhase::Down, screenPoint});
    PushPointer({pointerId, PointerPhase::Up, screenPoint});
}

bool World::IsPointerDown(int id) const {
    auto it = m_pointers.find(id);
    return it != m_pointers.end() && it->second.down;
}

Vector2 World::PointerPosition(int id) const {
    auto it = m_pointers.find(id);
    return it != m_pointers.end() ? it->second.position : Vector2{};
}

namespace {

bool InsideMasks(const GameObject& object, Vector2 point) {
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (p->GetComponent<RectMask>() && !p->rect().WorldRect().Contains(point)) return false;
    return true;
}

}  // namespace

PointerHandler* World::HandlerAt(Vector2 point, GameObject** hitObject) const {
    const GameObject* topmost = nullptr;
    ForEachDrawn([&](const GameObject& o) {
        for (auto& c : o.components()) {
            auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g && g->raycastTarget && g->enabled && o.rect().WorldRect().Contains(point) &&
                InsideMasks(o, point)) {
                topmost = &o;
                break;
            }
        }
    });
    if (!topmost) return nullptr;
    if (hitObject) *hitObject = const_cast<GameObject*>(topmost);
    for (const GameObject* o = topmost; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
                return h->AcceptsPointer() ? h : nullptr;
            }
        }
    }
    return nullptr;
}

bool World::PointerTargetsAlive(const PointerState& p) const {
    return p.pressed && p.pressedObject && !p.pressedObject->IsDestroyed() &&
           p.pressedObject->activeInHierarchy();
}

void World::DeliverInput() {
    m_primaryReleased = false;
    m_primaryPressed = false;
    m_scrollDelta = 0.0f;
    auto events = std::move(m_pendingPointers);
    m_pendingPointers.clear();
    for (const auto& e : events) {
        auto& p = m_pointers[e.pointerId];
        Vector2 previous = p.position;
        p.position = e.position;
        switch (e.phase) {
            case PointerPhase::Down: {
                p.down = true;
                p.pressPosition = e.position;
                p.dragging = false;
                GameObject* hit = nullptr;
                p.pressed = HandlerAt(e.position, &hit);
                p.pressedObject = nullptr;
                if (p.pressed) {
                    for (GameObject* o = hit; o; o = o->parent())
                        for (auto& c : o->components())
                            if (dynamic_cast<PointerHandler*>(c.get()) == p.pressed) p.pressedObject = o;
                    p.pressed->OnPointerDown(e.position);
                }
                if (e.pointerId == 0) m_primaryPressed = true;
                break;
            }
            case PointerPhase::Move:
                if (p.down && PointerTargetsAlive(p)) {
                    if (!p.dragging && p.pressed->WantsDrag() &&
                        (e.position - p.pressPosition).Magnitude() > kDragThreshold)
                        p.dragging = true;
                    if (p.dragging) p.pressed->OnDrag(e.position - previous);
                }
                break;
            case PointerPhase::Up: {
                if (p.down && PointerTargetsAlive(p)) {
                    PointerHandler* h = p.pressed;
                    h->OnPointerUp(e.position);
                    if (!p.dragging && h->WantsClick() && HandlerAt(e.position) == h)
                        h->OnPointerClick(e.position);
                }
                p.down = false;
                p.pressed = nullptr;
                p.pressedObject = nullptr;
                p.dragging = false;
                if (e.pointerId == 0) m_primaryReleased = true;
                break;
            }
        }
    }
    auto scrolls = std::move(m_pendingScrolls);
    m_pendingScrolls.clear();
    for (auto& [point, delta] : scrolls) {
        m_scrollDelta += delta;
        GameObject* hit = nullptr;
        if (HandlerAt(point, &hit), hit) {
            for (GameObject* o = hit; o; o = o->parent())
                for (auto& c : o->components())
                    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->WantsDrag()) {
                        h->OnScroll(delta);
                        goto next_scroll;
                    }
        }
    next_scroll:;
    }
}

// ---------------------------------------------------------------- frames

void World::Step(double realDelta) {
    double dt = m_fixedStep > 0.0 ? m_fixedStep : realDelta;
    m_inFrame = true;
    ++m_frameCount;
    m_unscaledDeltaTime = static_cast<float>(dt);
    m_deltaTime = static_cast<float>(dt * m_timeScale);
    m_time += dt * static_cast<double>(m_timeScale);

    PlaceCanvases();
    // A scene loaded at the end of the last frame has started before the
    // first tap reaches it.
    StartPending();
    DeliverInput();
    RunBehaviours(false);
    ResumeRoutines(false);
    RunBehaviours(true);
    ProcessDestroyQueue();
    ProcessSceneChange();
    PlaceCanvases();
    if (m_renderer) m_renderer->Render(*this);
    ResumeRoutines(true);
    ProcessDestroyQueue();
    auto hooks = m_endOfFrameHooks;
    for (auto& [id, hook] : hooks)
        hook();
    m_prefs->EndOfFrame();
    SweepRoutines();
    m_inFrame = false;
}

void World::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Step();
}

void World::RunSeconds(double seconds) {
    double step = m_fixedStep > 0.0 ? m_fixedStep : 1.0 / 60.0;
    auto frames = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < frames; ++i)
        Step(step);
}

void World::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !condition(); ++i)
        Step();
}

int World::AddEndOfFrameHook(std::function<void()> hook) {
    int id = m_nextHookId++;
    m_endOfFrameHooks.emplace_back(id, std::move(hook));
    return id;
}

void World::RemoveEndOfFrameHook(int id) {
    std::erase_if(m_endOfFrameHooks, [id](auto& h) { return h.first == id; });
}

void World::PlaceCanvases() {
    Rect r = canvasRect();
    float s = canvasScale();
    for (auto& root : m_roots)
        if (root->GetComponent<Canvas>())
            root->rect().SetRootPlacement(r.center(), s, {kReferenceWidth, kReferenceHeight});
}

void World::StartPending() {
    // Every behaviour that is active and not yet started, including those
    // created by another's Start. Only the not-yet-started are looked at.
    for (std::size_t i = 0; i < m_unstarted.size(); ++i) {
        Behaviour* b = m_unstarted[i];
        if (!b || b->m_started || !b->m_awoken) continue;
        if (b->gameObject().IsDestroyed() || !b->isActiveAndEnabled()) continue;
        b->m_started = true;
        b->Start();
    }
    std::erase_if(m_unstarted, [](Behaviour* b) { return !b || b->m_started; });
}

void World::RunBehaviours(bool late) {
    if (!late) StartPending();
    // Behaviours created during this pass wait for their Start in the next frame.
    std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = m_behaviours[i];
        if (!b || !b->m_started || b->gameObject().IsDestroyed() || !b->isActiveAndEnabled()) continue;
        if (late)
            b->LateUpdate();
        else
            b->Update();
    }
}

// ---------------------------------------------------------------- objects

void World::AddRoot(std::unique_ptr<GameObject> object) {
    object->m_parent = nullptr;
    m_roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject& object) {
    for (auto it = m_roots.begin(); it != m_roots.end(); ++it) {
        if (it->get() == &object) {
            auto owned = std::move(*it);
            m_roots.erase(it);
            return owned;
        }
    }
    return nullptr;
}

GameObject* World::FindRoot(std::string_view name) const {
    for (auto& r : m_roots)
        if (r->name() == name && !r->IsDestroyed()) return r.get();
    return nullptr;
}

void World::RegisterBehaviour(Behaviour& behaviour) {
    if (behaviour.m_registered) return;
    behaviour.m_registered = true;
    m_behaviours.push_back(&behaviour);
    m_unstarted.push_back(&behaviour);
}

void World::AwakeTree(GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    // Awake and enable this object's behaviours, then its children's. A
    // behaviour's step may add components or children; iterate by index.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.m_components[i].get());
        if (!b) continue;
        RegisterBehaviour(*b);
        if (!b->m_awoken) {
            b->m_awoken = true;
            b->Awake();
        }
        if (!object.activeInHierarchy() || object.IsDestroyed()) return;
        if (b->enabled && !b->m_enabledCalled) {
            b->m_enabledCalled = true;
            b->OnEnable();
        }
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i)
        AwakeTree(*object.m_children[i]);
}

void World::NoticeActivated(GameObject& object) {
    if (building()) {
        m_pendingAwake.push_back(&object);
        return;
    }
    AwakeTree(object);
}

void World::NoticeDeactivated(GameObject& object) {
    for (auto& c : object.m_components) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        StopAllRoutines(*b);
        if (b->m_enabledCalled) {
            b->m_enabledCalled = false;
            b->OnDisable();
        }
    }
    for (auto& child : object.m_children)
        if (child->m_activeSelf) NoticeDeactivated(*child);
}

void World::EndBuild() {
    if (--m_buildDepth > 0) return;
    auto pending = std::move(m_pendingAwake);
    m_pendingAwake.clear();
    for (GameObject* o : pending)
        AwakeTree(*o);
}

void World::QueueDestroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    object.MarkDestroyed();
    m_destroyQueue.push_back(&object);
}

void World::QueueDestroy(Component& component) {
    m_componentDestroyQueue.push_back(&component);
}

void World::Forget(Behaviour& behaviour) {
    auto it = std::find(m_behaviours.begin(), m_behaviours.end(), &behaviour);
    if (it != m_behaviours.end()) *it = nullptr;
    auto pending = std::find(m_unstarted.begin(), m_unstarted.end(), &behaviour);
    if (pending != m_unstarted.end()) *pending = nullptr;
}

void World::ForgetBehaviours(GameObject& object) {
    for (auto& c : object.m_components) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            StopAllRoutines(*b);
            Forget(*b);
        }
    }
    for (auto& child : object.m_children)
        ForgetBehaviours(*child);
}

void World::DestroyNow(GameObject& object) {
    // OnDestroy for the whole subtree first, while every object still exists.
    std::function<void(GameObject&)> notify = [&](GameObject& o) {
        for (std::size_t i = 0; i < o.m_components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o.m_components[i].get()); b && b->m_awoken) {
                if (b->m_enabledCalled) {
                    b->m_enabledCalled = false;
                    b->OnDisable();
                }
                b->OnDestroy();
            }
        for (std::size_t i = 0; i < o.m_children.size(); ++i)
            notify(*o.m_children[i]);
    };
    notify(object);
    ForgetBehaviours(object);
    for (auto& [id, p] : m_pointers) {
        if (p.pressedObject && (p.pressedObject == &object || p.pressedObject->IsChildOf(object))) {
            p.pressed = nullptr;
            p.pressedObject = nullptr;
        }
    }
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object.m_parent) {
        auto& siblings = parent->m_children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == &object) {
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else {
        owned = TakeRoot(object);
    }
}

void World::ProcessDestroyQueue() {
    while (!m_componentDestroyQueue.empty()) {
        Component* c = m_componentDestroyQueue.back();
        m_componentDestroyQueue.pop_back();
        GameObject& o = c->gameObject();
        auto it = std::find_if(o.m_components.begin(), o.m_components.end(),
                               [c](auto& owned) { return owned.get() == c; });
        if (it == o.m_components.end()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (b->m_awoken) b->OnDestroy();
            StopAllRoutines(*b);
            Forget(*b);
        }
        o.m_components.erase(it);
    }
    while (!m_destroyQueue.empty()) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (GameObject* o : queue) {
            // A parent destroyed earlier in this pass took its children with it.
            bool ownerGone = true;
            for (auto& r : m_roots)
                if (r.get() == o || o->IsChildOf(*r)) ownerGone = false;
            if (!ownerGone) DestroyNow(*o);
        }
    }
    std::erase(m_behaviours, nullptr);
}

bool World::LoadSceneNow(std::string_view name) {
    if (!Scenes::Exists(name)) {
        Log::Error("シーンが見つかりません: " + std::string(name));
        return false;
    }
    for (auto& root : m_roots)
        if (!root->survivesSceneLoad()) QueueDestroy(*root);
    ProcessDestroyQueue();
    m_activeScene = std::string(name);
    BeginBuild();
    Scenes::Build(name, *this);
    EndBuild();
    PlaceCanvases();
    return true;
}

void World::ProcessSceneChange() {
    if (m_pendingScene.empty()) return;
    std::string name = std::move(m_pendingScene);
    m_pendingScene.clear();
    LoadSceneNow(name);
}

void World::ForEachDrawn(const std::function<void(const GameObject&)>& visit) const {
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (!o.activeSelf() || o.IsDestroyed()) return;
        visit(o);
        for (auto& child : o.children())
            walk(*child);
    };
    for (GameObject* canvas : SortedCanvases())
        walk(*canvas);
}

std::vector<GameObject*> World::SortedCanvases() const {
    std::vector<GameObject*> canvases;
    for (auto& r : m_roots)
        if (r->GetComponent<Canvas>() && r->activeSelf() && !r->IsDestroyed()) canvases.push_back(r.get());
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    return canvases;
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Behaviour& owner, std::string name, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    if (!owner.IsAttached() || owner.gameObject().IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object is inactive: " +
                   (owner.IsAttached() ? owner.gameObject().name() : std::string("?")));
        handle.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = m_nextRoutineId++;
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->handle = handle;
    RoutineEntry& ref = *entry;
    m_routines.push_back(std::move(entry));
    Resume(ref);
    return {ref.id};
}

RoutineHandle World::StartChild(coro::coroutine_handle<Routine::promise_type> parent, Routine child) {
    for (auto& r : m_routines)
        if (r->handle == parent) return StartRoutine(*r->owner, {}, std::move(child));
    return {};
}

void World::SetWait(coro::coroutine_handle<Routine::promise_type> h, RoutineWait wait) {
    wait.frame = m_frameCount;
    h.promise().wait = std::move(wait);
}

void World::Resume(RoutineEntry& entry) {
    if (entry.stopped || !entry.handle || entry.handle.done()) return;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.stopped) {
        Kill(entry);
        return;
    }
    if (entry.handle.done()) FinishRoutine(entry);
}

void World::FinishRoutine(RoutineEntry& entry) {
#if defined(__cpp_exceptions)
    // (A build without exceptions, the browser's, never stores one.)
    if (auto error = entry.handle.promise().error) {
        entry.handle.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine ended by an exception: ") + e.what());
        } catch (...) {
            Log::Error("routine ended by an exception");
        }
    }
#endif
    Kill(entry);
    // Whoever waits on this routine goes on at once.
    std::uint64_t id = entry.id;
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        RoutineEntry& other = *m_routines[i];
        if (other.stopped || other.running || !other.handle || other.handle.done()) continue;
        auto& w = other.handle.promise().wait;
        if (w.kind == RoutineWait::Kind::Routine && w.routine == id) Resume(other);
    }
}

void World::ResumeRoutines(bool endOfFrame) {
    std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count && i < m_routines.size(); ++i) {
        RoutineEntry& e = *m_routines[i];
        if (e.stopped || e.running || !e.handle || e.handle.done()) continue;
        if (e.owner->gameObject().IsDestroyed()) continue;
        const RoutineWait& w = e.handle.promise().wait;
        bool ready = false;
        if (endOfFrame) {
            ready = w.kind == RoutineWait::Kind::EndOfFrame;
        } else if (w.frame < m_frameCount) {
            switch (w.kind) {
                case RoutineWait::Kind::NextFrame:
                    ready = true;
                    break;
                case RoutineWait::Kind::Seconds:
                    // Sums of frame times carry rounding; a wait never slips a frame for it.
                    ready = m_time + 1e-7 >= w.until;
                    break;
                case RoutineWait::Kind::Until:
                    ready = w.done && w.done();
                    break;
                case RoutineWait::Kind::Routine:
                    ready = !IsRoutineRunning(w.routine);
                    break;
                case RoutineWait::Kind::EndOfFrame:
                    ready = false;
                    break;
            }
        }
        if (ready) Resume(e);
    }
}

void World::SweepRoutines() {
    std::erase_if(m_routines, [](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->stopped || e->running) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
}

void World::Kill(RoutineEntry& e) {
    e.stopped = true;
    // A routine that stops itself is still on the stack: its frame is freed
    // once it has suspended.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void World::StopRoutine(const Behaviour& owner, RoutineHandle handle) {
    for (auto& e : m_routines)
        if (e->id == handle.id && e->owner == &owner) Kill(*e);
    if (!m_inFrame) SweepRoutines();
}

void World::StopRoutine(const Behaviour& owner, std::string_view name) {
    for (auto& e : m_routines)
        if (e->owner == &owner && !e->stopped && e->name == name) Kill(*e);
    if (!m_inFrame) SweepRoutines();
}

void World::StopAllRoutines(const Behaviour& owner) {
    for (auto& e : m_routines)
        if (e->owner == &owner) Kill(*e);
    if (!m_inFrame) SweepRoutines();
}

bool World::IsRoutineRunning(std::uint64_t id) const {
    for (auto& e : m_routines)
        if (e->id == id) return !e->stopped && e->handle && !e->handle.done();
    return false;
}

int World::RunningRoutineCount() const {
    int n = 0;
    for (auto& e : m_routines)
        if (!e->stopped) ++n;
    return n;
}

namespace detail {
void SetWait(coro::coroutine_handle<Routine::promise_type> h, RoutineWait wait) {
    World::Current().SetWait(h, std::move(wait));
}
double CurrentTime() {
    return World::Current().time();
}
bool IsRoutineRunning(std::uint64_t id) {
    return World::Current().IsRoutineRunning(id);
}
RoutineHandle StartChildRoutine(coro::coroutine_handle<Routine::promise_type> parent, Routine child) {
    return World::Current().StartChild(parent, std::move(child));
}
}  // namespace detail

}  // namespace engine
