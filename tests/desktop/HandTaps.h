#pragma once

#include <utility>
#include <vector>

#include "desktop/DesktopGameDriver.h"

// Where a player taps the hand in a drawn table: the cards at rest that fit
// a pile (one above or below it, the ace and the king included), and every
// hand card, for when nothing fits for a while (the deal, a new lead).
struct HandTaps {
    std::vector<std::pair<float, float>> fitting;
    std::vector<std::pair<float, float>> all;
};

HandTaps FindHandTaps(const GameLayout& layout);
