/*
 * Turns the text of the screen shape options into numbers, and a set of insets into the rectangle
 * they leave free. Both parsers take the whole text or give nullopt.
 */
#include "app/ScreenShapeOption.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/ScreenBounds.h"

engine::Rect SafeAreaOf(int width, int height, const ScreenInsets& insets) {
    // The top inset only shortens the height, as y counts from the bottom: 540x960 with insets
    // 0,141,0,102 gives {0, 102, 540, 717}.
    return {insets.left, insets.bottom, static_cast<float>(width) - insets.left - insets.right,
            static_cast<float>(height) - insets.top - insets.bottom};
}

std::optional<std::pair<int, int>> ParseScreenSize(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto side = [](const char* begin, const char* end) -> std::optional<int> {
        int value = 0;
        auto [stop, ec] = std::from_chars(begin, end, value);
        // The stop test refuses trailing text, so "540x960x2" fails on its second side, "960x2".
        if (ec != std::errc() || stop != end || value < 1 || value > engine::kMaxScreenSide)
            return std::nullopt;
        return value;
    };
    const char* start = text.data();
    auto w = side(start, start + x);
    auto h = side(start + x + 1, start + text.size());
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

std::optional<ScreenInsets> ParseInsets(const std::string& text) {
    float values[4] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        auto [stop, ec] = std::from_chars(at, end, values[i]);
        // from_chars also reads "inf" and "nan", and a NaN would pass the test for negatives.
        if (ec != std::errc() || !std::isfinite(values[i]) || values[i] < 0.0f) return std::nullopt;
        at = stop;
        if (i < 3) {
            if (at == end || *at != ',') return std::nullopt;
            ++at;
        }
    }
    // A fifth value or a trailing space ends up here.
    if (at != end) return std::nullopt;
    return ScreenInsets{values[0], values[1], values[2], values[3]};
}
