#include "cards/SpeedRule.h"

#include <algorithm>

#include "engine/Log.h"
#include "foundation/EnumName.h"

bool SpeedRule::IsAttachableNumber(int nLeadNumber, int nPlayNumber) {
    long long lead = nLeadNumber;
    long long play = nPlayNumber;
    if (lead == 1) return play == 2 || play == 13;
    if (lead == 13) return play == 12 || play == 1;
    return play == lead + 1 || play == lead - 1;
}

bool SpeedRule::IsAttachableID(int nLeadID, int nPlayID) {
    int lead = nLeadID % 13;
    int play = nPlayID % 13;
    if (lead == 0) return play == 1 || play == 12;
    if (lead == 12) return play == 11 || play == 0;
    return play == lead - 1 || play == lead + 1;
}

std::vector<std::vector<int>> SpeedRule::GetSequences(const std::vector<int>& cards) {
    std::vector<std::vector<int>> result;
    if (cards.size() <= static_cast<std::size_t>(MAX_CARDS_OF_HAND)) result.reserve(64);
    for (int card : cards)
        result.push_back({card});
    if (cards.size() <= 1) return result;

    // The sequences of the length being extended are one block at the end
    // of the result, in result order.
    std::size_t blockBegin = 0;
    std::size_t blockEnd = result.size();
    for (std::size_t length = 1; length < cards.size() && blockBegin < blockEnd; ++length) {
        for (std::size_t s = blockBegin; s < blockEnd; ++s) {
            for (int card : cards) {
                const std::vector<int>& sequence = result[s];
                if (std::find(sequence.begin(), sequence.end(), card) != sequence.end()) continue;
                if (!IsAttachableID(card, sequence.back())) continue;
                if (result.size() >= MAX_SEQUENCES) {
                    engine::Log::Error("SpeedRule.GetSequences: 並びが上限(" + std::to_string(MAX_SEQUENCES) +
                                       ")に達したので打ち切った。");
                    return result;
                }
                std::vector<int> longer;
                longer.reserve(length + 1);
                longer.assign(sequence.begin(), sequence.end());
                longer.push_back(card);
                result.push_back(std::move(longer));  // `sequence` is not used after this
            }
        }
        blockBegin = blockEnd;
        blockEnd = result.size();
    }
    return result;
}

int SpeedRule::GetLongestSequenceLength(const std::vector<std::vector<int>>& sequences) {
    std::size_t longest = 0;
    for (const auto& sequence : sequences)
        longest = std::max(longest, sequence.size());
    return static_cast<int>(longest);
}

std::vector<std::vector<int>> SpeedRule::GetLongestSequences(const std::vector<int>& cards) {
    std::vector<std::vector<int>> all = GetSequences(cards);
    auto longest = static_cast<std::size_t>(GetLongestSequenceLength(all));
    std::vector<std::vector<int>> result;
    for (auto& sequence : all)
        if (sequence.size() == longest) result.push_back(std::move(sequence));
    return result;
}

std::string SpeedRule::NameOf(E_SIDE eSide) {
    return EnumName(static_cast<int>(eSide), {"BLACK", "RED", "NUM"});
}

std::string SpeedRule::NameOf(E_ATTACHABLE_POSITION ePosition) {
    return EnumName(static_cast<int>(ePosition), {"NONE", "RIGHT", "LEFT", "BOTH", "NUM"});
}

std::string SpeedRule::NameOf(E_DIRECTION eDirection) {
    return EnumName(static_cast<int>(eDirection), {"RIGHT", "LEFT", "NUM"});
}
