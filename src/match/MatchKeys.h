#pragma once

#include <array>
#include <string_view>

#include "engine/KeyInput.h"

// The keys of a match on a keyboard: two players side by side, the lower
// player's left hand on A S D F (and the thumb on the space bar, which
// switches the preferred pile), the upper player's right hand on J K L ;.
// The four card keys of each player take that player's cards in the order
// the screen shows them, left to right.
struct MatchKeys {
    static constexpr std::array<engine::Key, 4> MY_CARDS = {engine::Key::A, engine::Key::S, engine::Key::D,
                                                            engine::Key::F};
    static constexpr std::array<engine::Key, 4> OTHER_CARDS = {engine::Key::J, engine::Key::K, engine::Key::L,
                                                               engine::Key::Semicolon};
    static constexpr engine::Key SWITCH_PILE = engine::Key::Space;
    static constexpr std::array<engine::Key, 2> PAUSE = {engine::Key::Escape, engine::Key::Back};

    // The keys as the rules screen names them.
    static constexpr std::string_view MY_CARDS_LABEL = "A S D F";
    static constexpr std::string_view OTHER_CARDS_LABEL = "J K L ;";
    static constexpr std::string_view SWITCH_PILE_LABEL = "スペース";
    static constexpr std::string_view PAUSE_LABEL = "Esc";

    // The slot 0..3 a card key stands for, or -1.
    static int SlotOf(const std::array<engine::Key, 4>& keys, engine::Key key) {
        for (int i = 0; i < 4; ++i)
            if (keys[static_cast<std::size_t>(i)] == key) return i;
        return -1;
    }
};
