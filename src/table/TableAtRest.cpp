/*
 * Puts a built table straight into a mid-match picture without playing any phase. It first hides
 * the fade image and the widgets that do not belong in the picture, then shows the panels, hands
 * and piles and gives them fixed contents. The two panels, the hand and the centre decks must be
 * present in the bundle, because they are used directly after being shown.
 */
#include "table/TableAtRest.h"

#include <vector>

#include "engine/GameObject.h"
#include "table/MainSceneLayout.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Dealing.h"
#include "table/UI_Fade.h"
#include "table/UI_Hand.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_Ready.h"
#include "table/UI_ResetCards.h"
#include "table/UI_SelectNextLead.h"
#include "table/UI_SelectSide.h"
#include "table/UI_TutorialMessage.h"
#include "table/UI_Winner.h"

namespace {

// Black for the lower seat (spades and clubs), red for the upper one.
const std::vector<int> kMyHand = {6, 50, 9, 42};       // 7♠ Q♣ 10♠ 4♣
// An id counts 13 cards to a suit, in the order spades, hearts, diamonds, clubs: 17 = 1 × 13 + 4
// is the fifth heart, and 36 = 2 × 13 + 10 the jack of diamonds.
const std::vector<int> kOtherHand = {17, 36, 25, 27};  // 5♥ J♦ K♥ 2♦
constexpr int kRightLead = 46;                         // 8♣
constexpr int kLeftLead = 15;                          // 3♥
// A side's 26 cards less four in the hand and one on the pile.
constexpr int kDeckCount = 21;

// Skips a null widget, so the ones that are only hidden may be missing from the bundle.
void Show(engine::Component* widget, bool active) {
    if (widget) widget->gameObject().SetActive(active);
}

}  // namespace

void ShowTableAtRest(const MainSceneWidgets& w) {
    // The fade overlay is not part of the bundle and may not exist, hence the check before its
    // instance is used.
    if (!UI_Fade::IsNull()) UI_Fade::instance()->SetImage(false);
    Show(w.m_UI_Dealing, false);
    Show(w.m_UI_ResetCards, false);
    Show(w.m_UI_SelectSide, false);
    Show(w.m_UI_Ready, false);
    Show(w.m_UI_SelectNextLead, false);
    Show(w.m_UI_Winner, false);
    Show(w.m_UI_TutorialMessage, false);

    Show(w.m_UI_MyInfo, true);
    w.m_UI_MyInfo->SetNormalPosition();
    w.m_UI_MyInfo->SetName(true, "プレイヤー");
    w.m_UI_MyInfo->SetCardNum(kDeckCount);
    w.m_UI_MyInfo->GetDeck()->SetState(UI_Card::BACK);

    Show(w.m_UI_OtherInfo, true);
    w.m_UI_OtherInfo->SetNormalPosition();
    w.m_UI_OtherInfo->SetName(true, "ＣＯＭ中級");
    w.m_UI_OtherInfo->SetLevel(true, 2);
    w.m_UI_OtherInfo->SetCardNum(kDeckCount);
    // The red side's deck shows the red back.
    w.m_UI_OtherInfo->GetDeck()->SetSpriteName("", "z02");
    w.m_UI_OtherInfo->GetDeck()->SetState(UI_Card::BACK);

    Show(w.m_UI_Hand, true);
    w.m_UI_Hand->SetMyCardsSprite(kMyHand);
    w.m_UI_Hand->SetOtherCardsSprite(kOtherHand);
    w.m_UI_Hand->SetMyAllCards(UI_Card::FRONT);
    w.m_UI_Hand->SetOtherAllCards(UI_Card::FRONT);

    Show(w.m_UI_CenterDecks, true);
    // This only stores the picture's name. A card changes its picture when a state is set, so
    // SetAllCards has to come after both names.
    w.m_UI_CenterDecks->GetRightUICard()->SetSpriteNameByFrontCardID(kRightLead);
    w.m_UI_CenterDecks->GetLeftUICard()->SetSpriteNameByFrontCardID(kLeftLead);
    w.m_UI_CenterDecks->SetAllCards(UI_Card::FRONT);
    w.m_UI_CenterDecks->SetFrame(true);
}
