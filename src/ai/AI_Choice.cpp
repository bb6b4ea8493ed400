/*
 * Stateless choice steps that turn a hand, or a list of playable cards, into one pick. Some steps
 * work in card IDs and others in slot indexes, so a caller must know which it holds: the blocking
 * and run steps give IDs, the next-lead steps give slots. Ties and last resorts go through
 * RandomChoise, which makes a draw even for a single-element list, so a changed call order also
 * changes what a seeded game deals out later.
 */
#include "ai/AI_Choice.h"

#include <algorithm>
#include <array>

#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/ListUtility.h"

namespace {
using State = GC_Main::CardInfo::E_STATE;
}  // namespace

int AI_Choice::RandomChoise(std::span<const int> list) {
    // An empty list is reported (and answered) exactly as ListUtility does.
    if (list.empty()) return ListUtility::RandomChoise(std::vector<int>{});
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

AI_Choice::HandCards AI_Choice::IdleCardIDs(const Hand& hand) {
    HandCards ids;
    for (const auto& ci : hand)
        if (ci.eState == State::IDLE) ids.push_back(ci.nCardID);
    return ids;
}

AI_Choice::HandCards AI_Choice::NextLeadSlots(const Hand& hand) {
    HandCards slots;
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        const auto& ci = hand[static_cast<std::size_t>(i)];
        if (ci.eState == State::IDLE)
            slots.push_back(i);
        else if (ci.eState != State::END)
            engine::Log::Error("無効");
    }
    return slots;
}

// Only the longest runs count: if none of them starts with a playable card the result is empty,
// even when a shorter run could be started.
SpeedRule::SequenceStarts AI_Choice::RunStarts(const HandCards& idleCards, const HandCards& attachable) {
    SpeedRule::SequenceStarts starts;
    for (int first : SpeedRule::GetLongestSequenceStarts(idleCards))
        if (attachable.contains(first)) starts.push_back(first);
    return starts;
}

int AI_Choice::FirstOfRandomLongestRun(const HandCards& cards) {
    const SpeedRule::SequenceStarts starts = SpeedRule::GetLongestSequenceStarts(cards);
    if (starts.empty()) return -1;
    return RandomChoise(starts);
}

AI_Choice::HandCards AI_Choice::BlockingCandidates(const HandCards& attachable,
                                                   const HandCards& humanAttachable) {
    // IDs of the same number share an index: 4, 17 and 30 all count at index 4. Negative IDs are
    // skipped here and below because their remainder could be negative and index outside the
    // array.
    std::array<int, 13> counts{};
    for (int id : humanAttachable)
        if (id >= 0) ++counts[static_cast<std::size_t>(id % 13)];
    // Numbers the human holds exactly twice come first; three or four of a
    // number are never aimed at.
    for (int wanted : {2, 1}) {
        HandCards candidates;
        for (int id : attachable)
            if (id >= 0 && counts[static_cast<std::size_t>(id % 13)] == wanted) candidates.push_back(id);
        // Leaving at the first non-empty pass is what ranks pairs above singles.
        if (!candidates.empty()) return candidates;
    }
    return {};
}

int AI_Choice::RunOrRandom(const Hand& own, const HandCards& attachable) {
    const SpeedRule::SequenceStarts starts = RunStarts(IdleCardIDs(own), attachable);
    if (!starts.empty()) return RandomChoise(starts);
    return RandomChoise(attachable);
}

// Returns a slot index, not a card ID. With slots 0, 1, 3 and answer counts 2, 1, 1, the minimum 1
// is first met at index 1, so slot 1 is returned; slot 3 ties with it but comes later.
int AI_Choice::LeastAnswerableLead(const Hand& own, const Hand& human) {
    const HandCards slots = NextLeadSlots(own);
    if (slots.empty()) return -1;
    HandCards candidates;
    HandCards answers;
    for (int slot : slots) {
        int card = own[static_cast<std::size_t>(slot)].nCardID;
        int k = 0;
        for (const auto& ci : human)
            if (ci.eState == State::IDLE && SpeedRule::IsAttachableID(card, ci.nCardID)) ++k;
        // `slots`, `candidates` and `answers` grow in step, so one index means the same candidate
        // in all three.
        candidates.push_back(card);
        answers.push_back(k);
    }
    int minimum = 10;
    std::size_t first = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i] < minimum) {
            minimum = answers[i];
            first = i;
        }
    }
    // A single candidate also counts as a full tie and takes the run path.
    bool allEqual = std::all_of(answers.begin(), answers.end(), [&](int k) { return k == minimum; });
    if (!allEqual) return slots[first];
    int lead = FirstOfRandomLongestRun(candidates);
    for (int slot : slots)
        if (own[static_cast<std::size_t>(slot)].nCardID == lead) return slot;
    return slots.front();
}
