/*
 * Sorts frame times into a histogram of fixed size, so memory does not grow with the run, and
 * finds percentiles by counting up from the shortest bucket.
 */
#include "platform/sdl/FrameTimeStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sdl {

void FrameTimeStats::Add(double seconds) {
    const double ms = std::max(0.0, seconds * 1000.0);
    // A frame of 16.67 ms goes to bucket 166, one of 250 ms to the last, 999.
    const int bucket = std::min(kBuckets - 1, static_cast<int>(ms * 10.0));
    ++m_buckets[static_cast<std::size_t>(bucket)];
    ++m_count;
    m_longestMs = std::max(m_longestMs, ms);
}

double FrameTimeStats::PercentileMs(double fraction) const {
    if (m_count == 0) return 0.0;
    // Rounded up to a whole frame: 0.99 of 250 is 247.5, so 248 must be reached.
    const auto wanted = static_cast<std::uint64_t>(std::ceil(fraction * m_count));
    std::uint64_t seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        seen += m_buckets[static_cast<std::size_t>(i)];
        // The upper edge of the step, never past the longest frame seen; the
        // last step holds every longer frame.
        if (seen >= wanted) return i + 1 == kBuckets ? m_longestMs : std::min(m_longestMs, (i + 1) / 10.0);
    }
    return m_longestMs;
}

std::string FrameTimeStats::Summary() const {
    char text[120];
    std::snprintf(text, sizeof text, "%d frames, the longest %.1f ms, 99%% within %.1f ms", m_count,
                  m_longestMs, PercentileMs(0.99));
    return text;
}

}  // namespace sdl
