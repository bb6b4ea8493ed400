#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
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

// Plays the match on screen as a person plays until another scene shows:
// chooses black, then taps the hand cards that fit a pile once they are at
// rest. Tapping cards that do not fit would keep them moving and put off
// every Ready, so the other cards are tapped only when nothing happened for
// two seconds (to skip the deal, or to choose the next lead when the deck is
// empty). `beforeFittingTaps(n)` hears of each batch of n fitting cards
// before they are tapped. The last layout read; its scene is "Main" when the
// time ran out.
std::optional<GameLayout> PlayMatchByHand(DesktopGameDriver& driver, std::chrono::milliseconds timeout,
                                          const std::function<void(std::size_t)>& beforeFittingTaps = {});
