/*
 * Measures elapsed seconds as the difference between two readings of SDL's performance counter,
 * divided by the counter's frequency.
 */
#include "engine/platform/Clock.h"

#include <SDL.h>

namespace engine {

Clock::Clock() : last_(SDL_GetPerformanceCounter()) {}

double Clock::Lap() {
    unsigned long long now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return seconds;
}

}  // namespace engine
