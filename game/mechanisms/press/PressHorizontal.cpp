/*
 * Closes two jaws on the point midway between them and opens them again, each with a bar as long
 * as its travel calls for. PressHorizontal finds the jaws and gives both the same target and time;
 * PressMove runs the tween and refits its bar on every update. The jaws' starting places are read
 * in PressMove's Awake, so that has to run before PressHorizontal's SetUp.
 */
#include "game/mechanisms/press/PressHorizontal.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void PressHorizontal::Register(engine::ComponentRegistry& registry) {
    registry.Register<PressHorizontal>("PressHorizontal");
    registry.Register<PressMove>("PressMove").Ref("barSpriteRender", &PressMove::barSpriteRender);
}

void PressMove::Awake() {
    _trasform = &transform();
    // The open place, read once: MoveToSelf returns to it and FitBar measures the travel from it.
    xCurrentLocalPosition_ = _trasform->localPosition().x;
    if (barSpriteRender) barCollider = barSpriteRender->gameObject().GetComponent<engine::BoxCollider2D>();
    FitBar();
}

void PressMove::Start() {
    FitBar();
}

void PressMove::FitBar() {
    // The absolute value lets one formula serve a jaw moving either way; at the open place the
    // length is 0.
    const float s = std::fabs(_trasform->localPosition().x - xCurrentLocalPosition_) * SIZE_BAR_PER_UNIT;
    if (barSpriteRender) barSpriteRender->SetSize({SIZE_BAR_PER_UNIT, s});
    if (barCollider) {
        barCollider->SetSize({SIZE_BAR_PER_UNIT, s});
        // Shifting by half the length keeps one end of the collider at the bar's origin while the
        // other grows.
        barCollider->SetOffset({0, s / 2});
    }
}

void PressMove::Move(float xTarget, float time) {
    engine::DoLocalMoveX(runtime().tweens(), *_trasform, xTarget, time)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([this] { FitBar(); })
        .SetOwner(Owner());
}

void PressMove::MoveToTarget(float time) {
    Move(xTargetLocalPosition, time);
}

void PressMove::MoveToSelf(float time) {
    Move(xCurrentLocalPosition_, time);
}

void PressHorizontal::Start() {
    SetUp();
}

void PressHorizontal::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    auto jaw = [this](const char* name) -> PressMove* {
        engine::GameObject* child = gameObject().FindChild(name);
        return child ? child->GetComponent<PressMove>() : nullptr;
    };
    leftMove = jaw("Left");
    rightMove = jaw("Right");
    if (!leftMove || !rightMove) {
        engine::Log::Error("PressHorizontal '" + gameObject().name() + "' needs two jaws, Left and Right");
        // Clearing both when one is missing lets the control calls test leftMove alone.
        leftMove = rightMove = nullptr;
        return;
    }
    const float left = leftMove->xCurrentLocalPosition(), right = rightMove->xCurrentLocalPosition();
    // Jaws at -3 and 5 meet at 1, each after 4 units.
    midPosX = (left + right) / 2;
    leftMove->xTargetLocalPosition = midPosX;
    rightMove->xTargetLocalPosition = midPosX;
    // Jaws placed the other way round still close by half their gap.
    distance = std::fabs(right - left) / 2;
}

void PressHorizontal::MoveByToTarget(float value) {
    SetUp();
    if (!leftMove) return;
    // A value of 0 or less would divide by zero or give a negative time, so MIN_SPEED takes its
    // place.
    const float speed = value > 0 ? value : MIN_SPEED;
    // Both jaws get the same time and so arrive together: distance 4 at speed 2 gives 2 seconds.
    leftMove->MoveToTarget(distance / speed);
    rightMove->MoveToTarget(distance / speed);
}

void PressHorizontal::MoveByToSelf(float value) {
    SetUp();
    if (!leftMove) return;
    const float speed = value > 0 ? value : MIN_SPEED;
    leftMove->MoveToSelf(distance / speed);
    rightMove->MoveToSelf(distance / speed);
}

}  // namespace game
