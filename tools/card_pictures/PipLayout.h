#pragma once

#include <span>

namespace card_pictures {

// Where the pips of a number card sit. Columns and rows are fractions of the
// pip field: column 0 is the left column, 1 the right; row 0 the top row, 1 the
// bottom one. Pips below the middle are printed upside down.
struct PipPlace {
    double column;
    double row;
};

class PipLayout {
public:
    // The standard layouts for ranks 2 to 10; empty for any other rank.
    static std::span<const PipPlace> forRank(int rank);
};

}  // namespace card_pictures
