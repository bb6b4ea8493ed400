/*
 * Fixes the end time at construction, so time that passes before the first test already counts
 * towards the wait.
 */
#include "foundation/SkippableWaitForSeconds.h"

#include <utility>

#include "engine/Time.h"

SkippableWaitForSeconds::SkippableWaitForSeconds(float fTime, std::function<bool()> predicate, Stored)
    : waitTime(engine::Time::time() + static_cast<double>(fTime)), skipFunc(std::move(predicate)) {}

bool SkippableWaitForSeconds::keepWaiting() {
    // Tested for emptiness first, because calling an empty std::function throws.
    if (skipFunc && skipFunc()) return false;
    return engine::Time::time() < waitTime;
}
