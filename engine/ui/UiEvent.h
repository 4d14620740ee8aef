#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

/// A list of callbacks that a widget calls (a button's click, a toggle's new state). Listeners
/// run in the order they were added; one added or removed while the event runs takes effect
/// from the next call.
template <class... Args>
class BasicUiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for `RemoveListener`.
    int AddListener(Listener listener) {
        m_listeners.emplace_back(m_nextId, std::move(listener));
        return m_nextId++;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t ListenerCount() const { return m_listeners.size(); }

    void Invoke(Args... args) const {
        const auto listeners = m_listeners;
        for (const auto& entry : listeners) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
};

using UiEvent = BasicUiEvent<>;

}  // namespace Engine
