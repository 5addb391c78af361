#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/boss/IMove.h"

namespace engine {
class Transform;
}

namespace game {

class BossController;

// The jumping boss's way from walking to attacking: it crouches a second, jumps, and rises until it
// is out of sight, which sends it to its attack. The rise is checked every frame, so a boss already
// out of view goes at once, and one rising past the top of the view goes too.
class MoveJump : public engine::Component, public IMove {
  public:
    static constexpr const char* JUMP_ANIMATION_NAME = "jump";
    static constexpr float TIME_DELAY_TO_JUMP = 1.0f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void Setup(engine::Vector3 direction, float speed) override;
    void StartMove(bool isAuto) override;
    void Move() override {}
    void EndMove() override;
    engine::Vector3 GetDirection() const override { return {}; }
    void SetAutoMoveInUpdate(bool) override {}

    // Whether the boss can no longer be seen: its picture is off every camera, or it is above the top
    // of the main camera's view.
    bool IsOutOfView() const;

    BossController* bossController = nullptr;
    bool isMove = false;
    float speed = 0;
    engine::Transform* _transform = nullptr;

  private:
    void Find();
    engine::TweenHandle delay_;
    int jump_ = 0;
};

}  // namespace game
