/*
 * Spins a tagged child bar frame by frame. The two control calls only flip a flag that Update
 * reads, so a stopped bar keeps its angle and goes on from there. The speed comes from the
 * settings in the container, or from the defaults of RessortSetting if it has none.
 */
#include "game/mechanisms/platform/WoodIronChainRotate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/elements/FindChildByTagHelper.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void WoodIronChainRotate::Register(engine::ComponentRegistry& registry) {
    registry.Register<WoodIronChainRotate>("WoodIronChainRotate");
}

void WoodIronChainRotate::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<RessortSetting>()) setting = *configured;
}

void WoodIronChainRotate::Start() {
    woodIronChainRotateBar = FindChildByTagHelper::FindComponentInChildWithTag<engine::Transform>(
        &gameObject(), "WoodIronChain", true);
    if (woodIronChainRotateBar == &transform()) woodIronChainRotateBar = nullptr;
    if (!woodIronChainRotateBar)
        LogMissingPart(*this, "WoodIronChainRotate", "bar (a child tagged WoodIronChain)");
}

void WoodIronChainRotate::Update() {
    if (!isRotate || !woodIronChainRotateBar) return;
    // Scaling by the frame time keeps the spin the same at any frame rate: a speed of 90 adds 9
    // over 0.1 seconds.
    woodIronChainRotateBar->SetLocalRotation(woodIronChainRotateBar->localRotation() +
                                             setting.speedIronChainRotate * runtime().time().deltaTime);
}

void WoodIronChainRotate::MoveByToTarget(float) {
    isRotate = false;
}

void WoodIronChainRotate::MoveByToSelf(float) {
    isRotate = true;
}

}  // namespace game
