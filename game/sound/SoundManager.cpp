/*
 * Loads the clip catalogue and the player template named in the settings, and turns sound requests
 * into players taken from a pool. The constructor copies a SoundSetting from the container;
 * Initialize must then fetch the pool before a request can be heard. Effects take a player for
 * each request, while music keeps one player and swaps clips on it until StopMusic. The SOUND and
 * MUSIC switches are read when a request comes in, so changing them does not by itself stop what
 * is playing.
 */
#include "game/sound/SoundManager.h"

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "game/core/GameStatic.h"
#include "game/core/SettingsFile.h"
#include "game/elements/Pool.h"
#include "game/sound/SoundController.h"

namespace game {

// SoundSetting::Read walks this table, so a clip member without a row here would stay unread. The
// names are the JSON keys and also end the path in error messages.
const std::vector<SoundClip::Field>& SoundClip::Fields() {
    static const std::vector<Field> FIELDS = {
        {"BallJump", &SoundClip::BallJump},
        {"BoombExplosion", &SoundClip::BoombExplosion},
        {"Bullet", &SoundClip::Bullet},
        {"CanGat", &SoundClip::CanGat},
        {"CheckPoint", &SoundClip::CheckPoint},
        {"Click", &SoundClip::Click},
        {"CongTacAn", &SoundClip::CongTacAn},
        {"DoorOpen", &SoundClip::DoorOpen},
        {"EnemyShoot", &SoundClip::EnemyShoot},
        {"CollectCoin", &SoundClip::CollectCoin},
        {"FlyInDoor", &SoundClip::FlyInDoor},
        {"BossJump", &SoundClip::BossJump},
        {"KillEnemy", &SoundClip::KillEnemy},
        {"RainCoin", &SoundClip::RainCoin},
        {"SawMove", &SoundClip::SawMove},
        {"Victory", &SoundClip::Victory},
        {"XeLenXuong", &SoundClip::XeLenXuong},
        {"Water", &SoundClip::Water},
        {"backGroundGrass", &SoundClip::backGroundGrass},
        {"backGroundBoss", &SoundClip::backGroundBoss},
    };
    return FIELDS;
}

namespace {

std::shared_ptr<AudioClip> LoadClipReporting(const std::string& path, std::string& error) {
    // Weak entries share a clip while someone holds it and let it go afterwards. An expired or
    // failed entry locks to null, so the next request loads the path again.
    static std::map<std::string, std::weak_ptr<AudioClip>> clips;
    if (std::shared_ptr<AudioClip> clip = clips[path].lock()) return clip;
    auto sound = engine::AudioClip::Load(engine::Resources::Default(), "audio/" + path, error);
    if (!sound) return nullptr;
    auto clip = std::make_shared<AudioClip>(AudioClip{path, std::move(sound)});
    clips[path] = clip;
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> SoundManager::LoadClip(const std::string& path) {
    std::string error;
    auto clip = LoadClipReporting(path, error);
    if (!clip) engine::Log::Error("sound '" + path + "' does not load: " + error);
    return clip;
}

void SoundSetting::Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                        SoundSetting& out) {
    if (const nlohmann::json* clips = file.Object(object, path, "soundClip")) {
        const std::string clipsPath = path + ".soundClip";
        for (const SoundClip::Field& field : SoundClip::Fields()) {
            std::string name;
            file.Read(*clips, clipsPath, field.name, name);
            // An empty name leaves the member of `out` as it was and tries no load.
            if (name.empty()) continue;
            std::string error;
            if (auto clip = LoadClipReporting(name, error))
                out.soundClip.*field.member = std::move(clip);
            else
                file.AddError(clipsPath + "." + field.name, error);
        }
    }
    if (const nlohmann::json* prefab = file.Object(object, path, "soundControllerPrefab")) {
        std::string templatePath;
        file.Read(*prefab, path + ".soundControllerPrefab", "prefab", templatePath);
        if (!templatePath.empty()) {
            // The loader finds component types through the registry, so they are registered before
            // the template is loaded.
            SoundPool::RegisterComponents();
            engine::TemplateLoader loader(engine::Resources::Default(), engine::ComponentRegistry::Default());
            engine::TemplateResult result = loader.Load(templatePath);
            if (!result) {
                file.AddError(path + ".soundControllerPrefab.prefab", result.ErrorText());
            } else if (Pool::BatchSizeOf(*result.value) <= 0) {
                file.AddError(path + ".soundControllerPrefab.prefab",
                              "'" + templatePath + "' has no SoundController with a pool size above 0");
            } else {
                out.soundControllerPrefab.prefab = result.value;
            }
        }
    }
}

// Both lookups may come back empty: without a pool the game stays silent, and without a setting
// the catalogue's clips stay null.
SoundManager::SoundManager(engine::DiContainer& container) : soundPool_(container.TryResolve<SoundPool>()) {
    if (const SoundSetting* setting = container.TryResolve<SoundSetting>()) soundSetting_ = *setting;
}

void SoundManager::Initialize() {
    Pool* pool = soundPool_ ? soundPool_->GetPool() : nullptr;
    if (!pool) {
        engine::Log::Error("SoundManager: no player pool, the game stays silent");
        return;
    }
    pool_ = engine::Handle<Pool>(pool, pool->gameObject().Life());
}

SoundController* SoundManager::TakePlayer() {
    Pool* pool = pool_.Get();
    return pool ? pool->Get<SoundController>(true) : nullptr;
}

void SoundManager::PlayEffect(const std::shared_ptr<AudioClip>& audioClip, float volume, bool isLoop) {
    PlayEffectControl(audioClip, volume, isLoop);
}

// The result is also null when no pool is at hand, so callers check it even with effects on.
SoundController* SoundManager::PlayEffectControl(const std::shared_ptr<AudioClip>& audioClip, float volume,
                                                 bool isLoop) {
    if (!GameStatic::SOUND) return nullptr;
    SoundController* player = TakePlayer();
    if (player) player->PlaySound(audioClip, volume, isLoop);
    return player;
}

SoundController* SoundManager::musicSound() const {
    return musicSound_.Get();
}

void SoundManager::PlayMusic(std::shared_ptr<AudioClip> audioClip, float volume, bool isLoop) {
    if (!GameStatic::MUSIC) return;
    if (!musicSound_) {
        SoundController* player = TakePlayer();
        musicSound_ = player ? engine::Handle<SoundController>(player, player->gameObject().Life())
                             : engine::Handle<SoundController>();
        // A new player has nothing playing yet, whatever clip was remembered.
        currentMusicAudioClip_.reset();
    }
    // Compared by pointer, which works because LoadClip gives one object per path while it is
    // held. With a player at hand, clip A at volume 0.5 counts one start; A again at 0.8 returns
    // here with volume and count unchanged; B then plays on the same player and makes the count 2.
    if (audioClip == currentMusicAudioClip_) return;
    // The argument is empty after this move, so the lines below use the member.
    currentMusicAudioClip_ = std::move(audioClip);
    musicVolume_ = volume;
    musicLoop_ = isLoop;
    if (SoundController* player = musicSound_.Get())
        player->PlaySound(currentMusicAudioClip_, volume, isLoop);
    if (currentMusicAudioClip_) ++musicStarts_;
}

void SoundManager::StopMusic() {
    SoundController* player = musicSound_.Get();
    if (!player) return;
    player->StopSound();
    // The stopped player is free for other sounds now. Keeping the handle would let the next
    // PlayMusic drive a player that the pool may have given to an effect.
    musicSound_.Reset();
    currentMusicAudioClip_.reset();
}

}  // namespace game
