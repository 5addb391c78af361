#pragma once

namespace game {

// Something a sorting-layer zone can move to another drawing layer while it passes behind or in
// front of scenery: the ball, enemies and some elements.
class IChangeRenderLayer {
  public:
    virtual ~IChangeRenderLayer() = default;
    // Draw on this sorting layer (an id) and order.
    virtual void ChangerRender(int sortingLayer, int sortingOrder) = 0;
    // Back to the object's own layer and order.
    virtual void ResetRender() = 0;
};

}  // namespace game
