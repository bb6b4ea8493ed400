#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cards/CardList.h"

// The rules of Speed that do not depend on a match: a card fits a pile when
// its number is next to the number on top, the ace and the king being next to
// each other; and the orders in which cards can be played one after another
// onto one pile.
class SpeedRule {
public:
    static constexpr int PLAYER_NUM = 2;
    static constexpr int MAX_CARDS_OF_HAND = 4;
    static constexpr int MAX_CARDS_PER_PLAYER = 26;

    // A player's colour.
    enum class E_SIDE : int { BLACK, RED, NUM };
    // The piles a card fits now, as a bit set: RIGHT is bit 0, LEFT bit 1.
    enum class E_ATTACHABLE_POSITION : int { NONE, RIGHT, LEFT, BOTH, NUM };
    // The pile a played card goes to.
    enum class E_DIRECTION : int { RIGHT, LEFT, NUM };

    // A sequence builder stops adding (with an error line) at this many
    // sequences; four hand cards give at most 64.
    static constexpr std::size_t MAX_SEQUENCES = 1u << 16;

    static bool IsAttachableNumber(int nLeadNumber, int nPlayNumber);
    // The cards that fit one lead, for checking many cards against it:
    // FitsOn(lead).Contains(play) is IsAttachableID(lead, play).
    class Fits {
    public:
        bool Contains(int nPlayID) const { return (m_indices >> (nPlayID % 13 + 12)) & 1u; }

    private:
        friend class SpeedRule;
        explicit Fits(std::uint32_t indices) : m_indices(indices) {}
        std::uint32_t m_indices;
    };
    static Fits FitsOn(int nLeadID) {
        return Fits(kFitsByIndex[static_cast<std::size_t>(nLeadID % 13 + 12)]);
    }
    // The same test on card IDs (number = ID mod 13 + 1); symmetric, suit-blind.
    // Asked many times a frame (every hand card against both piles): one lookup.
    static bool IsAttachableID(int nLeadID, int nPlayID) { return FitsOn(nLeadID).Contains(nPlayID); }

    // Every sequence of distinct cards of `cards` in which each card fits on
    // the one before: by length, then in the order of the shorter sequence it
    // extends, then by the position of its last card in `cards`.
    static std::vector<std::vector<int>> GetSequences(const std::vector<int>& cards);
    static int GetLongestSequenceLength(const std::vector<std::vector<int>>& sequences);
    // The sequences of GetSequences(cards) of the greatest length, in order.
    static std::vector<std::vector<int>> GetLongestSequences(const std::vector<int>& cards);

    // The cards of one hand, or its slot indices.
    using HandCards = CardList<MAX_CARDS_OF_HAND>;
    // Four cards have at most 4 * 3 * 2 longest sequences.
    static constexpr std::size_t MAX_LONGEST_SEQUENCES_OF_HAND = 24;
    using SequenceStarts = CardList<MAX_LONGEST_SEQUENCES_OF_HAND>;
    // The first card of each sequence of GetLongestSequences(cards), in the
    // same order, without building the sequences.
    static SequenceStarts GetLongestSequenceStarts(const HandCards& cards);

    static std::string NameOf(E_SIDE eSide);
    static std::string NameOf(E_ATTACHABLE_POSITION ePosition);
    static std::string NameOf(E_DIRECTION eDirection);

private:
    // Bit play + 12 of kFitsByIndex[lead + 12]: whether number index `play`
    // (ID mod 13, negative for a negative ID) fits `lead`, for -12..12.
    static const std::array<std::uint32_t, 25> kFitsByIndex;
};
