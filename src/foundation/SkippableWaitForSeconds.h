#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Routine.h"

// A wait of some seconds of scaled game time that a condition can cut short:
//     co_await SkippableWaitForSeconds(3, [&] { return tapped; });
class SkippableWaitForSeconds : public engine::CustomWait {
public:
    template <typename F>
    requires std::is_invocable_r_v<bool, F&> SkippableWaitForSeconds(float fTime, F&& predicate)
        : SkippableWaitForSeconds(fTime, std::function<bool()>(std::forward<F>(predicate)), Stored{}) {
        engine::detail::CheckPredicateSurvivesCoAwait<F>();
    }
    // Without a predicate: only the clock ends the wait.
    SkippableWaitForSeconds(float fTime, std::nullptr_t) : SkippableWaitForSeconds(fTime, {}, Stored{}) {}

    // Scaled game time at which the wait ends.
    double waitTime;
    // True ends the wait at once; asked before the clock on every test.
    std::function<bool()> skipFunc;

    bool keepWaiting() override;

private:
    struct Stored {};
    SkippableWaitForSeconds(float fTime, std::function<bool()> predicate, Stored);
};
