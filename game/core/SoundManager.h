#pragma once

#include <memory>
#include <string>

#include "engine/di/Lifecycle.h"

namespace engine {
class DiContainer;
}

namespace game {

// A sound or music clip, named by its resource path ("Music/DongCo/3"). The audio layer gives it its
// synthesised samples; the level controller only needs its identity.
struct AudioClip {
    std::string name;
};

// The clips the code names.
struct SoundClip {
    std::shared_ptr<AudioClip> backGroundBoss;
};

// The sound set, a settings record.
struct SoundSetting {
    SoundClip soundClip;
};

// The music side that the level controller uses. A "player" stands for the audio source
// that the sound layer takes from its pool.
class SoundManager : public engine::IInitializable {
public:
    explicit SoundManager(engine::DiContainer& container);
    void Initialize() override {}

    // The clip of a resource path; clips are shared, so the same path gives the same clip.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    // When MUSIC is on: takes a player if there is none; a clip other than the current one is
    // remembered and played; the same clip again changes nothing.
    void PlayMusic(std::shared_ptr<AudioClip> audioClip, float volume, bool isLoop);
    // Stops the player if there is one and forgets both the player and the clip.
    void StopMusic();

    const SoundSetting& setting() const { return setting_; }
    const std::shared_ptr<AudioClip>& musicClip() const { return musicClip_; }
    bool hasMusicPlayer() const { return hasMusicPlayer_; }
    bool musicLoop() const { return musicLoop_; }
    float musicVolume() const { return musicVolume_; }
    // How often a clip was started from its beginning.
    int musicStarts() const { return musicStarts_; }

private:
    SoundSetting setting_;
    std::shared_ptr<AudioClip> musicClip_;
    bool hasMusicPlayer_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 0;
    int musicStarts_ = 0;
};

}  // namespace game
