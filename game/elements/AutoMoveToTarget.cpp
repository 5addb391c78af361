#include "game/elements/AutoMoveToTarget.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/elements/FindChildByTagHelper.h"

namespace game {

void AutoMoveToTarget::Register(engine::ComponentRegistry& registry) {
    registry.Register<AutoMoveToTarget>("AutoMoveToTarget")
        .Field("speedMove", &AutoMoveToTarget::speedMove)
        .Ref("targetMove", &AutoMoveToTarget::targetMove);
}

void AutoMoveToTarget::Start() {
    _transform = &transform();
    rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!targetMove)
        targetMove = FindChildByTagHelper::FindComponentInChildWithTag<engine::Transform>(
            &gameObject(), TAG_TARGET_MOVE, true);
    const float x = CurrentX();
    // The marker rides along with the platform, so its place is taken once, here.
    const float targetX = targetMove ? targetMove->position().x : x;
    if (!targetMove)
        engine::Log::Warning("AutoMoveToTarget '" + gameObject().name() +
                             "' has no TargetMove marker (a child tagged "
                             "TargetMove); it stays put");
    leftPosition = std::min(x, targetX);
    rightPosition = std::max(x, targetX);
    HeadRight(true);
}

float AutoMoveToTarget::CurrentX() const {
    return rigidbody2D ? rigidbody2D->position().x : transform().position().x;
}

void AutoMoveToTarget::HeadRight(bool right) {
    isMoveToRight = right;
    director = right ? 1.0f : -1.0f;
}

void AutoMoveToTarget::Turn() {
    const float x = CurrentX();
    if (isMoveToRight && x >= rightPosition - BOUND_TOLERANCE) {
        HeadRight(false);
    } else if (!isMoveToRight && x <= leftPosition + BOUND_TOLERANCE) {
        HeadRight(true);
    }
}

void AutoMoveToTarget::FixedUpdate() {
    // Without a path a turn at every frame would only make it shiver in place.
    if (!HasPath() || !_transform) return;
    // Turning at the step that moves it, not at the next drawn frame, keeps its round trip the same
    // whatever the frame rate.
    Turn();
    const float step = director * runtime().time().fixedDeltaTime * speedMove;
    // Held at the bounds, so float noise cannot carry it past them.
    if (rigidbody2D) {
        engine::Vector2 at = rigidbody2D->position();
        at.x = std::clamp(at.x + step, leftPosition, rightPosition);
        rigidbody2D->MovePosition(at);
        return;
    }
    engine::Vector3 at = _transform->position();
    at.x = std::clamp(at.x + step, leftPosition, rightPosition);
    _transform->SetPosition(at);
}

}  // namespace game
