/*
 * Sets up one endless back-and-forth tween at Start; there is no per-frame code, so later changes
 * to speed, isVertical or target do not alter a running slide.
 */
#include "game/mechanisms/gun/GunLazerMove.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "game/mechanisms/gun/LazerSweep.h"

namespace game {

void GunLazerMove::Register(engine::ComponentRegistry& registry) {
    registry.Register<GunLazerMove>("GunLazerMove")
        .Field("isVertical", &GunLazerMove::isVertical)
        .Field("speed", &GunLazerMove::speed);
}

void GunLazerMove::Start() {
    const std::string name = "GunLazerMove '" + gameObject().name() + "'";
    engine::GameObject* marker = nullptr;
    // Looks at direct children only, and the last one with the tag wins, as the loop does not stop
    // at a match.
    for (const auto& child : gameObject().children())
        if (child->CompareTag(TARGET_TAG)) marker = child.get();
    if (!marker) {
        engine::Log::Error(name + " has no TargetMove marker; it stands still");
        return;
    }
    // Read once: the marker is a child and moves along with the laser.
    target = marker->transform().position();
    const engine::Vector3 here = transform().position();
    // Only the distance along the chosen axis counts; the marker's offset on the other axis is
    // ignored.
    legTime_ = LegTime(name, std::fabs(isVertical ? target.y - here.y : target.x - here.x), speed);
    // Without a positive leg time no tween is made and the laser stays put.
    if (!(legTime_ > 0)) return;
    auto& tweens = runtime().tweens();
    slide_ = (isVertical ? engine::DoMoveY(tweens, transform(), target.y, legTime_)
                         : engine::DoMoveX(tweens, transform(), target.x, legTime_))
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetOwner(Owner());
}

}  // namespace game
