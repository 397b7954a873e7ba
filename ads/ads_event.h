#pragma once

#include <functional>
#include <map>

namespace hexapop {

// A notification without arguments that several callers subscribe to and unsubscribe from.
// Main thread only.
class AdsEvent {
public:
    using Token = int;

    // Returns the token to unsubscribe with.
    Token Subscribe(std::function<void()> action) {
        Token token = next_++;
        subscribers_.emplace(token, std::move(action));
        return token;
    }
    void Unsubscribe(Token token) { subscribers_.erase(token); }
    bool HasSubscribers() const { return !subscribers_.empty(); }
    // Calls every subscriber, in the order they subscribed.
    void Raise() const {
        auto copy = subscribers_;  // a subscriber may unsubscribe while being called
        for (auto& [token, action] : copy)
            if (action) action();
    }

private:
    std::map<Token, std::function<void()>> subscribers_;
    Token next_ = 1;
};

}  // namespace hexapop
