#pragma once

namespace engine {

class ComponentRegistry;
class SpriteLibrary;

// Registers SpriteRenderer, LineRenderer, ParticleSystem and TextRenderer with their template
// fields. Every renderer reads "sortingLayer" (a name), "sortingOrder", "color" and "space"
// ("world" or "screen"); sprites are names looked up in the library when an object is built.
void RegisterRenderComponents(ComponentRegistry& registry, const SpriteLibrary& sprites);

}  // namespace engine
