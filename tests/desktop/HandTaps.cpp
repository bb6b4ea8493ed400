/*
 * Plays a match through the drawn screen: each layout the driver reads is turned into points to
 * tap, and those are clicked. FindHandTaps compares the hand's pictures with the two piles and
 * keeps no state. PlayMatchByHand calls it inside the wait's condition, which acts as well as
 * tests, and remembers between reads only when it last tapped.
 */
#include "desktop/HandTaps.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The number of a card picture ("s01" … "c13"); 0 for a back or no card.
int CardNumber(const LayoutPicture* picture) {
    // The first letter is skipped, so "c13" gives 13; the 0 given otherwise is what Fits refuses.
    if (!picture || picture->sprite.size() != 3 || picture->sprite[0] == 'z') return 0;
    return std::atoi(picture->sprite.c_str() + 1);
}

// King and ace differ by 13 - 1 = 12 and fit; equal numbers differ by 0 and do not.
bool Fits(int card, int pile) {
    if (card == 0 || pile == 0) return false;
    int d = std::abs(card - pile);
    return d == 1 || d == 12;
}

}  // namespace

HandTaps FindHandTaps(const GameLayout& l) {
    HandTaps taps;
    const int left = CardNumber(l.Picture("UI_CenterDecks/SafeArea/Cards/left"));
    const int right = CardNumber(l.Picture("UI_CenterDecks/SafeArea/Cards/right"));
    for (int i = 0; i < 4; ++i) {
        const LayoutButton* input = l.Find("Input/my" + std::to_string(i));
        const LayoutPicture* card = l.Picture("UI_Hand/SafeArea/Cards/my" + std::to_string(i));
        if (!input || !card) continue;
        taps.all.emplace_back(input->centerX(), input->centerY());
        // A card two units or more off its button on either axis stays in `all` but not in
        // `fitting`.
        const bool atRest = std::abs(card->centerX() - input->centerX()) < 2 &&
                            std::abs(card->centerY() - input->centerY()) < 2;
        const int n = CardNumber(card);
        if (atRest && (Fits(n, left) || Fits(n, right)))
            taps.fitting.emplace_back(input->centerX(), input->centerY());
    }
    return taps;
}

std::optional<GameLayout> PlayMatchByHand(DesktopGameDriver& driver, std::chrono::milliseconds timeout,
                                          const std::function<void(std::size_t)>& beforeFittingTaps) {
    using namespace std::chrono_literals;
    auto quiet = std::chrono::steady_clock::now();
    return driver.WaitFor(
        [&](const GameLayout& l) {
            if (l.scene != "Main") return true;
            if (const LayoutButton* black = l.Find("Panel/Black")) {
                driver.Click(*black);
                std::this_thread::sleep_for(200ms);
                // This layout was read before the click, so the hand waits for a later read.
                return false;
            }
            auto [fitting, all] = FindHandTaps(l);
            if (!fitting.empty() && beforeFittingTaps) beforeFittingTaps(fitting.size());
            auto now = std::chrono::steady_clock::now();
            if (!fitting.empty()) {
                driver.ClickAll(fitting, 30);
                // Either kind of tap starts the two seconds again.
                quiet = now;
            } else if (now - quiet > 2s) {
                if (all.empty()) all.emplace_back(270, 480);
                driver.ClickAll(all, 30);
                quiet = now;
            }
            std::this_thread::sleep_for(30ms);
            return false;
        },
        timeout);
}
