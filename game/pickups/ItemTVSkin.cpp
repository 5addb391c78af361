/*
 * Lends a trial skin through a TV item. Start picks the skin and dresses the preview ball in it;
 * the base class's touch handling later calls HandleResult, which applies that same stored choice.
 */
#include "game/pickups/ItemTVSkin.h"

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/ball/look/BallSkeletonSkin.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/skin/SkinController.h"

namespace game {

void ItemTVSkin::Inject(engine::DiContainer& container) {
    ItemTVController::Inject(container);
    skinController = container.TryResolve<SkinController>();
}

void ItemTVSkin::Awake() {
    ItemTVController::Awake();
    if (engine::GameObject* child = gameObject().FindChild(BALL_NAME))
        if (auto* skin = child->GetComponent<BallSkeletonSkin>()) skinBall = {skin, child->Life()};
}

void ItemTVSkin::Start() {
    type = Type::Skin;
    trySkin = skinController ? skinController->GetRandomTrySkin() : std::nullopt;
    // No controller and no skin on offer end alike: the set is hidden and trySkin stays empty,
    // which HandleResult checks again.
    if (!trySkin) {
        gameObject().SetActive(false);
        return;
    }
    if (BallSkeletonSkin* ball = skinBall.Get()) ball->SetSkin(trySkin->nameSkinSpine);
}

void ItemTVSkin::HandleResult() {
    if (!trySkin) return;
    GameStatic::TrySkin(trySkin->id);
    if (skinController) skinController->SetCurrentSkin(trySkin->id);
    // Fired last, after the trial and the current skin are set.
    if (signalBus) signalBus->Fire(SignalChangeSkin());
}

}  // namespace game
