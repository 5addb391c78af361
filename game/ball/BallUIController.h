#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/GameSignals.h"

namespace engine {
class ParticleSystem;
class SignalBus;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// On the ball's display: applies the selected skin and plays the ball's faces for coins, items
// and skin changes.
class BallUIController : public engine::Component {
  public:
    static constexpr float CHANGE_SKIN_DELAY = 0.35f;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Applies GameStatic::CURRENT_NAME_SKIN and registers the completion handler again.
    void ApplySkin();
    void SetAnimation(const std::vector<std::string>& names, bool isLoop);
    void SetRandom(std::function<int()> draw) { random_ = std::move(draw); }
    int completionHandlerCount() const;

    engine::SkeletonAnimation* skeleton = nullptr;
    engine::ParticleSystem* tryParticle = nullptr;

  private:
    void OnChangeSkin();
    void OnTriggerElement(const SignalBallTriggerElement& signal);
    void RemoveHandler();

    engine::SignalBus* signalBus = nullptr;
    engine::DiContainer* container_ = nullptr;
    bool subscribed_ = false;
    int completeHandler_ = 0;
    std::function<int()> random_;
};

}  // namespace game
