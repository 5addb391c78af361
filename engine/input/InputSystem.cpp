#include "engine/input/InputSystem.h"

namespace engine {

void InputSystem::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        pointers_.CancelAll();
        keys_.ReleaseAll();
    }
    auto listeners = pauseListeners_;
    for (auto& [id, listener] : listeners) listener(paused);
}

int InputSystem::AddPauseListener(PauseListener listener) {
    pauseListeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void InputSystem::RemovePauseListener(int id) {
    std::erase_if(pauseListeners_, [&](auto& l) { return l.first == id; });
}

}  // namespace engine
