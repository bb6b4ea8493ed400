#include "foundation/Timer.h"

Timer::Timer(float firstInterval_, float interval_) : firstInterval(firstInterval_), interval(interval_) {}

void Timer::Reset() {
    first = true;
    elapsedTime = 0.0f;
}

void Timer::Update(float deltaTime) {
    elapsedTime += deltaTime;
    if (elapsedTime <= (first ? firstInterval : interval)) return;
    first = false;
    elapsedTime = 0.0f;
    // A listener may add listeners; those run from the next firing on.
    auto current = listeners;
    for (auto& listener : current)
        if (listener) listener();
}
