#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// A trigger zone that draws whatever passes through it on another sorting layer: entering calls
// ChangerRender(zone layer, zone order - 1) on the body's IChangeRenderLayer, leaving ResetRender().
class ChangeSorttingLayer : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    std::string sorttingLayerName = "Default";
    int orderLayer = 0;
    int sorttingLayer = 0;  // the id of sorttingLayerName, looked up at start
    engine::Transform* _transform = nullptr;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  protected:
    // The zone rule for one body; false when the body cannot change its layer.
    bool ApplyZone(engine::Collider2D& other) const;
};

}  // namespace game
