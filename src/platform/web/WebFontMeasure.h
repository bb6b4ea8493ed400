#pragma once

#include <map>
#include <utility>

#include "engine/text/FontMeasure.h"

namespace web {

// The shared text layout's measures, taken from the page's canvas
// (measureText) in the page's font. The browser picks a face for each
// character itself, so there is one face.
class WebFontMeasure : public engine::FontMeasure {
public:
    bool available() const override { return true; }
    int FaceFor(char32_t) override { return 0; }
    int Advance(std::string_view utf8, const engine::FontKey& font) override;
    engine::LineMetrics Metrics(const engine::FontKey& font) override;

private:
    std::map<std::pair<int, bool>, engine::LineMetrics> m_metrics;
};

}  // namespace web
