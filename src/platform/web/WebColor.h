#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/text/TextLayout.h"

namespace web {

// A colour as the host's drawing functions take it, 0xRRGGBBAA.
inline std::uint32_t PackRgba(const engine::Rgba8& c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

inline std::uint32_t PackRgba(const engine::Color& c) {
    return PackRgba(engine::Rgba8::From(c));
}

}  // namespace web
