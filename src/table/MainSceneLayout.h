#pragma once

namespace engine {
class World;
}

class UI_Dealing;
class UI_MyInfo;
class UI_OtherInfo;
class UI_Hand;
class UI_TutorialMessage;
class UI_SelectSide;
class UI_CenterDecks;
class UI_ResetCards;
class UI_Ready;
class UI_SelectNextLead;
class UI_Winner;
class SpritePooler;

// The table widgets of the match scene, in the order of the match's widget bundle.
struct MainSceneWidgets {
    UI_Dealing* m_UI_Dealing = nullptr;
    UI_MyInfo* m_UI_MyInfo = nullptr;
    UI_OtherInfo* m_UI_OtherInfo = nullptr;
    UI_Hand* m_UI_Hand = nullptr;
    UI_TutorialMessage* m_UI_TutorialMessage = nullptr;
    UI_SelectSide* m_UI_SelectSide = nullptr;
    UI_CenterDecks* m_UI_CenterDecks = nullptr;
    UI_ResetCards* m_UI_ResetCards = nullptr;
    UI_Ready* m_UI_Ready = nullptr;
    UI_SelectNextLead* m_UI_SelectNextLead = nullptr;
    UI_Winner* m_UI_Winner = nullptr;
};

// Builds the table of the match scene in the current world:
//
//   "SpritePooler"            root object holding the 54 card pictures (not drawn)
//   "Canvas"                  root canvas (sorting order 0), children in draw order:
//     "Table"                 felt background (no widget)
//     "UI_OtherInfo"          upper player's panel   SafeArea/Base{,/Name,/Level,/Deck,/Deck/Text}
//     "UI_MyInfo"             lower player's panel   SafeArea/Panel{,/Name,/Deck,/Deck/Text}
//     "UI_CenterDecks"        lead piles             SafeArea/Cards/{left,right,leftFrame,rightFrame}
//     "UI_Dealing"            dealing show           SafeArea/{original,right,left}
//     "UI_Hand"               hands                  SafeArea/Cards/{my,other}0..3,
//     "UI_ResetCards"         Ready cards            SafeArea/Cards/{left,right}
//     SafeArea/Input/{my,other}0..3 "UI_SelectNextLead"     next-lead prompt "UI_Ready"              Ready
//     banner "UI_SelectSide"         colour choice          Gray, SafeArea/Text, SafeArea/Panel/{Black,Red}
//     "UI_Winner"             winner banner          SafeArea/Text
//     "UI_TutorialMessage"    paged message          SafeArea/Text (a tap anywhere turns the page)
//   "UI_Fade"                 resident fade overlay (own canvas, sorting order 1000), made when none exists
//
// Each widget's object carries the widget component of its name. Every widget
// object is built hidden: the match set-up shows them all for one frame (their
// first-frame steps record the slot positions) and then shows each when its
// phase needs it. The panels start at their low positions.
MainSceneWidgets BuildMainSceneLayout(engine::World& world);

// The widgets of a built table, found by the object names above (null where missing).
MainSceneWidgets FindMainSceneWidgets(engine::World& world);

// Fills a sprite pool with the 54 card picture names: "s01".."s13",
// "h01".., "d01".., "c01".."c13", then the backs "z01" and "z02".
void FillCardSprites(SpritePooler& pool);
