#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "match/Player.h"

class GameInfo;
class UIs;

// A phase of the match. Each runs once, from its first frame, and hands the
// match state and the widget bundle to the next through GoNext.
class GameController : public engine::Behaviour {
public:
    UIs* m_UIs = nullptr;
    GameInfo* m_GameInfo = nullptr;
    // The template of the next controller (an inactive scene object); null for the last.
    GameController* m_Next = nullptr;

    void SetParam(UIs* uis, GameInfo* gameinfo) {
        m_UIs = uis;
        m_GameInfo = gameinfo;
    }

    // Stops this controller (its routine is not resumed again), duplicates
    // the next template into a running controller and hands it the match.
    GameController* GoNext();

    // True for the controllers that run once the outcome is known (the
    // banner, the result, the way out of the scene).
    virtual bool IsOutcomeKnown() const { return false; }

    // The name shown for a seat: "１Ｐ"/"２Ｐ" in versus mode, else the
    // profile's name for my seat and the difficulty's computer name for the other.
    std::string GetPlayerName(Player::E_PLAYER ePlayer) const;

    static void gcPrint(const std::string& strMessage);

protected:
    GameController() = default;
    GameController(const GameController& other) = default;
};
