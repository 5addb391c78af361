#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class IChangeRenderLayer;

// A trigger zone that draws whatever enters it (when it implements IChangeRenderLayer) in another
// sorting layer, one order below `orderLayer`, until it leaves. Boat and TreeFrontOfBall
// derive from it.
class ChangeSorttingLayer : public engine::Component {
  public:
    std::string sorttingLayerName;
    int orderLayer = 0;
    int sorttingLayer = 0;
    engine::Transform* _transform = nullptr;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // The IChangeRenderLayer on the collider's object, if any.
    static IChangeRenderLayer* FindChanger(engine::Collider2D& other);
};

}  // namespace game
