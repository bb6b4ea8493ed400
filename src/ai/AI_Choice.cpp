#include "ai/AI_Choice.h"

#include <algorithm>
#include <array>

#include "cards/SpeedRule.h"
#include "engine/Log.h"
#include "foundation/ListUtility.h"

namespace {
using State = GC_Main::CardInfo::E_STATE;
}

std::vector<int> AI_Choice::IdleCardIDs(const Hand& hand) {
    std::vector<int> ids;
    for (const auto& ci : hand)
        if (ci.eState == State::IDLE) ids.push_back(ci.nCardID);
    return ids;
}

std::vector<int> AI_Choice::NextLeadSlots(const Hand& hand) {
    std::vector<int> slots;
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        const auto& ci = hand[static_cast<std::size_t>(i)];
        if (ci.eState == State::IDLE)
            slots.push_back(i);
        else if (ci.eState != State::END)
            engine::Log::Error("無効");
    }
    return slots;
}

std::vector<int> AI_Choice::RunStarts(const std::vector<int>& idleCards, const std::vector<int>& attachable) {
    std::vector<int> starts;
    for (const auto& run : SpeedRule::GetLongestSequences(idleCards))
        if (!run.empty() && ListUtility::Contains(attachable, run.front())) starts.push_back(run.front());
    return starts;
}

int AI_Choice::FirstOfRandomLongestRun(const std::vector<int>& cards) {
    auto runs = SpeedRule::GetLongestSequences(cards);
    if (runs.empty()) return -1;
    return runs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(runs.size())))].front();
}

std::vector<int> AI_Choice::BlockingCandidates(const std::vector<int>& attachable,
                                               const std::vector<int>& humanAttachable) {
    std::array<int, 13> counts{};
    for (int id : humanAttachable)
        if (id >= 0) ++counts[static_cast<std::size_t>(id % 13)];
    // Numbers the human holds exactly twice come first; three or four of a
    // number are never aimed at.
    for (int wanted : {2, 1}) {
        std::vector<int> candidates;
        for (int id : attachable)
            if (id >= 0 && counts[static_cast<std::size_t>(id % 13)] == wanted) candidates.push_back(id);
        if (!candidates.empty()) return candidates;
    }
    return {};
}

int AI_Choice::RunOrRandom(const Hand& own, const std::vector<int>& attachable) {
    std::vector<int> starts = RunStarts(IdleCardIDs(own), attachable);
    if (!starts.empty()) return ListUtility::RandomChoise(starts);
    return ListUtility::RandomChoise(attachable);
}

int AI_Choice::LeastAnswerableLead(const Hand& own, const Hand& human) {
    std::vector<int> slots = NextLeadSlots(own);
    if (slots.empty()) return -1;
    std::vector<int> candidates;
    std::vector<int> answers;
    for (int slot : slots) {
        int card = own[static_cast<std::size_t>(slot)].nCardID;
        int k = 0;
        for (const auto& ci : human)
            if (ci.eState == State::IDLE && SpeedRule::IsAttachableID(card, ci.nCardID)) ++k;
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
    bool allEqual = std::all_of(answers.begin(), answers.end(), [&](int k) { return k == minimum; });
    if (!allEqual) return slots[first];
    int lead = FirstOfRandomLongestRun(candidates);
    for (int slot : slots)
        if (own[static_cast<std::size_t>(slot)].nCardID == lead) return slot;
    return slots.front();
}
