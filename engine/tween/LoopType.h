#pragma once

namespace engine {

// Restart jumps back to the start, Yoyo plays every second loop backwards, Incremental moves the
// start and end on by the change of one loop each time.
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine
