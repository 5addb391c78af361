#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/boss/BossSetting.h"

namespace game {

// Each boss's own record, bound once by the game settings (bossSettings.boss1 ... boss8); the values
// arrive with the bosses themselves.
struct Boss1Setting : BossSetting {};
struct Boss2Setting : BossSetting {};
struct Boss3Setting : BossSetting {};
// The fourth boss also aims lasers from its eyes.
struct Boss4Setting : BossSetting {
    struct LazerFromEye {
        engine::Vector3 offset;
        float startAngle = 0;
        float middleAngle = 0;
        float endAngle = 0;
        float timeAtk = 0;
    };
    std::vector<LazerFromEye> dataLazerFromEyes;
};
struct Boss5Setting : BossSetting {};
struct Boss6Setting : BossSetting {};
struct Boss7Setting : BossSetting {};
struct Boss8Setting : BossSetting {};

}  // namespace game
