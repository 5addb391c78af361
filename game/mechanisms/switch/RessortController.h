#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class CutSceneController;
class MoveByObjectControl;
class RessortButtonController;

// Wires a pressure button from outside: at its first frame it hands the button its mechanism, its
// cut scene and the cut-scene delay. Button elements carry one on their root so that a map can set
// what the button (a child of the element) drives.
class RessortController : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<RessortButtonController> ressortButtonController;
    engine::Handle<MoveByObjectControl> moveByRessortButton;
    engine::Handle<CutSceneController> cutSceneController;
    float timeDelayForCutScene = 0;

    void Start() override;
};

}  // namespace game
