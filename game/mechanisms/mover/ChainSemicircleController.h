#pragma once

#include "game/mechanisms/mover/ChainsController.h"

namespace game {

// A hanging chain with the semicircle weight, as stiff as its setting says.
class ChainSemicircleController : public ChainsController {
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
