#pragma once

#include <vector>

#include "cards/SpeedRule.h"
#include "engine/Routine.h"
#include "match/GameController.h"

// Names the players, shows the dealing, lets the player choose a colour and
// gives each seat the 26 cards of its colour from one shuffled deck. The
// chosen colour goes to my seat.
class GC_Dealing : public GameController {
public:
    ENGINE_CLONEABLE(GC_Dealing)
    static constexpr const char* kObjectName = "GC_Dealing";

    // Seconds the side buttons take to fly to the decks.
    static constexpr double DECK_FLIGHT_TIME = 0.7;
    static constexpr double END_WAIT = 0.5;
    // Back of the red side's deck card.
    static constexpr const char* RED_BACK = "z02";

    std::vector<int> m_ShuffledCards;
    std::vector<int> m_BlackCards;
    std::vector<int> m_RedCards;
    SpeedRule::E_SIDE m_eSelectSide = SpeedRule::E_SIDE::NUM;

    void Start() override;

    // Only the first choice counts.
    void ClickBlack();
    void ClickRed();
    // The IDs of the shuffled deck of that colour, in deck order.
    std::vector<int> GetSideCards(SpeedRule::E_SIDE eSide) const;
    void SetNames();

private:
    engine::Routine Run();
    engine::Routine DealingAnimation();
    engine::Routine GetDeckAnimation();
    void Choose(SpeedRule::E_SIDE eSide);
};
