#pragma once

// The engine's global time scale.
class EX_Time {
public:
    // A negative or not-a-number scale is refused with an error line.
    static void SetTimeScale(float fTimeScale);
    static void Pause();
    static void Resume();
};
