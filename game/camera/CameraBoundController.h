#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class PolygonCollider2D;
}  // namespace engine

namespace game {

class CMvCamController;

// On a level's bounds object: at start its polygon becomes the follow camera's confiner shape, so
// the view never shows past the level's edges.
class CameraBoundController : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    engine::PolygonCollider2D* polygonCollider = nullptr;
    // Found in the scene when the template leaves it empty.
    CMvCamController* cMvCamController = nullptr;

    void Awake() override;
    void Start() override;
};

}  // namespace game
