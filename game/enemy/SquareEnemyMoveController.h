#pragma once

#include "engine/math/Math.h"
#include "game/elements/ElementTags.h"
#include "game/enemy/EnemyMoveController.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class SquareEnemyMovement;

// Patrols the span between the square's start and its "TargetMove" marker, turning round at either
// end or when something solid blocks the way.
class SquareEnemyMoveController : public EnemyMoveController {
  public:
    static constexpr const char* TARGET_NAME = ElementTags::TARGET_MOVE;
    // How far past its own half width the square looks for something in its way.
    static constexpr float LOOK_AHEAD = 0.75f;

    static void Register(engine::ComponentRegistry& registry);

    SquareEnemyMovement* enemyMovement = nullptr;
    engine::Transform* _transform = nullptr;
    engine::Transform* target = nullptr;
    float limitMin = 0, limitMax = 0;
    bool isMoveToTarget = false;
    bool isMoveToMin = false, isMoveToMax = false;
    int movement = 1;
    engine::Vector2 dir{1, 0};
    float distanceTarget = 0;

    void Start() override;
    void Move() override;
    bool IsBlocked() const;
    // False for a square without its marker: it stays where it is.
    bool hasPatrol() const { return hasPatrol_; }

  private:
    void HeadTo(bool toMax);
    bool hasPatrol_ = false;
};

}  // namespace game
