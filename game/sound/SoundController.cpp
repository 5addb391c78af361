/*
 * Plays one clip at a time on the object's audio source and switches the object off afterwards.
 * PlaySound wakes the object and starts the source; a one-shot then arms a timer that leads to
 * EndOneShot, while a loop gets no timer and waits for StopSound. Both endings deactivate the
 * object, but only EndOneShot runs callBackEnd.
 */
#include "game/sound/SoundController.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/sound/SoundManager.h"

namespace game {

void SoundController::Register(engine::ComponentRegistry& registry) {
    // The cast turns the pointer to the inherited member into one of SoundController, the type
    // being registered.
    registry.Register<SoundController>("SoundController")
        .Field("initialPoolSize", static_cast<int SoundController::*>(&PooledMonobehaviour::initialPoolSize));
}

void SoundController::Awake() {
    // The player template carries its own audio source; one made here keeps a bare template usable.
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = &gameObject().AddComponent<engine::AudioSource>();
}

bool SoundController::isPlaying() const {
    return audioSource && audioSource->isPlaying();
}

void SoundController::PlaySound(const std::shared_ptr<AudioClip>& audioClip, float volume, bool isLoop) {
    // A timer of an earlier one-shot must not end this sound.
    endTimer_.Kill();
    gameObject().SetActive(true);
    if (!audioSource) Awake();
    clip_ = audioClip;
    audioSource->SetClip(audioClip ? audioClip->clip : nullptr);
    audioSource->SetVolume(volume);
    audioSource->SetLoop(isLoop);
    audioSource->Play();
    if (isLoop) return;
    // A missing clip counts as 0 seconds, so even then the one-shot ends through the timer.
    const float length = audioClip && audioClip->clip ? audioClip->clip->length() : 0.0f;
    endTimer_ = runtime()
                    .tweens()
                    .DelayedCall(Owner(), length, engine::TimeKind::Real, [this] { EndOneShot(); });
}

void SoundController::EndOneShot() {
    endTimer_ = {};
    // Taken out first and called last: it runs once, and it may set a new callBackEnd or play
    // again on this player without the clean-up here undoing that.
    auto callback = std::exchange(callBackEnd, nullptr);
    if (audioSource) audioSource->Stop();
    gameObject().SetActive(false);
    if (callback) callback();
}

void SoundController::StopSound() {
    endTimer_.Kill();
    endTimer_ = {};
    callBackEnd = nullptr;
    if (audioSource) audioSource->Stop();
    gameObject().SetActive(false);
}

}  // namespace game
