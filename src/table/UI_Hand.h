#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "table/HandEvent.h"
#include "table/HomeScreenPoints.h"
#include "table/UI_Card.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

// The two hands of four cards: the lower hand ("my") and the upper hand
// ("other"). Cards live at "SafeArea/Cards/my0".."my3" and "other0".."other3";
// their tap buttons at "SafeArea/Input/my0".. and "SafeArea/Input/other0"..
// The slots' home screen points are recorded on the first active frame, and
// measured again from the same layout places when the screen changes.
class UI_Hand : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_Hand)

    static constexpr int SLOT_COUNT = 4;

    HandEvent m_MyHandEvent;
    HandEvent m_OtherHandEvent;
    HandDropEvent m_MyHandDropEvent;
    HandDropEvent m_OtherHandDropEvent;
    mutable std::vector<engine::Vector2> m_vecMyCardScreenPositions;
    mutable std::vector<engine::Vector2> m_vecOtherCardScreenPositions;

    void Start() override;

    engine::Vector2 GetMyScreenPosition(int nIndex) const;
    engine::Vector2 GetOtherScreenPosition(int nIndex) const;
    engine::RectTransform& GetCardRectTrans() const;
    UI_Card* GetMyUICard(int nIndex) const;
    UI_Card* GetOtherUICard(int nIndex) const;
    engine::Button* GetMyInput(int nIndex) const;
    engine::Button* GetOtherInput(int nIndex) const;

    // Four IDs, one per slot: -1 hides the slot's card, any other shows it
    // with that face and the default back. The picture changes only when a
    // state is set.
    void SetMyCardsSprite(const std::vector<int>& cards);
    void SetOtherCardsSprite(const std::vector<int>& cards);
    void SetMyAllCards(UI_Card::E_STATE eState);
    void SetOtherAllCards(UI_Card::E_STATE eState);

    // Click handlers of the tap buttons (raised on the press).
    void ClickCard(int nIndex);
    void ClickOtherCard(int nIndex);
    // Drop handlers of the tap buttons.
    void DropCard(int nIndex, engine::Vector2 point);
    void DropOtherCard(int nIndex, engine::Vector2 point);

    static std::string MyCardPath(int nIndex);
    static std::string OtherCardPath(int nIndex);
    static std::string MyInputPath(int nIndex);
    static std::string OtherInputPath(int nIndex);

private:
    void MeasureIfStale() const;
    static engine::Vector2 PositionAt(const std::vector<engine::Vector2>& positions, int nIndex);
    void SetCardsSprite(const std::vector<int>& cards, bool bMine);
    void SetAllCards(UI_Card::E_STATE eState, bool bMine);

    mutable HomeScreenPoints m_myHomes;
    mutable HomeScreenPoints m_otherHomes;
};
