#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ObjectHandle.h"
#include "engine/di/Lifecycle.h"
#include "game/sound/SoundPool.h"

namespace engine {
class AudioClip;
class DiContainer;
}  // namespace engine

namespace game {

class Pool;
class SettingsFile;
class SoundController;

// A sound or music clip, named by its path under assets/audio/ ("Music/DongCo/3"); `clip` is the
// synthesised sound, null when the description could not be loaded.
struct AudioClip {
    std::string name;
    std::shared_ptr<const engine::AudioClip> clip;
};

// The clip catalogue; each field names its clip in the settings.
struct SoundClip {
    std::shared_ptr<AudioClip> BallJump;
    std::shared_ptr<AudioClip> BoombExplosion;
    std::shared_ptr<AudioClip> Bullet;
    std::shared_ptr<AudioClip> CanGat;
    std::shared_ptr<AudioClip> CheckPoint;
    std::shared_ptr<AudioClip> Click;
    std::shared_ptr<AudioClip> CongTacAn;
    std::shared_ptr<AudioClip> DoorOpen;
    std::shared_ptr<AudioClip> EnemyShoot;
    std::shared_ptr<AudioClip> CollectCoin;
    std::shared_ptr<AudioClip> FlyInDoor;
    std::shared_ptr<AudioClip> BossJump;
    std::shared_ptr<AudioClip> KillEnemy;
    std::shared_ptr<AudioClip> RainCoin;
    std::shared_ptr<AudioClip> SawMove;
    std::shared_ptr<AudioClip> Victory;
    std::shared_ptr<AudioClip> XeLenXuong;
    std::shared_ptr<AudioClip> Water;
    std::shared_ptr<AudioClip> backGroundGrass;
    std::shared_ptr<AudioClip> backGroundBoss;

    // The catalogue's fields by their names, in order, for reading and checking settings.
    struct Field {
        const char* name;
        std::shared_ptr<AudioClip> SoundClip::*member;
    };
    static const std::vector<Field>& Fields();
};

// The sound set, a settings record.
struct SoundSetting {
    SoundClip soundClip;
    SoundPool::Settings soundControllerPrefab;

    // Reads {"soundClip": {"Click": "Click", ...}, "soundControllerPrefab": {"prefab":
    // "audio/SoundController"}} found at `path` of the file; a missing field or a clip that does not load is
    // an error of the file.
    static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                     SoundSetting& out);
};

// All sound of the game: one-shot and looping effects and one music track at a time, each on a
// player from a persistent pool, honouring the sound and music settings at each request.
class SoundManager : public engine::IInitializable {
  public:
    explicit SoundManager(engine::DiContainer& container);
    void Initialize() override;

    const SoundClip& soundClips() const { return soundSetting_.soundClip; }
    // Plays when sound effects are on; nothing otherwise.
    void PlayEffect(const std::shared_ptr<AudioClip>& audioClip, float volume, bool isLoop);
    // As PlayEffect, but gives the player so that a loop can be stopped; null when effects are off.
    SoundController* PlayEffectControl(const std::shared_ptr<AudioClip>& audioClip, float volume,
                                       bool isLoop);
    // When MUSIC is on: takes a player if there is none; a clip other than the current one is
    // remembered and played; the same clip again changes nothing.
    void PlayMusic(std::shared_ptr<AudioClip> audioClip, float volume, bool isLoop);
    // Stops the player if there is one and forgets both the player and the clip.
    void StopMusic();

    // The clip at a path under assets/audio/; the same path gives the same clip. Null (and a log
    // line) when it cannot be loaded.
    static std::shared_ptr<AudioClip> LoadClip(const std::string& path);

    const SoundSetting& setting() const { return soundSetting_; }
    Pool* pool() const { return pool_.Get(); }
    SoundController* musicSound() const;
    const std::shared_ptr<AudioClip>& musicClip() const { return currentMusicAudioClip_; }
    bool hasMusicPlayer() const { return musicSound() != nullptr; }
    bool musicLoop() const { return musicLoop_; }
    float musicVolume() const { return musicVolume_; }
    // How often a clip was started from its beginning.
    int musicStarts() const { return musicStarts_; }

  private:
    SoundController* TakePlayer();

    SoundPool* soundPool_;
    engine::Handle<Pool> pool_;
    SoundSetting soundSetting_;
    engine::Handle<SoundController> musicSound_;
    std::shared_ptr<AudioClip> currentMusicAudioClip_;
    bool musicLoop_ = false;
    float musicVolume_ = 0;
    int musicStarts_ = 0;
};

}  // namespace game
