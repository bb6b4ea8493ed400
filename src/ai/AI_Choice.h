#pragma once

#include <vector>

#include "match/GC_Main.h"

// Choice steps shared by several difficulties. Numbers are compared through
// the number index, card ID mod 13.
class AI_Choice {
public:
    using Hand = GC_Main::Hand;

    // The cards of the IDLE slots, playable or not, in slot order.
    static std::vector<int> IdleCardIDs(const Hand& hand);
    // The slots a next lead may come from: every IDLE slot in order; END slots
    // are skipped silently, any other state after the error line "無効".
    static std::vector<int> NextLeadSlots(const Hand& hand);

    // The first cards of the longest runs of `idleCards` that start with a
    // card of `attachable`, one entry per run, in run order.
    static std::vector<int> RunStarts(const std::vector<int>& idleCards, const std::vector<int>& attachable);
    // The first card of a random longest run of `cards` (not empty).
    static int FirstOfRandomLongestRun(const std::vector<int>& cards);

    // Cards of `attachable` of a number of which the human's playable cards
    // `humanAttachable` hold exactly two, else exactly one; empty when none.
    static std::vector<int> BlockingCandidates(const std::vector<int>& attachable,
                                               const std::vector<int>& humanAttachable);
    // Run stage, then a random playable card.
    static int RunOrRandom(const Hand& own, const std::vector<int>& attachable);

    // The next lead on which the human's IDLE cards can answer least: the
    // first candidate with the fewest such cards, unless every candidate ties,
    // then the first card of a random longest run of the candidates. -1
    // without a candidate.
    static int LeastAnswerableLead(const Hand& own, const Hand& human);
};
