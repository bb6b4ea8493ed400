/*
 * Does card arithmetic on plain integer IDs and keeps no state. Suit and number are derived from
 * the ID, by ranges of 13 and by remainder, and the naming and comparing helpers build on those
 * two results. Suit arguments are range-checked where they pick a text or a partner suit.
 */
#include "cards/Trump.h"

#include <cstdint>

#include "cards/ConstString.h"
#include "engine/Log.h"
#include "foundation/EnumName.h"
#include "foundation/ListUtility.h"

bool Trump::IsValidID(int nID) {
    // As unsigned, -1 becomes 4294967295, so one comparison rejects negatives along with 52 and
    // above.
    return static_cast<unsigned>(nID) < static_cast<unsigned>(TRUMP_NUM);
}

Trump::E_SUIT Trump::GetSuit(int nID) {
    if (nID < 13) return E_SUIT::SPADE;
    if (nID < 26) return E_SUIT::HEART;
    if (nID < 39) return E_SUIT::DIAMOND;
    return E_SUIT::CLUB;
}

int Trump::GetNumber(int nID) {
    return nID % NUM_PER_SUIT + 1;
}

bool Trump::IsAce(int nID) {
    return nID % NUM_PER_SUIT == 0;
}

bool Trump::IsJQK(int nID) {
    int index = nID % NUM_PER_SUIT;
    // Indices 10 to 12 are the numbers 11 to 13: ID 23 gives 23 % 13 = 10, the jack of hearts.
    return index >= 10 && index <= 12;
}

// The inverse of GetSuit and GetNumber for numbers 1 to 13: DIAMOND (2) and 5 give 2 * 13 + 5 - 1
// = 30. A number beyond that range spills into the next suit: HEART and 14 give 26, the ace of
// diamonds.
int Trump::GetID(E_SUIT eSuit, int nNumber) {
    // Wraps like the 32-bit arithmetic it stands for instead of overflowing.
    auto id =
        static_cast<std::uint32_t>(static_cast<int>(eSuit)) * 13u + static_cast<std::uint32_t>(nNumber) - 1u;
    return static_cast<int>(id);
}

std::vector<int> Trump::GetAllCardIDs() {
    std::vector<int> ids(TRUMP_NUM);
    for (int i = 0; i < TRUMP_NUM; ++i)
        ids[static_cast<std::size_t>(i)] = i;
    return ids;
}

std::vector<int> Trump::GetShuffledCards() {
    std::vector<int> ids = GetAllCardIDs();
    ListUtility::Shuffle(ids, 1);
    return ids;
}

std::string Trump::GetNumberName(int nNumber) {
    switch (nNumber) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(nNumber);
    }
}

std::string Trump::GetColorSuitString(E_SUIT eSuit) {
    // The marks are the ConstString entries suit + 1; any other suit would
    // address an unrelated entry.
    int suit = static_cast<int>(eSuit);
    if (suit < 0 || suit >= static_cast<int>(E_SUIT::NUM)) {
        engine::Log::Error(NameOf(eSuit) + "は範囲外");
        return {};
    }
    return ConstString::Get(static_cast<ConstString::E_STRING>(suit + 1));
}

std::string Trump::GetColorSuitAndNumberName(int nCardID) {
    return GetColorSuitString(GetSuit(nCardID)) + GetNumberName(GetNumber(nCardID));
}

std::string Trump::GetDebugName(int) {
    return {};
}

bool Trump::HasCard(int nSearchCardID, const std::vector<int>& cards) {
    for (int card : cards)
        if (card == nSearchCardID) return true;
    return false;
}

Trump::E_SUIT Trump::GetOtherSuitSameColor(E_SUIT eSuit) {
    int suit = static_cast<int>(eSuit);
    if (suit < 0 || suit >= static_cast<int>(E_SUIT::NUM)) {
        engine::Log::Error(NameOf(eSuit) + "は不正");
        return E_SUIT::NUM;
    }
    // The enum order is black, red, red, black, so partners mirror each other: HEART (1) gives 3 -
    // 1 = 2, DIAMOND.
    return static_cast<E_SUIT>(3 - suit);
}

bool Trump::IsSuit(E_SUIT eSuit, int nCardID) {
    return GetSuit(nCardID) == eSuit;
}

bool Trump::IsNumber(int nNumber, int nCardID) {
    return GetNumber(nCardID) == nNumber;
}

std::string Trump::NameOf(E_SUIT eSuit) {
    return EnumName(static_cast<int>(eSuit), {"SPADE", "HEART", "DIAMOND", "CLUB", "NUM"});
}
