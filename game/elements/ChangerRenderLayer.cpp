/*
 * Moves a sprite, and optionally its children, to another sorting layer on request. TakeRoot
 * records the layer and order the sprite started with, and both ChangerRender and ResetRender call
 * it before anything is written, so the recorded values are never ones set here. Resetting runs
 * through the same move with the recorded values.
 */
#include "game/elements/ChangerRenderLayer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void ChangerRenderLayer::Register(engine::ComponentRegistry& registry) {
    registry.Register<ChangerRenderLayer>("ChangerRenderLayer")
        .Field("changeChildren", &ChangerRenderLayer::changeChildren)
        .Field("delta", &ChangerRenderLayer::delta);
}

void ChangerRenderLayer::Awake() {
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (changeChildren)
        for (engine::SpriteRenderer* renderer :
             gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            childSpriteRendererArray.emplace_back(renderer, renderer->gameObject().Life());
    // A renderer listed after this component gets its sorting layer only when it is enabled, so the
    // layer is read once that has happened.
    if (spriteRenderer && spriteRenderer->awoken()) TakeRoot();
}

void ChangerRenderLayer::Start() {
    TakeRoot();
}

// The flag makes the first successful call count and turns later ones into no-ops; without a
// sprite renderer it stays unset.
void ChangerRenderLayer::TakeRoot() {
    if (rootTaken_ || !spriteRenderer) return;
    rootTaken_ = true;
    rootSortingLayer = spriteRenderer->sortingLayerID();
    rootOrderLayer = spriteRenderer->sortingOrder();
}

void ChangerRenderLayer::ChangerRender(int sortingLayer, int sortingOrder) {
    if (!spriteRenderer) return;
    TakeRoot();
    if (changeChildren)
        for (const auto& handle : childSpriteRendererArray) {
            engine::SpriteRenderer* child = handle.Get();
            if (!child) continue;
            child->SetSortingLayerID(sortingLayer);
            // With order 10 and delta 2 the children get 7 and the root sprite 8.
            child->SetSortingOrder(sortingOrder - delta - 1);
        }
    // Written last, so the root's own order stands even if the child list holds this renderer too.
    spriteRenderer->SetSortingLayerID(sortingLayer);
    spriteRenderer->SetSortingOrder(sortingOrder - delta);
}

void ChangerRenderLayer::ResetRender() {
    if (!spriteRenderer) return;
    TakeRoot();
    ChangerRender(rootSortingLayer, rootOrderLayer);
}

}  // namespace game
