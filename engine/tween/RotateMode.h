#pragma once

namespace engine {

// Fast takes the shortest way to the end angle, FastBeyond360 goes literally from start to end (0 to 720
// spins twice), LocalAxisAdd treats the end as an amount added to the start.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };

}  // namespace engine
