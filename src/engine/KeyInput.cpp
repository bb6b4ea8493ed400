/*
 * Keeps the key listeners in one process-wide list, in the order they were added, and offers each
 * press from the back of it.
 */
#include "engine/KeyInput.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int id;
    KeyInput::Listener listener;
};

// Built on first use, so a listener can be added even during static initialization.
std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

int g_nextId = 0;

}  // namespace

// Ids start at 1 and are not reused, so 0 can stand for no listener.
int KeyInput::AddListener(Listener listener) {
    Listeners().push_back({++g_nextId, std::move(listener)});
    return g_nextId;
}

void KeyInput::RemoveListener(int id) {
    auto& listeners = Listeners();
    listeners.erase(
        std::remove_if(listeners.begin(), listeners.end(), [id](const Entry& e) { return e.id == id; }),
        listeners.end());
}

bool KeyInput::Press(Key key) {
    // A listener may add or remove listeners while it runs.
    const std::vector<Entry> listeners = Listeners();
    // Walks the copy, so a listener removed during this press may still be asked, and one added
    // waits for the next press.
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (it->listener(key)) return true;
    return false;
}

}  // namespace engine
