/*
 * Starts one endless sideways tween for each of two branches, which are wired up by name through
 * Register. Start does all the work and runs nothing later, so a changed setting has no effect on
 * branches already moving.
 */
#include "game/mechanisms/mover/TreeMove.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void TreeMove::Register(engine::ComponentRegistry& registry) {
    registry.Register<TreeMove>("TreeMove")
        .Ref("topMoving", &TreeMove::topMoving)
        .Ref("botMoving", &TreeMove::botMoving);
}

void TreeMove::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void TreeMove::Start() {
    // Both branches are required: with one missing, the other stays still too. If both are
    // missing, only the top one is named in the log.
    if (!topMoving || !botMoving) {
        LogMissingPart(*this, "TreeMove",
                       !topMoving ? "top branch (topMoving)" : "bottom branch (botMoving)");
        return;
    }
    // The value checked here is a duration in seconds, not a speed.
    if (!CheckSpeed(*this, "TreeMove", "timeMove", setting.timeMove)) return;
    auto& tweens = runtime().tweens();
    const float x[2] = {-REACH, REACH};
    engine::Transform* branches[2] = {topMoving, botMoving};
    // Both tweens share one duration and start together, which keeps the branches in step. With
    // 1.5 seconds each way a full sway lasts 3.
    for (int i = 0; i < 2; ++i)
        engine::DoLocalMoveX(tweens, *branches[i], x[i], setting.timeMove)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetOwner(Owner());
}

}  // namespace game
