#pragma once

namespace game {

// Anything a sorting-layer zone can move to another sorting layer: the ball, enemies, some elements.
class IChangeRenderLayer {
  public:
    virtual ~IChangeRenderLayer() = default;
    virtual void ChangerRender(int sortingLayer, int sortingOrder) = 0;
    virtual void ResetRender() = 0;
};

}  // namespace game
