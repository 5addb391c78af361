/*
 * Registers the audio and sound components that a registry still lacks. Each game component is
 * checked under its own name, so calling this again, or after some were registered elsewhere, adds
 * only the rest.
 */
#include "game/sound/SoundComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "game/sound/ButtonSettingToggle.h"
#include "game/sound/SoundClickButton.h"
#include "game/sound/SoundController.h"

namespace game {

void RegisterSoundComponents(engine::ComponentRegistry& registry) {
    // AudioSource stands for the whole audio group, which is registered in one call.
    if (!registry.IsRegistered("AudioSource"))
        engine::RegisterAudioComponents(registry, engine::Resources::Default());
    if (!registry.IsRegistered("SoundController")) SoundController::Register(registry);
    if (!registry.IsRegistered("SoundClickButton")) SoundClickButton::Register(registry);
    if (!registry.IsRegistered("ButtonSettingSound")) ButtonSettingSound::Register(registry);
    if (!registry.IsRegistered("ButtonSettingMusic")) ButtonSettingMusic::Register(registry);
    if (!registry.IsRegistered("ButtonSettingVibration")) ButtonSettingVibration::Register(registry);
}

}  // namespace game
