#pragma once
// An event without arguments that code subscribes to: listeners are added and removed by the
// token that adding returns, and raising calls every listener present, in the order added.
// A listener removed while the event is raised is not called afterwards; one added meanwhile
// waits for the next raise. An exception from a listener goes to the raiser.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class GameEvent {
public:
    using Listener = std::function<void()>;
    using Token = std::uint64_t;

    /// Adds `listener`; keep the token to remove it again.
    Token addListener(Listener listener) {
        listeners_.emplace_back(++lastToken_, std::move(listener));
        return lastToken_;
    }

    /// Removes the listener added with `token`; unknown tokens are ignored.
    void removeListener(Token token) {
        std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
    }

    /// Calls every listener.
    void raise() {
        const auto snapshot = listeners_;
        for (const auto& [token, listener] : snapshot)
            if (contains(token)) listener();
    }

    std::size_t listenerCount() const { return listeners_.size(); }

private:
    bool contains(Token token) const {
        return std::any_of(listeners_.begin(), listeners_.end(), [token](const auto& l) { return l.first == token; });
    }

    std::vector<std::pair<Token, Listener>> listeners_;
    Token lastToken_ = 0;
};
