#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the sound components known to templates: the pooled player (with the engine's audio
// source), the click button and the three setting toggles. Names already registered are kept.
void RegisterSoundComponents(engine::ComponentRegistry& registry);

}  // namespace game
