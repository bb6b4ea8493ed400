/*
 * Drives one game a frame at a time: Step moves the clock on, then delivers input, runs updates,
 * resumes routines, clears out destroyed objects, loads a waiting scene and renders. Most other
 * methods pass straight to the member that does the work. Those members are built on one another
 * and on the root list, so AddRoot and TakeRoot must tell the draw order of each change. Screen
 * changes end in UpdateScreenLayout, whose canvas every frame then places again. The functions in
 * detail let routine code reach the current world without holding a pointer to it.
 */
#include "engine/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NullAudioDevice.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/ScreenBounds.h"

namespace engine {

// Members are built in the order the header declares them, whatever this list says. Each must
// therefore be declared after those it is given, and the raw service pointers after the owned
// services they are read from.
World::World()
    : m_draw(m_roots),
      m_hits(m_draw),
      m_input(m_hits),
      m_lifetime({*this, m_schedule, m_routines, m_hits, m_input, m_draw}),
      m_scenes(*this, m_lifetime),
      m_ownPrefs(std::make_unique<MemoryPreferenceStore>()),
      m_ownAudio(std::make_unique<NullAudioDevice>()),
      m_ownPlatform(std::make_unique<Platform>()),
      m_prefs(m_ownPrefs.get()),
      m_audio(m_ownAudio.get()),
      m_platform(m_ownPlatform.get()),
      m_previous(s_current) {
    // Worlds nest like a stack: m_previous has already taken the old value, and the destructor
    // puts it back. An inner world must therefore be destroyed before the outer one.
    s_current = this;
}

World::~World() {
    // Destroy everything as a scene unload would, so OnDestroy steps run.
    for (auto& root : m_roots)
        root->MarkDestroyed();
    // The loop ends only if DestroyNow takes the object out of m_roots.
    while (!m_roots.empty())
        m_lifetime.DestroyNow(*m_roots.back());
    // Restored last, so that OnDestroy steps calling Current() still reach this world.
    s_current = m_previous;
}

// ---------------------------------------------------------------- frames

// One frame, in the order every behaviour relies on.
void World::Step(double realDelta) {
    // With no fixed step and the default argument dt is 0: the frame is counted and run, but time
    // stands still.
    double dt = m_fixedStep > 0.0 ? m_fixedStep : realDelta;
    m_routines.SetInFrame(true);
    ++m_frameCount;
    m_unscaledDeltaTime = static_cast<float>(dt);
    m_deltaTime = static_cast<float>(dt * m_timeScale);
    // With dt 0.02 and a time scale of 0.5, m_deltaTime is 0.01, m_unscaledDeltaTime stays 0.02
    // and m_time grows by 0.01.
    m_time += dt * static_cast<double>(m_timeScale);

    PlaceCanvases();
    // A scene loaded at the end of the last frame has started before the
    // first tap reaches it.
    m_schedule.StartPending();
    m_input.Deliver();
    m_schedule.RunUpdate();
    m_routines.ResumeReady(m_frameCount, m_time, false);
    m_schedule.RunLateUpdate();
    // Before rendering, so that what the updates queued is gone when the frame is drawn; the
    // second call takes what routines resumed after rendering have queued.
    m_lifetime.ProcessDestroyQueue();
    m_scenes.LoadPending();
    // Placed again because a scene loaded just above brings canvases that the first call could not
    // reach.
    PlaceCanvases();
    if (m_renderer) m_renderer->Render(*this);
    m_routines.ResumeReady(m_frameCount, m_time, true);
    m_lifetime.ProcessDestroyQueue();
    RunEndOfFrameHooks();
    // After the hooks, so that a preference set by a hook still counts as changed in this frame.
    m_prefs->EndOfFrame();
    m_routines.Sweep();
    m_routines.SetInFrame(false);
}

void World::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Step();
}

void World::RunSeconds(double seconds) {
    double step = m_fixedStep > 0.0 ? m_fixedStep : 1.0 / 60.0;
    // Rounds to the nearest frame, since a quotient just under a whole number would otherwise lose
    // one. At 1/60, 0.01 seconds gives 0.6 + 0.5, so one frame; 0.005 gives 0.3 + 0.5, so none.
    auto frames = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < frames; ++i)
        Step(step);
}

void World::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    // The condition is tested before each frame, so one that already holds runs none. Reaching
    // maxFrames ends the loop without telling the caller.
    for (int i = 0; i < maxFrames && !condition(); ++i)
        Step();
}

int World::AddEndOfFrameHook(std::function<void()> hook) {
    int id = m_nextHookId++;
    m_endOfFrameHooks.push_back({id, std::move(hook)});
    return id;
}

void World::RemoveEndOfFrameHook(int id) {
    for (auto& hook : m_endOfFrameHooks)
        if (hook.id == id) hook.removed = true;
    // While hooks run the entry is only marked: erasing would shift the entries under the running
    // index and could destroy the function being executed.
    if (!m_runningHooks) std::erase_if(m_endOfFrameHooks, [](auto& h) { return h.removed; });
}

void World::RunEndOfFrameHooks() {
    if (m_endOfFrameHooks.empty()) return;
    // Hooks added by a hook run from the next frame on.
    m_runningHooks = true;
    const std::size_t count = m_endOfFrameHooks.size();
    // A hook removed by an earlier one is skipped in this same pass.
    for (std::size_t i = 0; i < count; ++i)
        if (!m_endOfFrameHooks[i].removed) m_endOfFrameHooks[i].run();
    m_runningHooks = false;
    std::erase_if(m_endOfFrameHooks, [](auto& h) { return h.removed; });
}

// ---------------------------------------------------------------- screen and services

