#pragma once

namespace game {

// The values levers and lever sets pass to what they drive, one per kind of mechanism; most are
// speeds in units per second (each mechanism says how it reads its value).
struct SwitchSetting {
    float timeHorizotal = 2;
    float timeTowBarRotate = 2;
    float timeVertical = 2;
    float speedVines = 6;
    float speedWoodenSpearsHorizontal = 3;
    float speedCombinedTwoVertical = 2;
    float speedElevator = 2;
    float speedBarSawVertical = 2.5f;
};

}  // namespace game
