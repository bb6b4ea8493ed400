#pragma once

#include <functional>

#include "engine/Routine.h"

// A wait of some seconds of scaled game time that a condition can cut short:
//     co_await SkippableWaitForSeconds(3, [&] { return tapped; });
class SkippableWaitForSeconds : public engine::CustomWait {
public:
    SkippableWaitForSeconds(float fTime, std::function<bool()> predicate);

    // Scaled game time at which the wait ends.
    double waitTime;
    // True ends the wait at once; asked before the clock on every test.
    std::function<bool()> skipFunc;

    bool keepWaiting() override;
};
