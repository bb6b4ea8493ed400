/*
 * Pause and Resume pass through the same check as any other scale.
 */
#include "foundation/EX_Time.h"

#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

void EX_Time::SetTimeScale(float fTimeScale) {
    // The negated test also catches not-a-number, which a plain "< 0" would let through.
    if (!(fTimeScale >= 0.0f)) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(fTimeScale));
        engine::Log::Error(std::string(text) + "は範囲外");
        return;
    }
    engine::Time::SetTimeScale(fTimeScale);
}

void EX_Time::Pause() {
    SetTimeScale(0.0f);
}

void EX_Time::Resume() {
    SetTimeScale(1.0f);
}
