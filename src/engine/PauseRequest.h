#pragma once

#include <functional>

namespace engine {

// "The player has stopped looking": the window lost the input focus or was
// minimised, the page was hidden. A backend raises it; whatever can pause
// (a match in progress) pauses, and waits for the player to resume it.
class PauseRequest {
public:
    // The id for RemoveListener.
    static int AddListener(std::function<void()> listener);
    static void RemoveListener(int id);
    // The backend's call. Listeners are called at once, between frames.
    static void Raise();
};

}  // namespace engine
