/*
 * Shows short-lived pooled effects that put themselves away. Placing an effect sets its position
 * and then activates it; OnEnable begins the show, and its end, be it an animation, a fade or a
 * timer, deactivates the object. Since the same objects are used again, handlers, tweens and
 * callbacks from an earlier use have to be dropped before or as the next one starts.
 */
#include "game/camera/EffectControllers.h"

#include <random>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

void AbstractEffectController::Awake() {
    _transform = &transform();
    if (!skeleton) skeleton = gameObject().GetComponentInChildren<engine::SkeletonFigure>(true);
}

void AbstractEffectController::SetPosition(engine::Vector3 position) {
    transform().SetPosition(position);
    gameObject().SetActive(true);
}

void AbstractEffectController::OnEnable() {
    // Drops a handler left from an earlier use, which could otherwise end the new one.
    RemoveCompleteHandler();
    pendingPlay_ = true;
}

void AbstractEffectController::Update() {
    if (!pendingPlay_) return;
    // Played on the first frame rather than in OnEnable: a figure further down the tree is only
    // initialised after this component is enabled, and that would drop a play started earlier.
    pendingPlay_ = false;
    if (!skeleton) {
        // With nothing to play, the effect counts as finished at once: completion is reported and
        // the object put away, as after a real animation.
        OnAnimationComplete();
        gameObject().SetActive(false);
        return;
    }
    entry_ = skeleton->SetAnimation(ANIMATION_NAME, false);
    if (!entry_) {
        OnAnimationComplete();
        gameObject().SetActive(false);
        return;
    }
    completeHandler_ = entry_->Complete.Add([this](engine::TrackEntry&) {
        // Removed first, so the clean-up in OnDisable finds nothing left to do.
        // OnAnimationComplete comes before the deactivation, so a subclass can note the finish
        // before its OnDisable runs.
        RemoveCompleteHandler();
        OnAnimationComplete();
        gameObject().SetActive(false);
    });
}

void AbstractEffectController::OnDisable() {
    EffectBase::OnDisable();
    pendingPlay_ = false;
    RemoveCompleteHandler();
}

void AbstractEffectController::RemoveCompleteHandler() {
    if (entry_ && completeHandler_) entry_->Complete.Remove(completeHandler_);
    entry_.reset();
    completeHandler_ = 0;
}

void JumpEffectController::SetPosition(engine::Vector3 position) {
    AbstractEffectController::SetPosition(position);
    if (!coin) {
        // The fixed seed makes an effect's flips the same on each run. The generator is held by a
        // shared pointer, so copies of the closure advance the same sequence. A coin set
        // beforehand is kept.
        auto random = std::make_shared<std::minstd_rand>(7);
        coin = [random] { return ((*random)() & 1) == 0; };
    }
    // Two flips choose among four mirrorings; true then false gives a scale of (1, -1).
    float sx = coin() ? 1.0f : -1.0f;
    float sy = coin() ? 1.0f : -1.0f;
    transform().SetLocalScale({sx, sy});
}

void DeadEffectController::SetPosition(engine::Vector3 position, std::function<void()> onEnd) {
    // Stored before the base call, because that call activates the object.
    callBack = std::move(onEnd);
    finished_ = false;
    AbstractEffectController::SetPosition(position);
}

void DeadEffectController::OnDisable() {
    AbstractEffectController::OnDisable();
    // Only the end of the animation calls back; being put away (a scene unloading) just forgets it.
    auto call = std::move(callBack);
    // Cleared before the call below, so a callback that shows this effect again can store a new
    // one without losing it here.
    callBack = nullptr;
    bool finished = finished_;
    finished_ = false;
    if (finished && call) call();
}

void TextCoinEffectController::Awake() {
    _transform = &transform();
    if (!textShow) textShow = gameObject().GetComponentInChildren<engine::TextRenderer>(true);
}

void TextCoinEffectController::SetPosition(engine::Vector3 position, int value) {
    if (textShow) textShow->SetText("+" + std::to_string(value));
    // Placed before activation, because OnEnable measures the rise from the current height. A
    // position with y 3 starts the text at 3.4 and lets it climb to 5.4.
    transform().SetPosition({position.x, position.y + 0.4f, position.z});
    gameObject().SetActive(true);
}

void TextCoinEffectController::OnEnable() {
    auto& tweens = runtime().tweens();
    // A fade left from an earlier use would switch the text off too soon.
    tweens.KillByOwner(&gameObject());
    if (textShow) textShow->SetColor({1, 1, 1, 1});
    // The climb takes half of showTime while the fade runs for all of it, so the text hangs still
    // for the second half.
    engine::DoMoveY(tweens, transform(), transform().position().y + 2, showTime * 0.5f);
    engine::TextRenderer* text = textShow;
    if (!text) return;
    engine::DoFade(
        tweens, [text] { return text->color(); }, [text](engine::Color c) { text->SetColor(c); }, 0.5f,
        showTime)
        .SetOwner(engine::tween_detail::OwnerOf(transform()))
        .OnComplete([this] { gameObject().SetActive(false); });
}

void AutoDisable::Awake() {
    if (!_particleSystem) _particleSystem = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

void AutoDisable::OnEnable() {
    if (_particleSystem) {
        // Set before Play, so the new burst starts in this colour.
        _particleSystem->startColor = type == Type::red ? RED : GREEN;
        // A pooled explosion is used again and again: each use bursts afresh.
        _particleSystem->Clear();
        _particleSystem->Play();
    }
    auto& tweens = runtime().tweens();
    tweens.KillByOwner(&gameObject());
    tweens.DelayedCall(engine::tween_detail::OwnerOf(transform()), disableTime, engine::TimeKind::Real,
                       [this] { gameObject().SetActive(false); });
}

void AutoDisable::OnDisable() {
    EffectBase::OnDisable();
    // An effect put away early must not leave its timer behind to cut the next use short.
    runtime().tweens().KillByOwner(&gameObject());
}

}  // namespace game
