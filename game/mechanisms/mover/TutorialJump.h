#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class SpineElement;

// The hand of the jump tutorial: plays the right jump, pauses half a second, plays the wrong one,
// pauses, and starts again, for as long as it lives.
class TutorialJump : public engine::Component {
  public:
    static constexpr const char* ANIMATION_JUMP_RIGHT = "jump-right";
    static constexpr const char* ANIMATION_JUMP_WRONG = "jump-wrong";
    static constexpr float PAUSE = 0.5f;

    static void Register(engine::ComponentRegistry& registry);

    SpineElement* spine = nullptr;
    // The animation now playing, or the one the pause leads to.
    std::string current;

    void Start() override;

  private:
    void Play(const char* animation, const char* next);
};

}  // namespace game
