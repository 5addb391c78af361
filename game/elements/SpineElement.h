#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// How elements play their skeletal figure: on track 0, either stretched to last a wished time or
// at a time scale with a callback at every completion. Also tells whether any camera sees it.
class SpineElement : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    std::function<void()> completeAction;

    bool isRender() const { return isRender_; }

    // An animation authored to last timeAnimdefault seconds plays in timeAnimWish seconds.
    void PlayAnimation(std::string_view animation, float timeAnimdefault, float timeAnimWish, bool isRepeat);
    // completeAction runs each time this play completes (every loop when repeating), until another
    // play replaces it.
    void PlayAnimation(std::string_view animation, float timeScale, bool isRepeat,
                       std::function<void()> completeAction);
    void SetTimeScale(float timeScale);

    void Awake() override;
    void OnBecameVisible() override { isRender_ = true; }
    void OnBecameInvisible() override { isRender_ = false; }

  private:
    bool isRender_ = false;
};

}  // namespace game
