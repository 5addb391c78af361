#pragma once

#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class ComponentRegistry;
class DiContainer;
class Image;
class Runtime;
class Scene;
class SignalBus;
class SpriteLibrary;
}  // namespace engine

namespace game {

class LevelConfig;
struct SignalBossHPChange;
struct SignalStartGame;

// The boss's heart bar at the top of the level screen: its portrait in a round frame and a red fill
// for the hearts left. It shows when the level's zoom-out ends, follows each hit and goes with the
// boss's last heart; on a level that is no boss level it removes itself at once.
class UIBossHeart : public engine::Component {
  public:
    static constexpr float FADE_TIME = 0.35f;
    static constexpr const char* AVATAR_PATH = "avatarboss/boss";
    // The portrait shown when the level's boss has none of its own.
    static constexpr const char* NEUTRAL_AVATAR = "avatarboss/neutral";
    static constexpr const char* FRAME_SPRITE = "bossbar/frame";
    static constexpr const char* FILL_SPRITE = "bossbar/fill";
    static constexpr const char* BACK_SPRITE = "bossbar/back";
    static constexpr int SORTING_ORDER = 11;

    engine::Handle<engine::CanvasGroup> groupUIHeart;
    engine::Handle<engine::Image> imgHeart;
    engine::Handle<engine::Image> imgBoss;
    int maxHeart = 6;
    int currentHeart = 0;
    engine::SignalBus* signalBus = nullptr;
    const LevelConfig* levelConfig = nullptr;
    // Where the portraits are looked up; none: the neutral one is shown.
    const engine::SpriteLibrary* sprites = nullptr;

    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void OnStartGame(const SignalStartGame& signal);
    void OnBossHPChange(const SignalBossHPChange& signal);
    // The portrait's sprite name for a level icon: "avatarboss/boss" + the trimmed icon.
    static std::string AvatarOf(const std::string& icon);
    bool IsShown() const;

    // Builds the bar on a canvas of its own, then injects it from `container` (null in tests that
    // wire it by hand).
    static UIBossHeart& Build(engine::Runtime& runtime, engine::DiContainer* container, engine::Scene* scene);
    // The bar's pictures and the neutral portrait, painted by code.
    static void AddSprites(engine::SpriteLibrary& sprites);
    // The boss portraits AddSprites has painted, by sprite name.
    static std::set<std::string>& PaintedPortraits();

  private:
    void Subscribe(bool subscribe);
    void DestroyBar();
    bool subscribed_ = false;
    bool haveStart_ = false;
    engine::TweenHandle fade_, fill_;
};

}  // namespace game