void World::SetScreen(int width, int height, float dpi) {
    std::string problem;
    m_screenWidth = SanitizeScreenSide(width, "width", problem);
    m_screenHeight = SanitizeScreenSide(height, "height", problem);
    // Infinity would pass the comparison alone; it, NaN and negative values all become 0.
    m_dpi = std::isfinite(dpi) && dpi > 0.0f ? dpi : 0.0f;
    UpdateScreenLayout(std::move(problem));
}

void World::SetScreen(int width, int height, float dpi, Rect safeArea) {
    // Kept as given, so that a later change of size fits the original request to the new screen,
    // not an already trimmed one.
    m_requestedSafeArea = safeArea;
    m_safeAreaSet = true;
    SetScreen(width, height, dpi);
}

void World::SetSafeArea(Rect safeArea) {
    m_requestedSafeArea = safeArea;
    m_safeAreaSet = true;
    UpdateScreenLayout({});
}

void World::UpdateScreenLayout(std::string problem) {
    const Rect screen{0, 0, static_cast<float>(m_screenWidth), static_cast<float>(m_screenHeight)};
    const Rect safe = m_safeAreaSet
                          ? SanitizeSafeArea(m_requestedSafeArea, m_screenWidth, m_screenHeight, problem)
                          : screen;
    if (!problem.empty() && problem != m_screenProblem) Log::Warning("Screen: " + problem);
    // An update without a problem clears this, so the same problem is logged again if it comes
    // back.
    m_screenProblem = std::move(problem);
    const CanvasPlacement canvas = PlaceCanvas(m_screenWidth, m_screenHeight, safe);
    // The version test lets the first layout through even when it equals the default values.
    if (safe == m_safeArea && canvas.rect == m_canvas.rect && canvas.size == m_canvas.size &&
        m_layoutVersion > 0)
        return;
    m_safeArea = safe;
    m_canvas = canvas;
    ++m_layoutVersion;
    PlaceCanvases();
}

void World::SetPreferenceStore(PreferenceStore* store) {
    // The caller keeps ownership, so a store must outlive its use here; null goes back to the
    // built-in one.
    m_prefs = store ? store : m_ownPrefs.get();
}
void World::SetAudioDevice(AudioDevice* device) {
    m_audio = device ? device : m_ownAudio.get();
}
void World::SetPlatform(Platform* platform) {
    m_platform = platform ? platform : m_ownPlatform.get();
}

void World::PlaceCanvases() {
    m_draw.PlaceCanvases(m_canvas);
}

// ---------------------------------------------------------------- input

void World::PushScroll(Vector2 screenPoint, float delta) {
    m_input.PushScroll(screenPoint, delta);
}

void World::Tap(Vector2 screenPoint, int pointerId) {
    PushPointer({pointerId, PointerPhase::Down, screenPoint});
    PushPointer({pointerId, PointerPhase::Up, screenPoint});
}

PointerHandler* World::HandlerAt(Vector2 point, GameObject** hitObject) const {
    return m_hits.HandlerAt(point, hitObject);
}

// ---------------------------------------------------------------- scene and objects

void World::AddRoot(std::unique_ptr<GameObject> object) {
    object->m_parent = nullptr;
    m_roots.push_back(std::move(object));
    m_draw.RootsChanged();
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject& object) {
    for (auto it = m_roots.begin(); it != m_roots.end(); ++it) {
        if (it->get() == &object) {
            // Moved out first, so that erase destroys an empty pointer and not the object.
            auto owned = std::move(*it);
            m_roots.erase(it);
            m_draw.RootsChanged();
            return owned;
        }
    }
    return nullptr;
}

GameObject* World::FindRoot(std::string_view name) const {
    for (auto& r : m_roots)
        if (r->NameIs(name) && !r->IsDestroyed()) return r.get();
    return nullptr;
}

bool World::LoadSceneNow(std::string_view name) {
    if (!m_scenes.LoadNow(name)) return false;
    PlaceCanvases();
    return true;
}

void World::ForEachDrawn(const std::function<void(const GameObject&)>& visit) const {
    m_draw.ForEachDrawn(visit);
}

std::vector<GameObject*> World::SortedCanvases() const {
    return m_draw.SortedCanvases();
}

void World::QueueDestroy(GameObject& object) {
    m_lifetime.QueueDestroy(object);
}

void World::QueueDestroy(Component& component) {
    m_lifetime.QueueDestroy(component);
}

void World::RegisterBehaviour(Behaviour& behaviour) {
    m_lifetime.Register(behaviour);
}

void World::NoticeActivated(GameObject& object) {
    m_lifetime.NoticeActivated(object);
}

void World::NoticeDeactivated(GameObject& object) {
    m_lifetime.NoticeDeactivated(object);
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Behaviour& owner, std::string name, Routine routine) {
    return m_routines.Start(owner, std::move(name), std::move(routine));
}

RoutineHandle World::StartChild(coro::coroutine_handle<Routine::promise_type> parent, Routine child) {
    return m_routines.StartChild(parent, std::move(child));
}

void World::SetWait(coro::coroutine_handle<Routine::promise_type> h, RoutineWait wait) {
    // Stamped with the same counter that Step passes to ResumeReady.
    wait.frame = m_frameCount;
    h.promise().wait = std::move(wait);
}

void World::StopRoutine(const Behaviour& owner, RoutineHandle handle) {
    m_routines.Stop(owner, handle);
}

void World::StopRoutine(const Behaviour& owner, std::string_view name) {
    m_routines.Stop(owner, name);
}

void World::StopAllRoutines(const Behaviour& owner) {
    m_routines.StopAll(owner);
}

bool World::IsRoutineRunning(std::uint64_t id) const {
    return m_routines.IsRunning(id);
}

int World::RunningRoutineCount() const {
    return m_routines.RunningCount();
}

namespace detail {
// These act on whichever world is current at the call, and Current() asserts that there is one.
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
