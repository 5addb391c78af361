#include "game/mechanisms/mover/TutorialJump.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/elements/SpineElement.h"

namespace game {

void TutorialJump::Register(engine::ComponentRegistry& registry) {
    registry.Register<TutorialJump>("TutorialJump");
}

void TutorialJump::Start() {
    spine = gameObject().GetComponent<SpineElement>();
    if (!spine) spine = &gameObject().AddComponent<SpineElement>();
    Play(ANIMATION_JUMP_RIGHT, ANIMATION_JUMP_WRONG);
}

void TutorialJump::Play(const char* animation, const char* next) {
    current = animation;
    spine->PlayAnimation(animation, 1, false, [this, animation, next] {
        // The pause is the hand's own: a level rebuilt meanwhile takes it along. It counts real
        // time, so the hint keeps going behind a paused game.
        runtime().tweens().DelayedCall(Owner(), PAUSE, engine::TimeKind::Real,
                                       [this, animation, next] { Play(next, animation); });
    });
}

}  // namespace game
