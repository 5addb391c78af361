#pragma once

#include <functional>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

// Every SDL event the window polls is offered here too, so input devices and other platform
// services can listen without the window knowing them. SDL's event queue is process-wide, so is this.
class PlatformEvents {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    static PlatformEvents& Default();

    int Subscribe(Listener listener);
    void Unsubscribe(int id);
    void Dispatch(const SDL_Event& event);
    std::size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

}  // namespace engine
