#pragma once

#include <functional>
#include <vector>

namespace engine {

// A list of handlers called in the order they were added (a button's onClick, an input field's
// onValueChanged). Handlers may add or remove handlers while it runs; changes apply next time.
template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;
    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return int(handlers_.size()); }
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& h : copy)
            if (h) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
