/*
 * Hands out shared colours from a fixed table by enum value, with an error line and white for a
 * value outside it.
 */
#include "cards/ConstColor.h"

#include <array>

#include "engine/Log.h"
#include "foundation/EnumName.h"

namespace {

constexpr float kMax = static_cast<float>(ConstColor::MAX_INT_COLOR);

const std::array<engine::Color, static_cast<std::size_t>(ConstColor::E_COLOR::NUM)> m_colors = {
    engine::Color{255 / kMax, 255 / kMax, 255 / kMax, 255 / kMax},
    // Light yellow: a playable card at the no-play warning, a chosen next lead.
    engine::Color{255 / kMax, 255 / kMax, 100 / kMax, 255 / kMax},
};

}  // namespace

engine::Color ConstColor::Get(E_COLOR eColor) {
    // As unsigned, INVALID (-1) becomes 4294967295, so the single upper-bound test below rejects
    // negative values as well.
    auto index = static_cast<unsigned>(eColor);
    if (index >= m_colors.size()) {
        engine::Log::Error(NameOf(eColor) + "は範囲外");
        return engine::Color::White();
    }
    return m_colors[index];
}

std::string ConstColor::NameOf(E_COLOR eColor) {
    return EnumName(static_cast<int>(eColor), {"INVALID", "WHITE", "WARNING_CARD", "NUM"}, -1);
}
