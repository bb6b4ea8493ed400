/*
 * Fills the label's two children; the suit is dropped, since only the card's number is looked up.
 */
#include "table/UI_SmallCard.h"

#include "cards/Trump.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

void UI_SmallCard::SetCard(int nCardID) {
    gameObject().Find<engine::Text>("Text")->text = Trump::GetNumberName(Trump::GetNumber(nCardID));
}

void UI_SmallCard::SetCross(bool bActive) {
    gameObject().Find("Cross")->SetActive(bActive);
}
