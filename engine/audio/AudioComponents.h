#pragma once

namespace engine {

class ComponentRegistry;
class Resources;

// Registers "AudioSource" for templates:
//   {"type": "AudioSource", "clip": "audio/Click", "volume": 1, "loop": false, "playOnAwake": false}
void RegisterAudioComponents(ComponentRegistry& registry, Resources& resources);

}  // namespace engine
