#pragma once

#include <cstdint>

namespace engine {

// The frame clock of the current world. Only the platform reads a real clock;
// game code sees the frame's scaled elapsed time and the game time it adds up.
class Time {
public:
    static float deltaTime();          // scaled seconds of this frame
    static float unscaledDeltaTime();  // seconds of this frame before scaling
    static double time();              // scaled game seconds since start
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();  // frames begun so far (1 in the first frame)
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
