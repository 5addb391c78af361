#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class ComponentRegistry;
}  // namespace engine

namespace game {

// The checkpoint post's display: turns the post when it is reached.
class CheckPointDataBiding : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    // Its own object's animator when the template leaves it empty.
    engine::Animator* animator = nullptr;
    int keyRotate = 0;

    void Awake() override;
    void Rotate();
};

}  // namespace game
