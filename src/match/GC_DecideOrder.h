#pragma once

#include <array>

#include "engine/Routine.h"
#include "match/GameController.h"

class AI;

// Numbers the seats "P0" (DEALER, mine, the lower seat) and "P1" (PLAYER1),
// and against the computer attaches the opponent of the chosen difficulty.
class GC_DecideOrder : public GameController {
public:
    ENGINE_CLONEABLE(GC_DecideOrder)
    static constexpr const char* kObjectName = "GC_DecideOrder";

    std::array<Player*, 2> m_arPlayer{};

    void Start() override;

    // A new opponent of the difficulty on `seat`, told its level; null (and
    // the error line "無効") for no valid difficulty.
    static AI* AttachOpponent(engine::GameObject& seat);

private:
    engine::Routine Run();
};
