/*
 * Creates the match scene's objects in code and hands back pointers to the table widgets. Building
 * makes the sprite pool first, then one canvas whose children are added back to front, and last
 * the fade overlay. The lookup goes the other way: it fills the same bundle from an existing
 * canvas by object name, so the names the builders give and those listed in the lookup must stay
 * in step.
 */
#include "table/MainSceneLayout.h"

#include <cassert>
#include <cstdio>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "table/FadeOverlay.h"
#include "table/OverlayLayout.h"
#include "table/SpritePooler.h"
#include "table/TableLayout.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Dealing.h"
#include "table/UI_Hand.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_Ready.h"
#include "table/UI_ResetCards.h"
#include "table/UI_SelectNextLead.h"
#include "table/UI_SelectSide.h"
#include "table/UI_TutorialMessage.h"
#include "table/UI_Winner.h"

// Appends without clearing, so a second call on the same pool would double the list. Suit 's' with
// number 7 gives "s07"; 4 × 13 faces and two backs make 54.
void FillCardSprites(SpritePooler& pool) {
    for (const char suit : {'s', 'h', 'd', 'c'}) {
        for (int number = 1; number <= 13; ++number) {
            char name[8];
            std::snprintf(name, sizeof name, "%c%02d", suit, number);
            pool.m_Sprites.push_back({name});
        }
    }
    pool.m_Sprites.push_back({"z01"});
    pool.m_Sprites.push_back({"z02"});
}

MainSceneWidgets BuildMainSceneLayout(engine::World& world) {
    // Create takes no world argument, so the objects go to the current world whatever is passed
    // in; the parameter serves only this check.
    assert(&engine::World::Current() == &world && "the layout is built in the current world");
    (void)world;
    using namespace table_layout;

    FillCardSprites(engine::GameObject::Create("SpritePooler").AddComponent<SpritePooler>());

    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    BuildTableBackground(canvas);

    MainSceneWidgets w;
    // Sibling order is drawing order: cards in flight pass over the panels
    // and the piles; the prompts and banners lie above the table.
    w.m_UI_OtherInfo = &BuildOtherInfo(canvas);
    w.m_UI_MyInfo = &BuildMyInfo(canvas);
    w.m_UI_CenterDecks = &BuildCenterDecks(canvas);
    w.m_UI_Dealing = &BuildDealing(canvas);
    w.m_UI_Hand = &BuildHand(canvas);
    // The Ready cards fly over the hand cards they may leave from.
    w.m_UI_ResetCards = &BuildResetCards(canvas);
    w.m_UI_SelectNextLead = &BuildSelectNextLead(canvas);
    w.m_UI_Ready = &BuildReady(canvas);
    w.m_UI_SelectSide = &BuildSelectSide(canvas);
    w.m_UI_Winner = &BuildWinner(canvas);
    w.m_UI_TutorialMessage = &BuildTutorialMessage(canvas);

    EnsureFadeOverlay();
    return w;
}

MainSceneWidgets FindMainSceneWidgets(engine::World& world) {
    MainSceneWidgets w;
    engine::GameObject* canvas = world.FindRoot("Canvas");
    // The bundle starts out all null, and that is what a world without a root "Canvas" yields.
    if (!canvas) return w;
    // T is deduced from the bundle's pointer, so the component type looked up is that of the field
    // being filled.
    auto find = [canvas]<typename T>(T*& out, const char* name) { out = canvas->Find<T>(name); };
    find(w.m_UI_Dealing, "UI_Dealing");
    find(w.m_UI_MyInfo, "UI_MyInfo");
    find(w.m_UI_OtherInfo, "UI_OtherInfo");
    find(w.m_UI_Hand, "UI_Hand");
    find(w.m_UI_TutorialMessage, "UI_TutorialMessage");
    find(w.m_UI_SelectSide, "UI_SelectSide");
    find(w.m_UI_CenterDecks, "UI_CenterDecks");
    find(w.m_UI_ResetCards, "UI_ResetCards");
    find(w.m_UI_Ready, "UI_Ready");
    find(w.m_UI_SelectNextLead, "UI_SelectNextLead");
    find(w.m_UI_Winner, "UI_Winner");
    return w;
}
