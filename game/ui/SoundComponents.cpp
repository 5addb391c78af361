/*
 * Registers the audio and sound setting components under the names templates use, skipping each
 * name that is already taken so that repeated calls do no harm.
 */
#include "game/ui/SoundComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "game/ui/ButtonSettingToggle.h"
#include "game/ui/SoundClickButton.h"
#include "game/ui/SoundController.h"

namespace game {

void RegisterSoundComponents(engine::ComponentRegistry& registry) {
    // "AudioSource" answers for all the engine's audio components; they are registered together,
    // bound to the default Resources.
    if (!registry.IsRegistered("AudioSource"))
        engine::RegisterAudioComponents(registry, engine::Resources::Default());
    if (!registry.IsRegistered("SoundController")) SoundController::Register(registry);
    if (!registry.IsRegistered("SoundClickButton")) SoundClickButton::Register(registry);
    if (!registry.IsRegistered("ButtonSettingSound")) ButtonSettingSound::Register(registry);
    if (!registry.IsRegistered("ButtonSettingMusic")) ButtonSettingMusic::Register(registry);
    if (!registry.IsRegistered("ButtonSettingVibration")) ButtonSettingVibration::Register(registry);
}

}  // namespace game
