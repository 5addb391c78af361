#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tween/TweenOwner.h"

namespace game {

// An event whose handlers belong to an owner: a handler is never called once its owner's object is
// gone, even if the owner forgot to unsubscribe. Handlers may subscribe, unsubscribe or raise again
// while the event is being raised. An owner without an id lives as long as the event.
template <class... Args>
class OwnedEvent {
  public:
    void Subscribe(engine::TweenOwner owner, std::function<void(Args...)> handler) {
        PruneGone();
        handlers_.push_back(std::make_shared<Entry>(Entry{std::move(owner), std::move(handler), true}));
    }

    // Removes every handler of the owner with this id.
    void Unsubscribe(const void* ownerId) {
        for (auto& entry : handlers_)
            if (entry->owner.id == ownerId) entry->alive = false;
        std::erase_if(handlers_, [](const auto& entry) { return !entry->alive; });
    }

    void Raise(Args... args) {
        // A copy, so handlers added meanwhile wait for the next raise and removed ones are skipped.
        const std::vector<std::shared_ptr<Entry>> current = handlers_;
        for (const auto& entry : current)
            if (entry->alive && !Gone(*entry)) entry->handler(args...);
        PruneGone();
    }

    // Handlers whose owners are still there.
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(handlers_.begin(), handlers_.end(),
                          [](const auto& entry) { return entry->alive && !Gone(*entry); }));
    }

  private:
    struct Entry {
        engine::TweenOwner owner;
        std::function<void(Args...)> handler;
        bool alive = true;
    };

    static bool Gone(const Entry& entry) { return entry.owner.id != nullptr && entry.owner.life.expired(); }

    void PruneGone() {
        std::erase_if(handlers_, [](const auto& entry) { return !entry->alive || Gone(*entry); });
    }

    std::vector<std::shared_ptr<Entry>> handlers_;
};

}  // namespace game
