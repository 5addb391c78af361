#pragma once

namespace game {

// The values of pressure buttons. Each is both the button's travel time in seconds and the value it
// passes to its mechanism (a speed for jaws and columns), so one number tunes both.
struct RessortSetting {
    float timeHorizotal = 1;
    float timeIronChainRotate = 1;
    float speedIronChainRotate = 90;  // degrees per second, read by the spinning chained bar itself
    float timeTowBarRotate = 1;
    float timeVertical = 1;
    float speedPressHorizontal = 1;
    float speedColumnVertical = 1;
};

}  // namespace game
