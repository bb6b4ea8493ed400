/*
 * Prints the float in its shortest round-trip form and parses that text as a double.
 */
#include "engine/ShortestFloat.h"

#include <charconv>
#include <system_error>

namespace engine {

double ShortestFloat(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) {
        double shortest = 0.0;
        auto parsed = std::from_chars(buffer, end, shortest);
        // NaN equals nothing, so it fails here and is widened below.
        if (parsed.ec == std::errc() && static_cast<float>(shortest) == value) return shortest;
    }
    return static_cast<double>(value);
}

}  // namespace engine
