#pragma once

namespace engine {
class ComponentRegistry;
class Resources;
}  // namespace engine

namespace game {

// Registers the components for templates: "ActiveByTypeMap" (typeMapActive "Grass" or
// "Factory"), "CameraBackGroundController", "FactoryCreateLoopBackGround" (bgSawPrefabs: a template
// path), "ParallaxController" (parallaxEffectMutiplier), "SawBackGroundController" (speed),
// "ChangeSorttingLayer" (sorttingLayerName, orderLayer), "CoinEffectController",
// "JumpEffectController", "DeadEffectController", "TextCoinEffectController" (showTime),
// "AutoDisable" (disableTime, type "green" or "red") and "EffectLookRenderer" (size, pixelsPerUnit,
// sortingLayer, sortingOrder).
void RegisterCameraComponents(engine::ComponentRegistry& registry, engine::Resources& resources);

}  // namespace game
