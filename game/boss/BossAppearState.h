#pragma once

#include "game/boss/BossState.h"

namespace engine {
class SignalBus;
}

namespace game {

class Pool;
class SoundManager;
struct SignalStartGame;

// The boss waits unseen until the level's zoom-out ends, then plays its entrance, lands with a shake
// and a puff of smoke, and a second later starts walking.
class BossAppearState : public BossState {
  public:
    static constexpr float idleTimeAfterEndAnimation = 1.0f;
    static constexpr const char* ANIM_FLY = "idle";
    static constexpr float SHOW_DELAY = 0.05f;

    using BossState::BossState;

    void OnEnter() override;
    void OnExit() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void OnStartGame(const SignalStartGame& signal);
    bool IsSubscribed() const { return subscribed_; }

    Pool* smokeMoveEffectPool = nullptr;
    SoundManager* soundManager = nullptr;

  private:
    void OnAppeared();
    void Unsubscribe();

    engine::SignalBus* bus_ = nullptr;
    engine::TweenHandle show_;
    bool subscribed_ = false;
    bool appearing_ = false;
};

}  // namespace game
