/*
 * Passes its own speed and rest time to a LazerStepTurn each frame, after Start has set the step
 * to 90 degrees; the first rest comes before the first turn.
 */
#include "game/mechanisms/gun/Lazer4Tronc.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

void Lazer4Tronc::Register(engine::ComponentRegistry& registry) {
    registry.Register<Lazer4Tronc>("Lazer4Tronc")
        .Field("moveSpeed", &Lazer4Tronc::moveSpeed)
        .Field("timeDelayStep", &Lazer4Tronc::timeDelayStep);
}

void Lazer4Tronc::Start() {
    _transform = &transform();
    turn.Reset(ROTATE_STEP);
    // The negated test refuses NaN as well as 0 and below. At speed 0 the turn would never get
    // nearer its target.
    if (!(moveSpeed > 0)) {
        engine::Log::Error("Lazer4Tronc '" + gameObject().name() + "': moveSpeed must be above 0, not " +
                           std::to_string(moveSpeed) + "; it stands still");
        refused_ = true;
    }
}

void Lazer4Tronc::Update() {
    if (!refused_) turn.Update(*_transform, runtime().time().deltaTime, moveSpeed, timeDelayStep);
}

}  // namespace game
