#pragma once

#include <string>

namespace card_pictures {

enum class Suit { Spades, Hearts, Diamonds, Clubs };

// One face of the deck: rank 1 is the ace, 11 to 13 are jack, queen and king.
struct CardFace {
    Suit suit;
    int rank;

    bool isRed() const { return suit == Suit::Hearts || suit == Suit::Diamonds; }
    bool isCourt() const { return rank >= 11; }

    // The picture name the game loads: suit letter and two-digit rank ("s01", "h13").
    std::string pictureName() const;

    // The text of the corner index: "A", "2" ... "10", "J", "Q", "K".
    std::string indexText() const;
};

}  // namespace card_pictures
