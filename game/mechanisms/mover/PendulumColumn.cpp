/*
 * Sets up an endless turn once, in Start, and leaves the rest to the tween system. The gap between
 * the pivot and the mace gives the column's length, which sizes both the art and the box collider.
 * Without a mace nothing turns.
 */
#include "game/mechanisms/mover/PendulumColumn.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/physics/Collider2D.h"
#include "game/mechanisms/MechanismArt.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void PendulumColumn::Register(engine::ComponentRegistry& registry) {
    registry.Register<PendulumColumn>("PendulumColumn").Field("speed", &PendulumColumn::speed);
}

void PendulumColumn::Start() {
    if (engine::GameObject* found = gameObject().FindChild("Mace")) mace = &found->transform();
    if (!mace) {
        LogMissingPart(*this, "PendulumColumn", "child Mace");
        return;
    }
    distance = transform().position().y - mace->position().y;
    auto* art = gameObject().GetComponent<MechanismArt>();
    // A mace level with the pivot or above it gives no usable length, so art and collider keep
    // their sizes, but the turn below still starts.
    if (art && distance > MIN_TRAVEL) {
        art->Place({WIDTH_CHAIN, distance}, {0.5f, 1});
        if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
            box->SetSize({WIDTH_CHAIN, distance});
            // The box is centred half its length below the pivot: a distance of 3 gives an offset
            // of −1.5, so it spans 0 to −3.
            box->SetOffset({0, -distance / 2});
        }
    }
    // Zero, negative and NaN speeds all fail this test, which keeps the division below valid.
    if (!(speed > 0)) speed = DEFAULT_SPEED;
    // One loop is a full turn: at 36 degrees a second it lasts 360 / 36 = 10 seconds. Relative,
    // incremental loops go on from the last angle, and linear easing hides the seam between them.
    engine::DoLocalRotate(runtime().tweens(), transform(), 360, 360 / speed,
                          engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetOwner(Owner());
}

}  // namespace game
