/*
 * Tracks which music clip is current and shares clip objects by path; it produces no audio itself.
 */
#include "game/core/SoundManager.h"

#include <map>

#include "engine/di/DiContainer.h"
#include "game/core/GameStatic.h"

namespace game {

SoundManager::SoundManager(engine::DiContainer& container) {
    if (const SoundSetting* setting = container.TryResolve<SoundSetting>()) setting_ = *setting;
}

std::shared_ptr<AudioClip> SoundManager::LoadClip(const std::string& path) {
    // The table holds weak pointers and keeps no clip alive, so a path gives the same object only
    // while something else still holds it.
    static std::map<std::string, std::weak_ptr<AudioClip>> clips;
    if (std::shared_ptr<AudioClip> clip = clips[path].lock()) return clip;
    auto clip = std::make_shared<AudioClip>(AudioClip{path});
    clips[path] = clip;
    return clip;
}

void SoundManager::PlayMusic(std::shared_ptr<AudioClip> audioClip, float volume, bool isLoop) {
    if (!GameStatic::MUSIC) return;
    hasMusicPlayer_ = true;
    // The same clip also keeps its earlier volume and loop flag.
    if (audioClip == musicClip_) return;
    musicClip_ = std::move(audioClip);
    musicVolume_ = volume;
    musicLoop_ = isLoop;
    if (musicClip_) ++musicStarts_;
}

void SoundManager::StopMusic() {
    if (!hasMusicPlayer_) return;
    hasMusicPlayer_ = false;
    // Without this, PlayMusic would take the same clip as already playing and not start it again.
    musicClip_.reset();
}

}  // namespace game
