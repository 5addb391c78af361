#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

// On a child of the camera: slides it back by the camera's sideways travel times (1 - follow),
// wrapped to one repeat of its picture (`width` units), so three copies side by side cover any view.
class SceneryScroll : public engine::Component {
  public:
    float follow = 0.8f;
    float width = 48;

    void LateUpdate() override {
        const engine::Transform* camera = transform().parent();
        if (!camera) return;
        float x = -camera->position().x * (1 - follow);
        x = std::fmod(x, width);
        const engine::Vector3 p = transform().localPosition();
        transform().SetLocalPosition({x, p.y, p.z});
    }
};

}  // namespace game
