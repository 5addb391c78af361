#pragma once

#include <string>

namespace rollick {

// A replay of seeded random input for `frames` frames of a level (or test map): keys and pad presses
// of every control held for random times, mouse and finger presses, drags and taps anywhere on the
// screen (the HUD's buttons included). Played through the replay path, it feeds the real input layer.
std::string MakeSoakReplay(unsigned seed, int level, const std::string& map, long frames);

}  // namespace rollick
