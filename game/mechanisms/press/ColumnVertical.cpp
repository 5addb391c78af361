/*
 * Raises and lowers a column's head in local y and keeps the shaft under it as tall as the head is
 * high. SetUp runs once, ahead of the first move. Each control call then starts one linear tween,
 * whose update callback hands the head's height to DownMoving, and that resizes both sprite and
 * collider.
 */
#include "game/mechanisms/press/ColumnVertical.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanisms/MechanismParts.h"

namespace game {

void ColumnVertical::Register(engine::ComponentRegistry& registry) {
    registry.Register<ColumnVertical>("ColumnVertical").Field("speedToSelf", &ColumnVertical::speedToSelf);
    registry.Register<DownMoving>("DownMoving").Ref("spriteRenderer", &DownMoving::spriteRenderer);
}

void DownMoving::Awake() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
}

void DownMoving::SetDownMoving(float hieght) {
    if (spriteRenderer) spriteRenderer->SetSize({SHAFT_WIDTH, hieght});
    if (boxCollider) {
        boxCollider->SetSize({SHAFT_WIDTH, hieght});
        // A box is centred on its offset, so half the height keeps its foot at 0: a height of 3
        // spans 0 to 3.
        boxCollider->SetOffset({0, hieght / 2});
    }
}

void ColumnVertical::Start() {
    SetUp();
}

void ColumnVertical::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    const std::string name = "ColumnVertical '" + gameObject().name() + "'";
    // The negated test catches a NaN as well as 0 and below; MoveByToSelf divides by this speed.
    if (!(speedToSelf > 0)) {
        engine::Log::Error(name + ": property 'speedToSelf' must be above 0, got " +
                           std::to_string(speedToSelf) + "; it sinks at " + std::to_string(MIN_SPEED) +
                           " units a second");
        speedToSelf = MIN_SPEED;
    }
    engine::GameObject* head = gameObject().FindChild("Moving");
    if (!head) {
        engine::Log::Error(name + " has no child Moving");
        return;
    }
    moving = &head->transform();
    // Local 0 is the lowered height that MoveByToSelf goes back to, whatever place the head was
    // given.
    moving->SetLocalPosition({0, 0, 0});
    engine::Transform* target = FindTargetMarker(gameObject(), "TargetMove");
    if (!target) engine::Log::Error(name + " has no TargetMove marker; it stays down");
    yPosTarget = target ? target->localPosition().y : 0;
    downMoving = gameObject().GetComponentInChildren<DownMoving>(true);
    if (downMoving) downMoving->SetDownMoving(0);
}

void ColumnVertical::Move(float y, float seconds) {
    // One move at a time: a column turned round half-way must not be pulled by two tweens.
    move_.Kill();
    engine::Transform* head = moving;
    DownMoving* shaft = downMoving;
    move_ = engine::DoLocalMoveY(runtime().tweens(), *moving, y, seconds)
                .SetEase(engine::Ease::Linear)
                .OnUpdate([head, shaft] {
                    if (shaft) shaft->SetDownMoving(head->localPosition().y);
                })
                .SetOwner(Owner());
}

void ColumnVertical::MoveByToTarget(float value) {
    SetUp();
    if (!moving) return;
    const float speed = value > 0 ? value : MIN_SPEED;
    // Timed over the full rise even from part-way: a target of 4 at speed 2 takes 2 seconds, also
    // with the head already at 3.
    Move(yPosTarget, std::fabs(yPosTarget) / speed);
}

void ColumnVertical::MoveByToSelf(float) {
    SetUp();
    if (!moving) return;
    // Here only the height left counts: from 1.5 at a speed of 0.5 it takes 3 seconds.
    Move(0, std::fabs(moving->localPosition().y) / speedToSelf);
}

}  // namespace game
