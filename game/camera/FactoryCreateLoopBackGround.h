#pragma once

#include <functional>
#include <memory>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/camera/IFollowCamera.h"

namespace game {

// The background strip of factory maps: along its 399.6 units, about every other screen
// width gets a slowly turning background saw.
class FactoryCreateLoopBackGround : public engine::Component {
  public:
    static constexpr float SIZE_MAX_BG = 399.6f;
    float SIZE_PER_BG = 70;
    std::shared_ptr<const engine::Template> bgSawPrefabs;
    IFollowCamera* mvCam = nullptr;

    // Makes one saw under the strip; by default a copy of `bgSawPrefabs`.
    std::function<engine::GameObject*(engine::Transform& parent)> createSaw;
    // Draws r from 0 to 9999; by default a seeded generator, so a level looks the same every time.
    std::function<int()> randomInt;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
};

}  // namespace game
