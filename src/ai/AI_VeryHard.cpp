/*
 * Picks a card in three stages: blocking, then the pile the human can use more, then runs.
 * PileCandidates reads the fitting positions stored in both hands, while the blocking and run
 * stages work on card IDs. Pacing follows the shared countdown, which its own plays shorten by a
 * fixed amount that grows with the level.
 */
#include "ai/AI_VeryHard.h"

#include "ai/AI_Choice.h"
#include "engine/Random.h"

namespace {
using Pos = SpeedRule::E_ATTACHABLE_POSITION;
using State = GC_Main::CardInfo::E_STATE;

bool FitsRight(Pos p) {
    return p == Pos::RIGHT || p == Pos::BOTH;
}
bool FitsLeft(Pos p) {
    return p == Pos::LEFT || p == Pos::BOTH;
}
}  // namespace

// Level 4 takes the default -5 down to -13.
void AI_VeryHard::ApplyLevel(int nLevel) {
    ACCEL_WAIT -= LEVEL_ACCEL_STEP * nLevel;
}

void AI_VeryHard::NoticeReady() {
    RestartPacing(engine::Random::Range(READY_WAIT / 10, READY_WAIT));
}

void AI_VeryHard::NoticeChangeLead(Player::E_PLAYER ePlayer, SpeedRule::E_DIRECTION, int, int) {
    if (ePlayer == Player::E_PLAYER::DEALER)
        m_nSelectHandCount += engine::Random::Range(0, DAMAGE_WAIT);
    else if (ePlayer == Player::E_PLAYER::PLAYER1)
        m_nSelectHandCount += ACCEL_WAIT;
}

// A card that fits BOTH piles is counted, and offered, on each side.
AI_VeryHard::HandCards AI_VeryHard::PileCandidates(const GC_Main::Hand& own, const GC_Main::Hand& human) {
    int hR = 0;
    int hL = 0;
    for (const auto& ci : human) {
        if (ci.eState != State::IDLE) continue;
        if (FitsRight(ci.eAttachablePos)) ++hR;
        if (FitsLeft(ci.eAttachablePos)) ++hL;
    }
    // Leaves before the tie coin, so no random number is drawn when the human has nothing to play.
    if (hR == 0 && hL == 0) return {};

    HandCards left;
    HandCards right;
    for (const auto& ci : own) {
        if (ci.eState != State::IDLE) continue;
        if (FitsLeft(ci.eAttachablePos)) left.push_back(ci.nCardID);
        if (FitsRight(ci.eAttachablePos)) right.push_back(ci.nCardID);
    }
    bool preferLeft = hL > hR;
    if (hL == hR) preferLeft = engine::Random::Range(0, 2) == 0;

    // The preferred side gives way when the computer has no card for it. With hR 2 and hL 1, right
    // cards are returned if there are some; otherwise the left cards are, because hL is at least
    // 1. A side on which the human can play nothing yields an empty list.
    if (left.empty() || (!preferLeft && !right.empty())) return hR >= 1 ? right : HandCards{};
    return hL >= 1 ? left : HandCards{};
}

int AI_VeryHard::ChooseCard(const HandCards& attachable, const GC_Main& main) {
    const HandCards blocking = AI_Choice::BlockingCandidates(attachable, GetAttachableCardIDs(main.m_MyHand));
    // The pile stage runs in every decision: its coin is drawn even when
    // blocking decides.
    const HandCards pile = PileCandidates(main.m_OtherHand, main.m_MyHand);
    if (!blocking.empty()) return RandomChoise(blocking);
    if (!pile.empty()) return RandomChoise(pile);
    return AI_Choice::RunOrRandom(main.m_OtherHand, attachable);
}

int AI_VeryHard::SelectNextLead(Player&, GameInfo& gameinfo) {
    const GC_Main* main = GetMain(gameinfo);
    if (!main) return -1;
    return AI_Choice::LeastAnswerableLead(main->m_OtherHand, main->m_MyHand);
}
