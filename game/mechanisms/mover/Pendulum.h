#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// A mace on a chain that swings from its pivot between −maxRange and +maxRange, easing at the ends.
// A "Mace" marker, when the map gives one, says where the mace hangs; the chain reaches down to it.
class Pendulum : public engine::Component {
  public:
    struct Setting {
        float speedMove = 60;
        float maxRange = 45;
    };
    static constexpr float WIDTH_CHAIN = 0.59f;
    static constexpr const char* MACE_MARKER = "Mace";

    static void Register(engine::ComponentRegistry& registry);

    float leftRange = 0, rightRange = 0;
    engine::Transform* mace = nullptr;
    float timeDelay = 0;
    float distance = 0;
    Setting setting;
    float timeMove = 0;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

  private:
    void Swing();
};

}  // namespace game
