/*
 * Keeps one list of callbacks for the whole process and runs them in the order they were added.
 */
#include "engine/PauseRequest.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int id;
    std::function<void()> listener;
};

std::vector<Entry>& Listeners() {
    // Built on first use, so a listener can be added even during static initialisation.
    static std::vector<Entry> listeners;
    return listeners;
}

int g_nextId = 0;

}  // namespace

int PauseRequest::AddListener(std::function<void()> listener) {
    // The first id is 1.
    Listeners().push_back({++g_nextId, std::move(listener)});
    return g_nextId;
}

void PauseRequest::RemoveListener(int id) {
    std::erase_if(Listeners(), [id](const Entry& e) { return e.id == id; });
}

void PauseRequest::Raise() {
    // A listener may add or remove listeners while it runs.
    const std::vector<Entry> listeners = Listeners();
    for (const Entry& e : listeners)
        e.listener();
}

}  // namespace engine
