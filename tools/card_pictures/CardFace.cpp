/*
 * Turns a suit and rank into the picture's name and the text of its corner index.
 */
#include "CardFace.h"

#include <array>

namespace card_pictures {

std::string CardFace::pictureName() const {
    static constexpr std::array<char, 4> kLetters{'s', 'h', 'd', 'c'};
    // The letters are indexed by the enum value, so their order must follow that of Suit.
    std::string name(1, kLetters[static_cast<std::size_t>(suit)]);
    if (rank < 10) name += '0';
    name += std::to_string(rank);
    return name;
}

std::string CardFace::indexText() const {
    switch (rank) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(rank);
    }
}

}  // namespace card_pictures
