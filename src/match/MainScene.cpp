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
#include "match/Player.h"
#include "match/UIs.h"
#include "table/MainSceneLayout.h"

namespace {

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
    uis.m_UI_Dealing = w.m_UI_Dealing;
    uis.m_UI_MyInfo = w.m_UI_MyInfo;
    uis.m_UI_OtherInfo = w.m_UI_OtherInfo;
    uis.m_UI_Hand = w.m_UI_Hand;
    uis.m_UI_TutorialMessage = w.m_UI_TutorialMessage;
    uis.m_UI_SelectSide = w.m_UI_SelectSide;
    uis.m_UI_CenterDecks = w.m_UI_CenterDecks;
    uis.m_UI_ResetCards = w.m_UI_ResetCards;
    uis.m_UI_Ready = w.m_UI_Ready;
    uis.m_UI_SelectNextLead = w.m_UI_SelectNextLead;
    uis.m_UI_Winner = w.m_UI_Winner;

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
    initialize.m_Next = &decideOrder;
    decideOrder.m_Next = &dealing;
    dealing.m_Next = &main;
    main.m_Next = &result;
    result.m_Next = &end;
}

GameInfo* FindGameInfo(const engine::World& world) {
    engine::GameObject* match = world.FindRoot(MATCH_ROOT);
    return match ? match->Find<GameInfo>("GameInfo") : nullptr;
}

UIs* FindUIs(const engine::World& world) {
    engine::GameObject* match = world.FindRoot(MATCH_ROOT);
    return match ? match->Find<UIs>("UIs") : nullptr;
}

void RegisterMainScene() {
    engine::Scenes::Register("Main", BuildMainScene);
}
