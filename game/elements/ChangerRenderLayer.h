#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "game/elements/IChangeRenderLayer.h"

namespace engine {
class ComponentRegistry;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Lets a sprite-drawn element be moved to another drawing layer by a sorting-layer zone. With
// changeChildren its child sprites follow, one order behind it, so they stay drawn under it.
class ChangerRenderLayer : public engine::Component, public IChangeRenderLayer {
  public:
    static void Register(engine::ComponentRegistry& registry);

    int rootSortingLayer = 0;
    int rootOrderLayer = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    bool changeChildren = false;
    // Handles, because a child may be destroyed while the element lives on.
    std::vector<engine::Handle<engine::SpriteRenderer>> childSpriteRendererArray;
    int delta = 0;

    void Awake() override;
    void Start() override;
    void ChangerRender(int sortingLayer, int sortingOrder) override;
    void ResetRender() override;

  private:
    void TakeRoot();
    bool rootTaken_ = false;
};

}  // namespace game
