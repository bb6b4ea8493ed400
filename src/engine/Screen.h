#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace engine {

// The output surface of the current world, in pixels.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();  // 0 when the platform does not know it
    static Rect safeArea();
    // The reference canvas's rectangle on the screen, in pixels.
    static Rect canvasRect();
    // Changes whenever the size or the safe area does.
    static std::uint64_t layoutVersion();
    // Rotation permissions (kept for platforms that rotate; a desktop window ignores them).
    static void SetAutoRotation(bool landscapeLeft, bool landscapeRight, bool portrait,
                                bool portraitUpsideDown);
    static bool autorotateToPortrait();
};

// The reference canvas the scenes are laid out on.
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

}  // namespace engine
