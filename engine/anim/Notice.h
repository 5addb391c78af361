#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers called in the order they were added. Handlers may add or remove handlers
// (also themselves) while it is being raised: a removed handler is not called any more, an added
// one waits for the next raise.
template <class... Args>
class Notice {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        int id = ++nextId_;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    bool Remove(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { handlers_.clear(); }
    std::size_t Count() const { return handlers_.size(); }
    bool Empty() const { return handlers_.empty(); }

    void Raise(Args... args) const {
        auto snapshot = handlers_;
        for (auto& [id, handler] : snapshot)
            if (Contains(id)) (*handler)(args...);
    }

private:
    bool Contains(int id) const {
        for (auto& h : handlers_)
            if (h.first == id) return true;
        return false;
    }

    std::vector<std::pair<int, std::shared_ptr<Handler>>> handlers_;
    int nextId_ = 0;
};

}  // namespace engine
