#include "engine/platform/FramePacer.h"

#include <SDL.h>

namespace engine {

FramePacer::FramePacer(double frameSeconds)
    : frameSeconds_(frameSeconds), next_(SDL_GetPerformanceCounter()) {}

void FramePacer::Wait() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto frame = static_cast<unsigned long long>(frameSeconds_ * frequency);
    next_ += frame;
    unsigned long long now = SDL_GetPerformanceCounter();
    if (now > next_ + frame) {
        next_ = now;
        return;
    }
    while (now < next_) {
        const double left = static_cast<double>(next_ - now) / frequency;
        // SDL_Delay sleeps whole milliseconds at best; the last one is waited out on the counter.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        now = SDL_GetPerformanceCounter();
    }
}

}  // namespace engine
