#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// A door of two halves that close on the middle and open again on a rhythm of their own.
class AutoDoorVertical : public engine::Component {
  public:
    struct Setting {
        float speedMove = 2;
        float timeDelayClose = 1;
        float timeDelayOpen = 1;
    };

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* verticalTop = nullptr;
    engine::Transform* verticalBot = nullptr;
    float distance = 0;
    float topTargetPosition = 0, topPosition = 0;
    float botTargetPosition = 0, botPosition = 0;
    engine::TweenHandle topSequence, botSequence;
    Setting setting;
    float timeMove = 0;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

  private:
    engine::TweenHandle Loop(engine::Transform& half, float rest, float target);
};

}  // namespace game
