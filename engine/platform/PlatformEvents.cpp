/*
 * Keeps numbered listeners and calls them in the order they subscribed.
 */
#include "engine/platform/PlatformEvents.h"

#include <SDL.h>

namespace engine {

PlatformEvents& PlatformEvents::Default() {
    static PlatformEvents events;
    return events;
}

int PlatformEvents::Subscribe(Listener listener) {
    // Ids start at 1, which leaves 0 free to mean no subscription.
    listeners_.emplace_back(++nextId_, std::move(listener));
    return nextId_;
}

void PlatformEvents::Unsubscribe(int id) {
    std::erase_if(listeners_, [&](auto& l) { return l.first == id; });
}

void PlatformEvents::Dispatch(const SDL_Event& event) {
    if (listeners_.empty()) return;
    // The copy lets a listener subscribe or unsubscribe while being called; one removed midway
    // still gets this event.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(event);
}

}  // namespace engine
