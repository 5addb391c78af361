#pragma once

namespace game {

// How a patrolling disc moves: `speedMove` units per second along its track, turning
// `speedRotate` degrees per second as it goes.
struct SawRotateSetting {
    float speedMove = 2;
    float speedRotate = 360;
};

}  // namespace game
