#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace sdl {

// The work times of a run of frames (events, steps, drawing and presenting,
// not the wait for the next frame) in 0.1 ms steps up to 100 ms: the count,
// the longest and the time 99 % of them stayed within.
class FrameTimeStats {
public:
    void Add(double seconds);
    int count() const { return m_count; }
    double longestMs() const { return m_longestMs; }
    double PercentileMs(double fraction) const;
    // "N frames, the longest X ms, 99% within Y ms".
    std::string Summary() const;

private:
    static constexpr int kBuckets = 1000;  // 0.1 ms each; the last holds everything longer
    std::array<std::uint32_t, kBuckets> m_buckets{};
    int m_count = 0;
    double m_longestMs = 0.0;
};

}  // namespace sdl
