#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Component.h"

namespace game {

// Keeps an interface ball figure alive with random animations of the ball's set: each
// random pick plays twice in a row, a new pick never repeats the previous one, and the specials join
// the set only when the skin has them.
class BallSkeletonGraphicAnimation : public engine::Component {
  public:
    engine::SkeletonGraphic* skeleton = nullptr;
    bool isUsingHand = false;
    std::string currentAnimName, prevAnimName;
    int countPlayMoreAnim = 1;
    std::vector<std::string> randListAnims;
    std::vector<std::string> randomAnims{"Laugh", "Laugh_2", "Love", "Stand_still"};
    std::vector<std::string> specialAnims{"Cool", "Glance", "Laugh_3", "Like", "Wow"};
    std::vector<std::string> randomHandAnims{"Hand_pointing_R", "Hand_pointing_L"};
    bool isLoop = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetAnimation(const std::string& name, bool loop);
    void SetAnimation(const std::string& name);
    void PlayRandomAnimation();
    void OnChangeSkin();

    // Random draws come from here; seeded per figure so runs repeat.
    void Seed(std::uint32_t seed) { random_.seed(seed); }

  private:
    void OnComplete();
    int Draw() { return static_cast<int>(random_() % 999); }
    void Unregister();

    std::minstd_rand random_{20261223};
    engine::AnimationState* registeredOn_ = nullptr;
    int completeHandler_ = 0;
};

}  // namespace game
