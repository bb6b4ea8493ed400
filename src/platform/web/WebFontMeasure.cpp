/*
 * Gets text widths and line metrics from the page in whole pixels. Widths are asked for on each
 * call, while metrics are kept per font size and weight.
 */
#include "platform/web/WebFontMeasure.h"

#include <cmath>

#include "platform/web/WebHost.h"

namespace web {

int WebFontMeasure::Advance(std::string_view utf8, const engine::FontKey& font) {
    if (utf8.empty() || font.size <= 0) return 0;
    return static_cast<int>(
        std::lround(host_text_advance(utf8.data(), utf8.size(), font.size, font.bold ? 1 : 0)));
}

engine::LineMetrics WebFontMeasure::Metrics(const engine::FontKey& font) {
    const auto key = std::make_pair(font.size, font.bold);
    if (auto it = m_metrics.find(key); it != m_metrics.end()) return it->second;
    int measured[2] = {0, 0};
    host_text_metrics(font.size, font.bold ? 1 : 0, measured);
    // The third value is the sum of the two measured: 30 and 8 give 38.
    const engine::LineMetrics metrics{measured[0], measured[1], measured[0] + measured[1]};
    m_metrics.emplace(key, metrics);
    return metrics;
}

}  // namespace web
