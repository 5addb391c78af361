#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ObjectHandle.h"
#include "engine/di/Lifecycle.h"
#include "game/ball/IBallEffects.h"
#include "game/economy/ICoinTextEffects.h"

namespace engine {
class DiContainer;
class Runtime;
class SignalBus;
class Template;
}  // namespace engine

namespace game {

class Pool;
class SettingsFile;

// Hands out the pools of the gameplay scene's short-lived effects and places the ball's own. Each pool
// is fetched once and kept: the pool registry forgets every entry at a new pool's first frame.
class EffectPool : public IBallEffects, public ICoinTextEffects, public engine::IInitializable {
  public:
    // The effect templates; an empty one means that effect is not part of this build, and asking for
    // its pool gives none (with a log line) rather than a crash.
    struct Settings {
        std::shared_ptr<const engine::Template> prefabJump;
        std::shared_ptr<const engine::Template> prefabDie;
        std::shared_ptr<const engine::Template> prefabCoin;
        std::shared_ptr<const engine::Template> prefabTextCoin;
        std::shared_ptr<const engine::Template> prefabBulletExplosion;

        // Reads {"prefabJump": "Effect/Jump", ...} found at `path`: each field is required, "" leaves
        // the template empty, and a template that does not load is an error of the file.
        static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                         Settings& out);
    };

    // A death out of sight is shown this far inside the view's edge, with a shake of the view.
    static constexpr float DEATH_EDGE_MARGIN = 0.8f;
    static constexpr float DEATH_SHAKE_INTENSITY = 2.5f;
    static constexpr float DEATH_SHAKE_TIME = 0.4f;

    explicit EffectPool(engine::DiContainer& container);
    // Builds the configured pools while the scene loads, so the first jump does not pay for them.
    void Initialize() override;

    Pool* GetJumpPool();
    Pool* GetDeadPool();
    Pool* GetCoinEffectPool();
    Pool* GetTextCoinEffectPool();
    Pool* GetBulletExplosionEffectPool();

    void PlaceJumpEffect(engine::Vector3 position) override;
    bool PlaceDeadEffect(engine::Vector3 position, std::function<void()> callBack) override;
    void ShowCoinText(engine::Vector3 position, int amount) override;

    Settings settings;

  private:
    struct Slot {
        const char* field;
        std::shared_ptr<const engine::Template> Settings::*prefab;
        engine::Handle<Pool> pool;
        bool reported = false;
    };
    Pool* PoolOf(Slot& slot);
    engine::Vector3 InView(engine::Vector3 position, bool& moved) const;

    engine::Runtime& runtime_;
    engine::SignalBus* signalBus_ = nullptr;
    Slot jump_{"prefabJump", &Settings::prefabJump, {}};
    Slot dead_{"prefabDie", &Settings::prefabDie, {}};
    Slot coin_{"prefabCoin", &Settings::prefabCoin, {}};
    Slot textCoin_{"prefabTextCoin", &Settings::prefabTextCoin, {}};
    Slot bulletExplosion_{"prefabBulletExplosion", &Settings::prefabBulletExplosion, {}};
};

}  // namespace game
