#pragma once

#include "game/mechanisms/mover/ChainsController.h"

namespace game {

// A hanging chain with the triangle weight, as stiff as its setting says.
class ChainTriangleController : public ChainsController {
  public:
    struct Setting {
        float angularDrag = 0.5f;
    };

    static void Register(engine::ComponentRegistry& registry);

    Setting setting;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
};

}  // namespace game
