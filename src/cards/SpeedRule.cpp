#include "cards/SpeedRule.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "engine/Log.h"
#include "foundation/EnumName.h"

bool SpeedRule::IsAttachableNumber(int nLeadNumber, int nPlayNumber) {
    long long lead = nLeadNumber;
    long long play = nPlayNumber;
    if (lead == 1) return play == 2 || play == 13;
    if (lead == 13) return play == 12 || play == 1;
    return play == lead + 1 || play == lead - 1;
}

namespace {

// The rule on number indices (ID mod 13, negative for a negative ID).
constexpr bool IndexFits(int lead, int play) {
    if (lead == 0) return play == 1 || play == 12;
    if (lead == 12) return play == 11 || play == 0;
    return play == lead - 1 || play == lead + 1;
}

}  // namespace

constinit const std::array<std::uint32_t, 25> SpeedRule::kFitsByIndex = [] {
    std::array<std::uint32_t, 25> fits{};
    for (int lead = -12; lead <= 12; ++lead)
        for (int play = -12; play <= 12; ++play)
            if (IndexFits(lead, play))
                fits[static_cast<std::size_t>(lead + 12)] |= std::uint32_t{1} << (play + 12);
    return fits;
}();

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

namespace {

void ReportCeiling() {
    engine::Log::Error("SpeedRule.GetSequences: 並びが上限(" + std::to_string(SpeedRule::MAX_SEQUENCES) +
                       ")に達したので打ち切った。");
}

// Depth-first walk over the sequences of up to 64 cards, with the cards that
// may follow each card and the cards equal to each card as bit sets of
// positions. Positions are tried in increasing order.
class SequenceWalk {
public:
    static constexpr std::size_t kMaxCards = 64;

    explicit SequenceWalk(std::span<const int> cards) : m_cards(cards) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            m_fitsAfter[i] = 0;
            m_same[i] = 0;
            for (std::size_t j = 0; j < cards.size(); ++j) {
                if (SpeedRule::IsAttachableID(cards[j], cards[i])) m_fitsAfter[i] |= std::uint64_t{1} << j;
                if (cards[j] == cards[i]) m_same[i] |= std::uint64_t{1} << j;
            }
        }
    }

    // Calls visit(path, length) for every sequence, by card positions. False
    // when visit stopped the walk or the ceiling was reached (ceiling()).
    template <typename Visit>
    bool Run(Visit&& visit) {
        m_visited = 0;
        m_ceiling = false;
        for (std::size_t start = 0; start < m_cards.size(); ++start) {
            m_length = 0;
            if (!Enter(start, m_same[start], visit)) return false;
        }
        return true;
    }

    bool ceiling() const { return m_ceiling; }

private:
    template <typename Visit>
    bool Enter(std::size_t position, std::uint64_t used, Visit& visit) {
        m_path[m_length++] = position;
        if (++m_visited > SpeedRule::MAX_SEQUENCES) {
            m_ceiling = true;
            return false;
        }
        if (!visit(m_path.data(), m_length)) return false;
        for (std::uint64_t candidates = m_fitsAfter[position] & ~used; candidates != 0;
             candidates &= candidates - 1) {
            auto next = static_cast<std::size_t>(std::countr_zero(candidates));
            if (!Enter(next, used | m_same[next], visit)) return false;
        }
        --m_length;
        return true;
    }

    std::span<const int> m_cards;
    std::array<std::uint64_t, kMaxCards> m_fitsAfter;
    std::array<std::uint64_t, kMaxCards> m_same;
    std::array<std::size_t, kMaxCards> m_path;
    std::size_t m_length = 0;
    std::size_t m_visited = 0;
    bool m_ceiling = false;
};

}  // namespace

std::vector<std::vector<int>> SpeedRule::GetLongestSequences(const std::vector<int>& cards) {
    if (cards.size() > SequenceWalk::kMaxCards) {
        std::vector<std::vector<int>> all = GetSequences(cards);
        auto longest = static_cast<std::size_t>(GetLongestSequenceLength(all));
        std::vector<std::vector<int>> result;
        for (auto& sequence : all)
            if (sequence.size() == longest) result.push_back(std::move(sequence));
        return result;
    }
    // The same answer as filtering GetSequences(cards), without building the
    // shorter sequences: the builder's order within one length is the
    // lexicographic order of the cards' positions in `cards`, which is the
    // order in which a depth-first walk over positions meets the sequences.
    // One walk measures, the second collects.
    SequenceWalk walk(cards);
    std::size_t longest = 0;
    std::size_t count = 0;
    walk.Run([&](const std::size_t*, std::size_t length) {
        if (length > longest) {
            longest = length;
            count = 0;
        }
        if (length == longest) ++count;
        return true;
    });
    if (walk.ceiling()) ReportCeiling();

    // Past the ceiling the second walk meets the same sequences in the same
    // order and stops at the same place.
    std::vector<std::vector<int>> result;
    result.reserve(count);
    walk.Run([&](const std::size_t* path, std::size_t length) {
        if (length != longest) return true;
        std::vector<int>& sequence = result.emplace_back();
        sequence.reserve(length);
        for (std::size_t i = 0; i < length; ++i)
            sequence.push_back(cards[path[i]]);
        return result.size() < count;
    });
    return result;
}

SpeedRule::SequenceStarts SpeedRule::GetLongestSequenceStarts(const HandCards& cards) {
    // One walk: a longer sequence forgets the starts of the shorter ones met
    // before it. Four cards stay far below the ceiling.
    SequenceStarts starts;
    std::size_t longest = 0;
    SequenceWalk(cards.span()).Run([&](const std::size_t* path, std::size_t length) {
        if (length > longest) {
            longest = length;
            starts.clear();
        }
        if (length == longest) starts.push_back(cards[path[0]]);
        return true;
    });
    return starts;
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
