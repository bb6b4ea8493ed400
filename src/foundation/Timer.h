#pragma once

#include <functional>
#include <vector>

// A repeating interval timer driven by its owner's elapsed time: it fires
// once firstInterval has passed, then every interval.
class Timer {
public:
    Timer(float firstInterval, float interval);

    // Invoked in the order they were added.
    std::vector<std::function<void()>> listeners;
    float firstInterval;
    float interval;
    bool first = true;
    float elapsedTime = 0.0f;

    void Reset();
    // Adds deltaTime; fires at most once when the time strictly exceeds the
    // current interval. Firing drops the overshoot (elapsedTime becomes 0).
    void Update(float deltaTime);
};
