#pragma once

#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/BehaviourSchedule.h"
#include "engine/CanvasPlacement.h"
#include "engine/DrawOrder.h"
#include "engine/HitTestIndex.h"
#include "engine/Input.h"
#include "engine/InputDispatcher.h"
#include "engine/Math.h"
#include "engine/ObjectLifetime.h"
#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneLoader.h"

namespace engine {

class AudioDevice;
class Behaviour;
class Component;
class GameObject;
class Graphic;
class Platform;
class PointerHandler;
class Renderer;

// One running game: the scene tree, the frame loop and its clock, input,
// routines and the platform services. Exactly one world is current at a time
// (the program's, or a test's); the static facades (Time, Input, Screen,
// Scenes) read the current world.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current() {
        assert(s_current && "no engine::World exists");
        return *s_current;
    }
    static World* CurrentOrNull() { return s_current; }

    // --- platform set-up -------------------------------------------------
    void SetScreen(int width, int height, float dpi = 0.0f);
    // A new screen and its safe area at once: when a screen turns, the old
    // safe area no longer fits the new shape, and setting them one after the
    // other would check one against the other and lay the canvas out twice.
    void SetScreen(int width, int height, float dpi, Rect safeArea);
    void SetSafeArea(Rect safeArea);
    // Seconds per frame of the fixed clock (headless: 1/60); 0 lets Step's
    // argument set the frame time.
    void SetFixedStep(double seconds) { m_fixedStep = seconds; }
    double fixedStep() const { return m_fixedStep; }
    void SetPreferenceStore(PreferenceStore* store);
    void SetAudioDevice(AudioDevice* device);
    void SetRenderer(Renderer* renderer) { m_renderer = renderer; }
    void SetPlatform(Platform* platform);
    PreferenceStore& prefs() { return *m_prefs; }
    AudioDevice& audio() { return *m_audio; }
    Renderer* renderer() const { return m_renderer; }
    Platform& platform() { return *m_platform; }

    // --- input -----------------------------------------------------------
    void PushPointer(PointerEvent event) { m_input.PushPointer(event); }
    void PushScroll(Vector2 screenPoint, float delta);
    // Convenience for tests and scripted players: down and up at a point in
    // the same frame.
    void Tap(Vector2 screenPoint, int pointerId = 0);

    // --- frames ----------------------------------------------------------
    // Runs one frame. `realDelta` is used when no fixed step is set.
    void Step(double realDelta = 0.0);
    void RunFrames(int frames);
    void RunSeconds(double seconds);
    void RunUntil(const std::function<bool()>& condition, int maxFrames);

    // Hooks run at the end of every frame, after drawing.
    int AddEndOfFrameHook(std::function<void()> hook);
    void RemoveEndOfFrameHook(int id);

    // --- scene -----------------------------------------------------------
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    GameObject* FindRoot(std::string_view name) const;
    // Builds a scene at once (start-up); Scenes::Load queues one for the end of the frame.
    bool LoadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return m_scenes.activeSceneName(); }
    bool sceneLoadPending() const { return m_scenes.pending(); }

    // Every live object in draw order (canvases by sorting order, then the
    // tree depth first). Inactive subtrees are skipped.
    void ForEachDrawn(const std::function<void(const GameObject&)>& visit) const;
    std::vector<GameObject*> SortedCanvases() const;

    // The pointer handler a press at this screen point would reach (null if
    // none or if the topmost target has no handler that accepts it).
    PointerHandler* HandlerAt(Vector2 screenPoint, GameObject** hitObject = nullptr) const;

    // --- clock state (read through engine::Time) --------------------------
    float deltaTime() const { return m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    double time() const { return m_time; }
    float timeScale() const { return m_timeScale; }
    void SetTimeScale(float s) { m_timeScale = s; }
    std::uint64_t frameCount() const { return m_frameCount; }
    int targetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    // --- screen (read through engine::Screen) -----------------------------
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    float screenDpi() const { return m_dpi; }
    Rect safeArea() const { return m_safeArea; }
    // Canvas placement on the screen: scale from reference units to pixels,
    // the pixel rectangle of the reference canvas and its size in units.
    float canvasScale() const { return m_canvas.scale; }
    Rect canvasRect() const { return m_canvas.rect; }
    Vector2 canvasSize() const { return m_canvas.size; }
    // Changes whenever the screen's size or safe area does, so that layout
    // fitted to them knows when to fit again.
    std::uint64_t layoutVersion() const { return m_layoutVersion; }
    bool autoRotate[4] = {true, true, true, true};

    // --- input state (read through engine::Input) -------------------------
    bool primaryReleased() const { return m_input.primaryReleased(); }
    bool primaryPressed() const { return m_input.primaryPressed(); }
    bool IsPointerDown(int id) const { return m_input.IsPointerDown(id); }
    Vector2 PointerPosition(int id) const { return m_input.PointerPosition(id); }
    float scrollDelta() const { return m_input.scrollDelta(); }

    // --- used by the object model ---------------------------------------
    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject& object);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void RegisterBehaviour(Behaviour& behaviour);
    void WakeBehaviour(Behaviour& behaviour) { m_lifetime.Wake(behaviour); }
    bool building() const { return m_lifetime.building(); }
    void NoticeActivated(GameObject& object);
    // An object was paused or let go on: its routines' waits of seconds
    // are lengthened by the scaled time it spent paused.
    void NoticePaused(GameObject& object, bool paused);
    void NoticeDeactivated(GameObject& object);

    // --- routines --------------------------------------------------------
    RoutineHandle StartRoutine(Behaviour& owner, std::string name, Routine routine);
    void StopRoutine(const Behaviour& owner, RoutineHandle handle);
    void StopRoutine(const Behaviour& owner, std::string_view name);
    void StopAllRoutines(const Behaviour& owner);
    bool IsRoutineRunning(std::uint64_t id) const;
    int RunningRoutineCount() const;
    RoutineHandle StartChild(coro::coroutine_handle<Routine::promise_type> parent, Routine child);
    void SetWait(coro::coroutine_handle<Routine::promise_type> h, RoutineWait wait);

