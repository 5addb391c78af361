#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace game {

// The one record all self-firing guns share: their rhythm, their bullets' speed and the bullet
// pictures of the two colours.
struct GunSetting {
    float timeFire = 2;     // seconds between two shots, above 0
    float bulletSpeed = 6;  // units per second, above 0
    std::shared_ptr<engine::Sprite> sprBulletGreen;
    std::shared_ptr<engine::Sprite> sprBulletRed;
};

}  // namespace game
