#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"
#include "game/elements/PooledMonobehaviour.h"

namespace engine {
class AudioSource;
class ComponentRegistry;
}  // namespace engine

namespace game {

struct AudioClip;

// A pooled sound player: an audio source that returns to its pool when it is done. A one-shot ends
// by itself after the clip's length of real time, so a paused game does not keep it.
class SoundController : public PooledMonobehaviour {
  public:
    engine::AudioSource* audioSource = nullptr;
    // Runs once when a one-shot ends by itself; never when the sound is stopped.
    std::function<void()> callBackEnd;

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void PlaySound(const std::shared_ptr<AudioClip>& audioClip, float volume, bool isLoop);
    void StopSound();

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    bool isPlaying() const;

  private:
    void EndOneShot();

    std::shared_ptr<AudioClip> clip_;
    engine::TweenHandle endTimer_;
};

}  // namespace game
