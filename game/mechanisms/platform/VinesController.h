#pragma once

#include "game/elements/MoveByObjectControl.h"

namespace engine {
class ComponentRegistry;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// Vines a control lets down to its "TargetMove" marker and pulls back up. The two vine sprites are
// six times the travel long, and the travel time is six times the travel over the speed, fixed by
// the first call.
class VinesController : public MoveByObjectControl {
  public:
    static constexpr float WIDTH_VINES = 0.26f;
    static constexpr float LENGTH_FACTOR = 6;

    static void Register(engine::ComponentRegistry& registry);

    float posYTargetMove = 0;
    float posYBySell = 0;
    engine::Transform* vinesObject = nullptr;
    engine::SpriteRenderer* vinesLeft = nullptr;
    engine::SpriteRenderer* vinesRight = nullptr;
    float timeMove = -1;  // unset until the first call
    float distance = 0;

    void Start() override;
    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;

  private:
    void SetUp();
    // Reads its destination only once it has measured itself.
    void Move(bool toTarget, float value);
    bool setUp_ = false;
};

}  // namespace game
