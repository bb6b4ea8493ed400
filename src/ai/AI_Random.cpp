/*
 * Plays at random for whichever seat it is given, so it looks up that seat's hand first.
 * SelectHand paces itself with a plain countdown, while SelectNextLead answers at once. Both
 * return a slot index, or -1 for no move.
 */
#include "ai/AI_Random.h"

#include "ai/AI_Choice.h"
#include "engine/Log.h"

namespace {
using Pos = SpeedRule::E_ATTACHABLE_POSITION;
}

// DEALER maps to m_MyHand and PLAYER1 to m_OtherHand; for other seats the result is null and
// callers must check it.
const GC_Main::Hand* AI_Random::LayoutOf(const Player& player, const GC_Main& main) {
    if (player.m_ePlayer == Player::E_PLAYER::DEALER) return &main.m_MyHand;
    if (player.m_ePlayer == Player::E_PLAYER::PLAYER1) return &main.m_OtherHand;
    return nullptr;
}

int AI_Random::SelectHand(Player& player, GameInfo& gameinfo) {
    m_nSelectHandCount -= 1;
    if (m_nSelectHandCount >= 0) return -1;
    // Restarted before the checks below, so a turn without a playable card also waits the full 61
    // calls for the next try.
    m_nSelectHandCount = DEFAULT_WAIT;

    const GC_Main* main = GetMain(gameinfo);
    if (!main) return -1;
    const GC_Main::Hand* hand = LayoutOf(player, *main);
    if (!hand) {
        engine::Log::Info("無効");
        return -1;
    }
    HandCards slots;
    for (int i = 0; i < static_cast<int>(hand->size()); ++i) {
        const auto& ci = (*hand)[static_cast<std::size_t>(i)];
        if (ci.eState != CardInfo::E_STATE::IDLE) continue;
        // NONE and NUM are passed over silently as ordinary "does not fit" values; only other
        // unplayable positions are logged.
        if (IsAttachable(ci.eAttachablePos))
            slots.push_back(i);
        else if (ci.eAttachablePos != Pos::NONE && ci.eAttachablePos != Pos::NUM)
            engine::Log::Error("無効");
    }
    if (slots.empty()) return -1;
    return RandomChoise(slots);
}

int AI_Random::SelectNextLead(Player& player, GameInfo& gameinfo) {
    const GC_Main* main = GetMain(gameinfo);
    if (!main) return -1;
    const GC_Main::Hand* hand = LayoutOf(player, *main);
    if (!hand) {
        engine::Log::Info("無効");
        return -1;
    }
    const HandCards slots = AI_Choice::NextLeadSlots(*hand);
    if (slots.empty()) return -1;
    return RandomChoise(slots);
}
