/*
 * Builds the match scene: the table widgets, the shared GameInfo and UIs, the two players, the
 * chain of controllers and the pause panel. Only the first controller is active; the others wait
 * as templates linked through m_Next. The finder functions look objects up by the names given
 * here, so a name has to change in both places.
 */
#include "match/MainScene.h"

#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "match/GC_Dealing.h"
#include "match/GC_DecideOrder.h"
#include "match/GC_End.h"
#include "match/GC_Initialize.h"
#include "match/GC_Main.h"
#include "match/GC_Result.h"
#include "match/GameInfo.h"
#include "match/MatchPause.h"
#include "match/Player.h"
#include "match/UIs.h"
#include "table/MainSceneLayout.h"
#include "table/PauseLayout.h"

namespace {

// Creates a controller on its own child object, named by the type's kObjectName. The shared
// pointers are set for templates as well as for the running controller.
template <typename T>
T& AddController(engine::GameObject& parent, UIs& uis, GameInfo& gameInfo, bool running) {
    engine::GameObject& object = engine::GameObject::Create(T::kObjectName, &parent);
    T& controller = object.AddComponent<T>();
    controller.SetParam(&uis, &gameInfo);
    object.SetActive(running);
    return controller;
}

}  // namespace

void BuildMainScene(engine::World& world) {
    const MainSceneWidgets w = BuildMainSceneLayout(world);

    // One root without components of its own keeps the per-frame walk over
    // the roots short.
    engine::GameObject& match = engine::GameObject::Create(MATCH_ROOT);
    GameInfo& gameInfo = engine::GameObject::Create("GameInfo", &match).AddComponent<GameInfo>();

    UIs& uis = engine::GameObject::Create("UIs", &match).AddComponent<UIs>();
    // UIs derives from MainSceneWidgets, so the cast assigns just that base part and leaves the
    // rest of UIs as it was built.
    static_cast<MainSceneWidgets&>(uis) = w;

    engine::GameObject::Create("P0", &match).AddComponent<Player>();
    engine::GameObject::Create("P1", &match).AddComponent<Player>();

    // The first controller runs as the scene starts; each later one is an
    // inactive template that GoNext duplicates when its phase begins.
    engine::GameObject& controllers = engine::GameObject::Create("GameControllers", &match);
    auto& initialize = AddController<GC_Initialize>(controllers, uis, gameInfo, true);
    auto& decideOrder = AddController<GC_DecideOrder>(controllers, uis, gameInfo, false);
    auto& dealing = AddController<GC_Dealing>(controllers, uis, gameInfo, false);
    auto& main = AddController<GC_Main>(controllers, uis, gameInfo, false);
    auto& result = AddController<GC_Result>(controllers, uis, gameInfo, false);
    auto& end = AddController<GC_End>(controllers, uis, gameInfo, false);
    // The order of play is fixed by these links and not by the order of creation. GC_End gets no
    // link here, which makes it the end of the chain.
    initialize.m_Next = &decideOrder;
    decideOrder.m_Next = &dealing;
    dealing.m_Next = &main;
    main.m_Next = &result;
    result.m_Next = &end;

    // The pause button and panel stay alive while the table above is paused.
    const PauseWidgets pause = BuildPauseLayout();
    // The panel has its own canvas, apart from the two roots that MatchPause::SetTablePaused
    // stops.
    pause.canvas->AddComponent<MatchPause>().m_Widgets = pause;
}

GameInfo* FindGameInfo(const engine::World& world) {
    engine::GameObject* match = world.FindRoot(MATCH_ROOT);
    // The root is missing when another scene is loaded, so callers have to expect null.
    return match ? match->Find<GameInfo>("GameInfo") : nullptr;
}

UIs* FindUIs(const engine::World& world) {
    engine::GameObject* match = world.FindRoot(MATCH_ROOT);
    return match ? match->Find<UIs>("UIs") : nullptr;
}

void RegisterMainScene() {
    engine::Scenes::Register("Main", BuildMainScene);
}
