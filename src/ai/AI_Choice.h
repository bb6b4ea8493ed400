#pragma once

#include <span>

#include "cards/SpeedRule.h"
#include "match/GC_Main.h"

// Choice steps shared by several difficulties. Numbers are compared through
// the number index, card ID mod 13. Every list is a hand's worth (or a
// hand's longest runs) kept in place: a decision allocates nothing.
class AI_Choice {
public:
    using Hand = GC_Main::Hand;
    using HandCards = SpeedRule::HandCards;

    // The element at an index drawn in [0, count), the one draw ListUtility
    // makes for a list.
    static int RandomChoise(std::span<const int> list);

    // The cards of the IDLE slots, playable or not, in slot order.
    static HandCards IdleCardIDs(const Hand& hand);
    // The slots a next lead may come from: every IDLE slot in order; END slots
    // are skipped silently, any other state after the error line "無効".
    static HandCards NextLeadSlots(const Hand& hand);

    // The first cards of the longest runs of `idleCards` that start with a
    // card of `attachable`, one entry per run, in run order.
    static SpeedRule::SequenceStarts RunStarts(const HandCards& idleCards, const HandCards& attachable);
    // The first card of a random longest run of `cards` (not empty).
    static int FirstOfRandomLongestRun(const HandCards& cards);

    // Cards of `attachable` of a number of which the human's playable cards
    // `humanAttachable` hold exactly two, else exactly one; empty when none.
    static HandCards BlockingCandidates(const HandCards& attachable, const HandCards& humanAttachable);
    // Run stage, then a random playable card.
    static int RunOrRandom(const Hand& own, const HandCards& attachable);

    // The next lead on which the human's IDLE cards can answer least: the
    // first candidate with the fewest such cards, unless every candidate ties,
    // then the first card of a random longest run of the candidates. -1
    // without a candidate.
    static int LeastAnswerableLead(const Hand& own, const Hand& human);
};
