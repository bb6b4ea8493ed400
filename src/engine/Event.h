#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // Listeners capture the object they were added for; a duplicated object
    // starts without them, and whoever owns the copy adds its own.
    Event(const Event&) {}
    Event& operator=(const Event&) {
        m_listeners.clear();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }

    void Invoke(Args... args) const {
        // A listener may change the list (remove all, add its successor).
        auto listeners = m_listeners;
        for (auto& l : listeners)
            l(args...);
    }

private:
    std::vector<Listener> m_listeners;
};

}  // namespace engine
