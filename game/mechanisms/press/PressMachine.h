#pragma once

#include "engine/core/Component.h"

namespace engine {
class BoxCollider2D;
class ComponentRegistry;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// A press head stamping down to its "TargetMove" marker on a rhythm: a pause, a hard stroke down,
// a pause, a slow way back. `timeDelay` counts whole cycles of stroke and pause, so presses with
// phases 0, 1, 2 stamp one after another. The shaft above the head is sized once for the whole
// travel. A target above the head is refused.
class PressMachine : public engine::Component {
  public:
    struct Setting {
        float speedMove = 3;
    };
    static constexpr float DELAYTIME_FINISH = 0.5f;
    static constexpr float SHAFT_WIDTH = 0.52f;

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* target = nullptr;
    engine::SpriteRenderer* barVerticalSpriteRender = nullptr;
    float timeDelay = 0;
    float posYTarget = 0;
    float distance = 0;
    float posYCurrent = 0;
    engine::BoxCollider2D* shaftCollider = nullptr;
    Setting setting;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
};

// A spear press: the same head and shaft, going down to its marker and back evenly with no
// pauses, after `timeDelay` seconds.
class PressSpearMachine : public engine::Component {
  public:
    struct Setting {
        float speedMove = 1.5f;
    };

    engine::Transform* target = nullptr;
    engine::SpriteRenderer* barVerticalSpriteRender = nullptr;
    float timeDelay = 0;
    float posYTarget = 0;
    float distance = 0;
    float posYCurrent = 0;
    engine::BoxCollider2D* shaftCollider = nullptr;
    Setting setting;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
};

// The first steps both presses share: marker, travel and shaft; false (after a log line) when the
// press cannot run.
bool SetUpPress(engine::Component& press, const char* kind, engine::Transform*& target,
                engine::SpriteRenderer* shaft, engine::BoxCollider2D*& shaftCollider, float& posYTarget,
                float& posYCurrent, float& distance);

}  // namespace game
