#pragma once

#include "match/Player.h"

// The outcome of the last match, filled by the end of the match and read by
// the result screen. One record lives for the whole process in the variable
// manager; writers clear it and fill it in place.
struct ResultData {
    Player::E_PLAYER m_eWinner = Player::E_PLAYER::NUM;    // NUM: a draw
    Player::E_PLAYER m_eMyPlayer = Player::E_PLAYER::NUM;  // the human's (in versus: "my") seat
    float m_fElapsedTime = 0.0f;                           // play time in seconds
    // My seat's colour minus the other seat's colour on the two centre piles.
    int m_nCardMargin = 0;

    void Clear() { *this = ResultData(); }
    // Ask this first: a cleared record answers true to both.
    bool IsPlayerWin() const { return m_eWinner == m_eMyPlayer; }
    bool IsDraw() const { return m_eWinner == Player::E_PLAYER::NUM; }
    // False for a cleared record: no match has filled it.
    bool HasMatch() const { return m_eMyPlayer != Player::E_PLAYER::NUM; }
};
