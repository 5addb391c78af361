/*
 * Drives the ball's face from game signals: a coin or TV signal picks one of several animations,
 * and a skin change plays a particle, waits, then applies the skin and laughs. Awake must find the
 * skeleton and subscribe before Start applies the first skin. A completion handler on the skeleton
 * brings two of the laughs back to idle, and its id is the state that ApplySkin and OnDestroy
 * share.
 */
#include "game/ball/BallUIController.h"

#include <memory>
#include <random>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/ball/BallDataBiding.h"
#include "game/ball/IBallSkin.h"
#include "game/core/GameStatic.h"

namespace game {

void BallUIController::Inject(engine::DiContainer& container) {
    container_ = &container;
    signalBus = container.TryResolve<engine::SignalBus>();
}

void BallUIController::Awake() {
    if (!skeleton) skeleton = gameObject().GetComponent<engine::SkeletonAnimation>();
    // A source given through SetRandom before Awake is kept. The default has a fixed seed, so its
    // draws repeat from run to run, and the shared pointer lets copies of the function advance one
    // generator.
    if (!random_) {
        auto engine = std::make_shared<std::mt19937>(7u);
        random_ = [engine] { return static_cast<int>((*engine)() % 1000u); };
    }
    if (signalBus && !subscribed_) {
        subscribed_ = true;
        signalBus->Subscribe<SignalChangeSkin>(this, &BallUIController::OnChangeSkin);
        signalBus->Subscribe<SignalBallTriggerElement>(this, &BallUIController::OnTriggerElement);
    }
}

void BallUIController::Start() {
    ApplySkin();
}

void BallUIController::OnDestroy() {
    RemoveHandler();
    // At scene unload the container has already ended its bus, and the subscriptions with it.
    if (signalBus && subscribed_ && container_ && !container_->IsDisposed()) {
        signalBus->Unsubscribe<SignalChangeSkin>(this, &BallUIController::OnChangeSkin);
        signalBus->Unsubscribe<SignalBallTriggerElement>(this, &BallUIController::OnTriggerElement);
    }
    subscribed_ = false;
}

void BallUIController::RemoveHandler() {
    // An id of 0 means no handler is registered, which makes a second call harmless.
    if (skeleton && completeHandler_) skeleton->state().Complete.Remove(completeHandler_);
    completeHandler_ = 0;
}

void BallUIController::ApplySkin() {
    const std::string name = GameStatic::CURRENT_NAME_SKIN;
    // The old handler goes first, while the state that issued its id is still in place.
    RemoveHandler();
    bool applied = false;
    for (const auto& component : gameObject().components())
        if (auto* skin = dynamic_cast<IBallSkin*>(component.get())) {
            skin->ApplySkin(name);
            applied = true;
            break;
        }
    // Without a skin component the skeleton takes the skin itself, but only one its data contains.
    if (!applied && skeleton && skeleton->skeletonData() && skeleton->skeletonData()->HasSkin(name))
        skeleton->SetSkin(name);
    if (!skeleton) return;
    // Applying a skin may rebuild the animation state, so the handler is registered anew each time.
    completeHandler_ = skeleton->state().Complete.Add([this](engine::TrackEntry& entry) {
        if (entry.animationName() == "Laugh" || entry.animationName() == "Laugh_2")
            skeleton->SetAnimation("Stand_still", true);
    });
}

int BallUIController::completionHandlerCount() const {
    return skeleton ? static_cast<int>(skeleton->state().Complete.Count()) : 0;
}

void BallUIController::SetAnimation(const std::vector<std::string>& names, bool isLoop) {
    if (!skeleton) return;
    // Pick is given the draw and a test for the animations this skin has; an empty result leaves
    // the current animation running.
    const std::string name = BallDataBiding::Pick(
        names, random_(), [this](const std::string& n) { return skeleton->HasAnimation(n); });
    if (!name.empty()) skeleton->SetAnimation(name, isLoop);
}

void BallUIController::OnChangeSkin() {
    if (tryParticle) {
        tryParticle->gameObject().SetActive(true);
        tryParticle->Play();
    }
    // The laugh has to follow ApplySkin, because an animation started earlier could be lost when
    // the skin rebuilds the state.
    runtime()
        .tweens()
        .DelayedCall(Owner(), CHANGE_SKIN_DELAY, engine::TimeKind::Game, [this] {
            ApplySkin();
            if (skeleton) skeleton->SetAnimation("Laugh", false);
        });
}

void BallUIController::OnTriggerElement(const SignalBallTriggerElement& signal) {
    if (signal.type == SignalBallTriggerElement::Type::Coin) {
        SetAnimation({"Laugh_3", "Love", "Laugh", "Laugh_2"}, false);
    } else if (signal.type == SignalBallTriggerElement::Type::TV) {
        SetAnimation({"Like", "Love"}, false);
    }
}

}  // namespace game
