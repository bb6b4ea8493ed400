#include <benchmark/benchmark.h>

#include <vector>

#include "cards/SpeedRule.h"
#include "support/AllocationCount.h"

// The opponents ask for the longest sequences of their four hand cards.
namespace {

// Allocations per call of the benchmark's loop.
class AllocationsPerCall {
public:
    explicit AllocationsPerCall(benchmark::State& state) : m_state(state), m_before(AllocationCount()) {}
    ~AllocationsPerCall() {
        m_state.counters["allocs_per_call"] = benchmark::Counter(
            static_cast<double>(AllocationCount() - m_before), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_state;
    long long m_before;
};

// 4S, 4H, 5S, 5D: every four fits every five, 28 sequences, eight of length 4.
void BM_LongestSequencesOfFourCards(benchmark::State& state) {
    const std::vector<int> hand = {3, 16, 4, 30};
    AllocationsPerCall allocations(state);
    for (auto _ : state) {
        auto longest = SpeedRule::GetLongestSequences(hand);
        benchmark::DoNotOptimize(longest.data());
    }
}
BENCHMARK(BM_LongestSequencesOfFourCards);

// A plain run: AS, 2H, 3D, 4C.
void BM_LongestSequencesOfARun(benchmark::State& state) {
    const std::vector<int> hand = {0, 14, 28, 42};
    AllocationsPerCall allocations(state);
    for (auto _ : state) {
        auto longest = SpeedRule::GetLongestSequences(hand);
        benchmark::DoNotOptimize(longest.data());
    }
}
BENCHMARK(BM_LongestSequencesOfARun);

// What the opponents ask for: only the first cards of those sequences.
void BM_LongestSequenceStartsOfFourCards(benchmark::State& state) {
    const SpeedRule::HandCards hand = {3, 16, 4, 30};
    AllocationsPerCall allocations(state);
    for (auto _ : state) {
        auto starts = SpeedRule::GetLongestSequenceStarts(hand);
        benchmark::DoNotOptimize(starts);
    }
}
BENCHMARK(BM_LongestSequenceStartsOfFourCards);

}  // namespace
