/*
 * Sets spear hazards moving on endless tweens, so none of these components needs a per-frame
 * update. CrateSpears loops a timed sequence between two fixed local heights. The others measure
 * the way to a marker, divide it by a configured speed to get the time of a leg, and pass both to
 * Shuttle. PlatformSpears does not start by itself: PlatformSpearsMoveHorizontal fills in its
 * target and delay and then calls Seting.
 */
#include "game/mechanisms/spear/MovingSpears.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/elements/FindChildByTagHelper.h"
#include "game/mechanisms/MechanismParts.h"

namespace game {

namespace {

// Shortest way worth a tween; below it the time of a leg would be close to zero.
constexpr float MIN_TRAVEL = 1e-3f;

// Back and forth between here and `end` along one world axis, forever, `seconds` a leg.
void Shuttle(engine::Component& owner, engine::Transform& part, bool vertical, float end, float seconds,
             float delay = 0) {
    auto& tweens = owner.runtime().tweens();
    auto move =
        vertical ? engine::DoMoveY(tweens, part, end, seconds) : engine::DoMoveX(tweens, part, end, seconds);
    // Yoyo plays each second leg backwards, so the part returns to where it stood when the tween
    // began and the caller needs to give only the far end. Linear easing keeps the speed even
    // along the leg.
    move.SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetOwner(owner.Owner());
}

}  // namespace

void RegisterMovingSpears(engine::ComponentRegistry& registry) {
    registry.Register<CrateSpears>("CrateSpears")
        .Ref("spears", &CrateSpears::spears)
        .Field("delayTime", &CrateSpears::delayTime);
    registry.Register<SquareSpears>("SquareSpears")
        .Ref("square", &SquareSpears::square)
        .Ref("targetMove", &SquareSpears::targetMove)
        .Ref("spriteRendererChain", &SquareSpears::spriteRendererChain);
    // Only the axis is registered here; target and timeDelay are handed over by
    // PlatformSpearsMoveHorizontal.
    registry.Register<PlatformSpears>("PlatformSpears").Field("isVertical", &PlatformSpears::isVertical);
    registry.Register<PlatformSpearsMoveHorizontal>("PlatformSpearsMoveHorizontal")
        .Field("timeDelay", &PlatformSpearsMoveHorizontal::timeDelay);
    registry.Register<SpikesController>("SpikesController")
        .Ref("spike", &SpikesController::spike)
        .Ref("targetMove", &SpikesController::targetMove)
        .Field("isVertical", &SpikesController::isVertical);
}

void CrateSpears::Start() {
    if (!spears) {
        engine::Log::Error("CrateSpears '" + gameObject().name() + "' has no spear block");
        return;
    }
    if (delayTime <= 0) {
        Run();
        return;
    }
    // The call is tied to this component's owner, as the sequence in Run is.
    runtime().tweens().DelayedCall(Owner(), delayTime, engine::TimeKind::Game, [this] { Run(); });
}

void CrateSpears::Run() {
    auto& tweens = runtime().tweens();
    // One cycle lasts 1.5 + 1 + 1.5 + 1 = 5 seconds. Heights are local to the block's parent, so
    // the crate can stand anywhere. Restart replays from the beginning, and since the last leg
    // ends at BOT_TARGET_POS, a block that starts at that height loops without a jump.
    tweens.Sequence()
        .AppendInterval(TIME_DELAY)
        .Append(
            engine::DoLocalMoveY(tweens, *spears, TOP_TARGET_POS, TIME_MOVE).SetEase(engine::Ease::Linear))
        .AppendInterval(TIME_DELAY)
        .Append(
            engine::DoLocalMoveY(tweens, *spears, BOT_TARGET_POS, TIME_MOVE).SetEase(engine::Ease::Linear))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetEase(engine::Ease::Linear)
        .SetOwner(Owner());
}

void SquareSpears::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void SquareSpears::Start() {
    const std::string name = "SquareSpears '" + gameObject().name() + "'";
    if (!square) {
        engine::Log::Error(name + " has no square");
        return;
    }
    if (!targetMove) targetMove = FindTargetMarker(gameObject(), "TargetMove");
    if (!targetMove) {
        engine::Log::Error(name + " has no TargetMove marker; it hangs still");
        return;
    }
    // Only the height difference counts; a marker set off to the side does not change the travel.
    distance = std::fabs(targetMove->position().y - square->position().y);
    // The chain is only ever lengthened: a travel of 4 asks for at least 6, and a chain already
    // that long keeps its size.
    if (spriteRendererChain && spriteRendererChain->size().y < 1.5f * distance)
        spriteRendererChain->SetSize({WIDTH_CHAIN, 1.5f * distance});
    // Written as a negated comparison so that a NaN speed is turned away along with zero and
    // negative ones, before the division below.
    if (!(setting.speedMove > 0) || distance < MIN_TRAVEL) return;
    // A travel of 3 at speed 1.5 gives 2 seconds a leg.
    timeMove = distance / setting.speedMove;
    Shuttle(*this, *square, true, targetMove->position().y, timeMove);
}

void PlatformSpears::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void PlatformSpears::Awake() {
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
}

// Expects target and timeDelay to be set already, and uses the sprite and box that Awake looked
// up; either of those may be null and is then skipped.
void PlatformSpears::Seting() {
    if (!target) {
        engine::Log::Error("PlatformSpears '" + gameObject().name() +
                           "' has no TargetMove marker; it stays put");
        return;
    }
    const engine::Vector3 at = transform().position(), end = target->position();
    const float a = isVertical ? at.y - end.y : at.x - end.x;
    posTargetMove = isVertical ? end.y : end.x;
    float c = std::fabs(a);
    // Taking the larger value means the sprite is stretched to cover the way but never shortened.
    if (spriteRenderer) c = std::max(c, spriteRenderer->size().y);
    if (spriteRenderer) spriteRenderer->SetSize({WIDTH, c});
    if (boxCollider) {
        boxCollider->SetSize({WIDTH, c});
        // Moves the box's centre up by half its length so that it starts at the pivot: with c = 4
        // the offset is 2 and the box spans local y from 0 to 4.
        boxCollider->SetOffset({0, c / 2});
    }
    if (!(setting.speedMove > 0) || c < MIN_TRAVEL) return;
    Shuttle(*this, transform(), isVertical, posTargetMove, c / setting.speedMove, timeDelay);
}

void PlatformSpearsMoveHorizontal::Start() {
    target = FindTargetMarker(gameObject(), "TargetMove");
    platformSpears =
        FindChildByTagHelper::FindComponentInChildWithTag<PlatformSpears>(&gameObject(), "Platform", true);
    if (!platformSpears) {
        engine::Log::Error("PlatformSpearsMoveHorizontal '" + gameObject().name() + "' has no Platform");
        return;
    }
    // Both values must be in place before Seting, which reads them once to build the tween;
    // changing them later does not alter the motion.
    platformSpears->target = target;
    platformSpears->timeDelay = timeDelay;
    platformSpears->Seting();
}

void SpikesController::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void SpikesController::Start() {
    const std::string name = "SpikesController '" + gameObject().name() + "'";
    if (!spike) {
        engine::Log::Error(name + " has no spike");
        return;
    }
    // A marker assigned through the registered reference wins; the search by name is only the
    // fallback.
    if (!targetMove) targetMove = FindTargetMarker(gameObject(), "TargetMove");
    if (!targetMove) {
        engine::Log::Error(name + " has no TargetMove marker; it stays put");
        return;
    }
    const engine::Vector3 at = spike->position(), end = targetMove->position();
    // Measured along the chosen axis alone. A horizontal spike at (2, 0) with its marker at (5, 1)
    // travels 3 units, 2 seconds a leg at speed 1.5, and keeps its own height.
    distance = isVertical ? std::fabs(end.y - at.y) : std::fabs(end.x - at.x);
    if (!(setting.speedMove > 0) || distance < MIN_TRAVEL) return;
    timeMove = distance / setting.speedMove;
    Shuttle(*this, *spike, isVertical, isVertical ? end.y : end.x, timeMove);
}

}  // namespace game
