#pragma once

#include <string>
#include <vector>

// A card is a plain integer, its ID: suit x 13 + number - 1, numbers 1 (ace)
// to 13 (king). IDs 0..12 are spades, 13..25 hearts, 26..38 diamonds, 39..51
// clubs, so 13..38 are red. No operation validates an ID: each computes with
// the integer it is given (ID mod 13 truncates toward zero, so -1 has number 0).
class Trump {
public:
    enum class E_SUIT : int { SPADE, HEART, DIAMOND, CLUB, NUM };

    static constexpr int INVALID_ID = -1;
    static constexpr int TRUMP_NUM = 52;
    static constexpr int NUM_PER_SUIT = 13;

    Trump() = default;

    static bool IsValidID(int nID);
    // Negative IDs give SPADE and IDs above 51 give CLUB.
    static E_SUIT GetSuit(int nID);
    static int GetNumber(int nID);
    static bool IsAce(int nID);
    static bool IsJQK(int nID);
    static int GetID(E_SUIT eSuit, int nNumber);

    // 0, 1, ..., 51.
    static std::vector<int> GetAllCardIDs();
    // The ordered deck after one pass of ListUtility::Shuffle (52 draws).
    static std::vector<int> GetShuffledCards();

    // "A", "2".."10", "J", "Q", "K"; any other number as its decimal text.
    static std::string GetNumberName(int nNumber);
    // The suit mark in its rich-text colour; an unknown suit logs "<suit>は範囲外"
    // and gives the empty text.
    static std::string GetColorSuitString(E_SUIT eSuit);
    static std::string GetColorSuitAndNumberName(int nCardID);
    static std::string GetDebugName(int nCardID);

    static bool HasCard(int nSearchCardID, const std::vector<int>& cards);
    // SPADE <-> CLUB, HEART <-> DIAMOND; anything else logs "<suit>は不正" and gives NUM.
    static E_SUIT GetOtherSuitSameColor(E_SUIT eSuit);
    static bool IsSuit(E_SUIT eSuit, int nCardID);
    static bool IsNumber(int nNumber, int nCardID);

    static std::string NameOf(E_SUIT eSuit);
};