private:
    void PlaceCanvases();
    void RunEndOfFrameHooks();
    void NoticeRootChanged() { m_draw.RootsChanged(); }
    void QueueSceneLoad(std::string_view name) { m_scenes.Queue(name); }
    void UpdateScreenLayout(std::string problem);

    // Clock.
    double m_fixedStep = 0.0;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    double m_time = 0.0;
    float m_timeScale = 1.0f;
    std::uint64_t m_frameCount = 0;
    int m_targetFrameRate = 60;

    // Screen.
    int m_screenWidth = 1080;
    int m_screenHeight = 1920;
    float m_dpi = 0.0f;
    Rect m_safeArea{0, 0, 1080, 1920};
    Rect m_requestedSafeArea{0, 0, 1080, 1920};
    bool m_safeAreaSet = false;
    CanvasPlacement m_canvas{1.0f, {0, 0, 1080, 1920}, {1080, 1920}};
    std::uint64_t m_layoutVersion = 0;
    std::string m_screenProblem;  // the last one logged, so that a repeated report is one line

    // The scene and the jobs of the frame loop, each of its own.
    std::vector<std::unique_ptr<GameObject>> m_roots;
    DrawOrder m_draw;
    HitTestIndex m_hits;
    InputDispatcher m_input;
    BehaviourSchedule m_schedule;
    RoutineScheduler m_routines;
    ObjectLifetime m_lifetime;
    SceneLoader m_scenes;
    // When each paused object was paused (scaled time).
    std::map<const GameObject*, double> m_pausedSince;

    // End of frame. A deque keeps a running hook in place while another is
    // added; a hook removed while the hooks run leaves the list afterwards.
    struct EndOfFrameHook {
        int id;
        std::function<void()> run;
        bool removed = false;
    };
    std::deque<EndOfFrameHook> m_endOfFrameHooks;
    int m_nextHookId = 1;
    bool m_runningHooks = false;

    // Services.
    std::unique_ptr<PreferenceStore> m_ownPrefs;
    std::unique_ptr<AudioDevice> m_ownAudio;
    std::unique_ptr<Platform> m_ownPlatform;
    PreferenceStore* m_prefs;
    AudioDevice* m_audio;
    Platform* m_platform;
    Renderer* m_renderer = nullptr;

    World* m_previous;
    static inline World* s_current = nullptr;
    friend class Scenes;
    friend class GameObject;
};

}  // namespace engine
