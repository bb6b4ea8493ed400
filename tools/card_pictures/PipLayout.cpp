/*
 * Holds one fixed table of pip positions for each rank from 2 to 10 and hands it out as a view,
 * without copying. The tables are constants that live as long as the program, so a returned span
 * stays valid. Entries run from the top row down, and the caller scales them to the card.
 */
#include "PipLayout.h"

#include <array>

namespace card_pictures {

namespace {

constexpr double kThird = 1.0 / 3.0;
constexpr double kSixth = 1.0 / 6.0;

constexpr std::array<PipPlace, 2> kTwo{{{0.5, 0}, {0.5, 1}}};
constexpr std::array<PipPlace, 3> kThree{{{0.5, 0}, {0.5, 0.5}, {0.5, 1}}};
constexpr std::array<PipPlace, 4> kFour{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
constexpr std::array<PipPlace, 5> kFive{{{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}}};
constexpr std::array<PipPlace, 6> kSix{{{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}}};
// The single pip at row 0.25 has no partner at 0.75, so a seven looks different when the card is
// turned; the eight adds that partner.
constexpr std::array<PipPlace, 7> kSeven{{{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}}};
constexpr std::array<PipPlace, 8> kEight{
    {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0.5, 0.75}, {0, 1}, {1, 1}}};
constexpr std::array<PipPlace, 9> kNine{
    {{0, 0}, {1, 0}, {0, kThird}, {1, kThird}, {0.5, 0.5}, {0, 2 * kThird}, {1, 2 * kThird}, {0, 1}, {1, 1}}};
// The two middle pips sit halfway between rows: kSixth between 0 and kThird, 5 * kSixth between 2
// * kThird and 1.
constexpr std::array<PipPlace, 10> kTen{{{0, 0},
                                         {1, 0},
                                         {0.5, kSixth},
                                         {0, kThird},
                                         {1, kThird},
                                         {0, 2 * kThird},
                                         {1, 2 * kThird},
                                         {0.5, 5 * kSixth},
                                         {0, 1},
                                         {1, 1}}};

}  // namespace

std::span<const PipPlace> PipLayout::forRank(int rank) {
    switch (rank) {
        case 2:
            return kTwo;
        case 3:
            return kThree;
        case 4:
            return kFour;
        case 5:
            return kFive;
        case 6:
            return kSix;
        case 7:
            return kSeven;
        case 8:
            return kEight;
        case 9:
            return kNine;
        case 10:
            return kTen;
        // With an empty span a caller's loop runs zero times.
        default:
            return {};
    }
}

}  // namespace card_pictures
