#pragma once

#include <functional>
#include <memory>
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
        m_listeners.reset();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    void AddListener(Listener listener) { Writable().push_back(std::move(listener)); }
    void RemoveAllListeners() {
        if (m_listeners.use_count() == 1)
            m_listeners->clear();
        else
            m_listeners.reset();
    }
    int ListenerCount() const { return m_listeners ? static_cast<int>(m_listeners->size()) : 0; }

    void Invoke(Args... args) const {
        // A listener may change the list (remove all, add its successor); the
        // listeners called are those there when the call began. The call holds
        // that list, so a change made meanwhile writes a new one, and a call
        // that changes nothing copies nothing.
        const std::shared_ptr<List> listeners = m_listeners;
        if (!listeners) return;
        for (auto& l : *listeners)
            l(args...);
    }

private:
    using List = std::vector<Listener>;

    List& Writable() {
        if (!m_listeners)
            m_listeners = std::make_shared<List>();
        else if (m_listeners.use_count() > 1)
            m_listeners = std::make_shared<List>(*m_listeners);
        return *m_listeners;
    }

    std::shared_ptr<List> m_listeners;
};

}  // namespace engine
