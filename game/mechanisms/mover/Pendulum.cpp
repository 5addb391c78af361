#include "game/mechanisms/mover/Pendulum.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "game/mechanisms/MechanismArt.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void Pendulum::Register(engine::ComponentRegistry& registry) {
    registry.Register<Pendulum>("Pendulum")
        .Ref("mace", &Pendulum::mace)
        .Field("timeDelay", &Pendulum::timeDelay);
}

void Pendulum::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void Pendulum::Start() {
    if (!mace) {
        LogMissingPart(*this, "Pendulum", "Mace");
        return;
    }
    // The map's marker hangs the mace straight below the pivot, at the marker's height.
    if (engine::Transform* marker = FindTargetMarker(gameObject(), MACE_MARKER); marker && marker != mace) {
        mace->SetPosition({transform().position().x, marker->position().y, mace->position().z});
        marker->gameObject().SetActive(false);
    }
    distance = transform().position().y - mace->position().y;
    if (distance < MIN_TRAVEL) {
        LogMissingPart(*this, "Pendulum", "Mace below its pivot");
        return;
    }
    if (auto* chain = gameObject().GetComponent<MechanismArt>())
        chain->Place({WIDTH_CHAIN, distance}, {0.5f, 1});
    if (!CheckSpeed(*this, "Pendulum", "speedMove", setting.speedMove) ||
        !CheckSpeed(*this, "Pendulum", "maxRange", setting.maxRange))
        return;
    leftRange = -setting.maxRange;
    rightRange = setting.maxRange;
    timeMove = 2 * setting.maxRange / setting.speedMove;
    // Bound to the pendulum and on game time: a level rebuilt mid-delay takes its pending swing with
    // it, and a paused game keeps every pendulum in step.
    if (timeDelay > 0)
        runtime().tweens().DelayedCall(Owner(), timeDelay, engine::TimeKind::Game, [this] { Swing(); });
    else
        Swing();
}

void Pendulum::Swing() {
    transform().SetLocalRotation(transform().localRotation() + rightRange);
    engine::DoLocalRotate(runtime().tweens(), transform(), leftRange, timeMove)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetOwner(Owner());
}

}  // namespace game
