/*
 * Answers a ball's contact by firing a BallPush signal with the configured push; the ball's own
 * body is not touched here. Inject fetches the services and Awake the components on the same
 * object, and the collision handler uses what both have stored. A counted bounce is then shown
 * either through the animator's trigger or, without an animator, through Squash.
 */
#include "game/mechanisms/mover/Mushroom.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/ball/BallRelativePosition.h"
#include "game/core/GameSignals.h"
#include "game/core/IInput.h"

namespace game {

void Mushroom::Register(engine::ComponentRegistry& registry) {
    registry.Register<Mushroom>("Mushroom");
}

void Mushroom::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Settings>()) settings = *configured;
    ballRelativePosition = container.TryResolve<BallRelativePosition>();
    input = container.TryResolve<IInput>();
    signalBus = container.TryResolve<engine::SignalBus>();
}

void Mushroom::Awake() {
    animator = gameObject().GetComponent<engine::Animator>();
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
}

void Mushroom::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Ball")) return;
    if (!boxCollider || !ballRelativePosition || !signalBus) return;
    // A missing input counts as nothing pressed, so the bounce still works without one.
    if (input && input->GetVertical() != 0) return;
    // Only a ball whose centre is above the collider's top edge has landed; one that touches the
    // side, with its centre level with the edge or lower, gets no push.
    if (ballRelativePosition->Bounds().center.y <= boxCollider->bounds().max().y) return;
    signalBus->Fire(BallPush(settings.pushUp));
    ++bounces_;
    if (animator) animator->SetTrigger(keyJump);
    Squash();
}

// Without an animator the cap squashes and springs back, so the bounce still shows.
void Mushroom::Squash() {
    if (animator) return;
    engine::GameObject* cap = gameObject().FindChild("Art");
    if (!cap) return;
    auto& tweens = runtime().tweens();
    // Tweens owned by the cap go first, so that none of them writes over the squashed scale set
    // next.
    tweens.KillByOwner(cap);
    cap->transform().SetLocalScale({1.15f, 0.8f});
    // OutBack runs a little past full size before it settles at 1, which gives the spring.
    engine::DoScale(tweens, cap->transform(), {1, 1}, 0.35f).SetEase(engine::Ease::OutBack);
}

}  // namespace game
