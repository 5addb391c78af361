#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/progression/LevelConfig.h"

namespace engine {
class GameObject;
class Image;
class Runtime;
class Scene;
class SignalBus;
class SpriteLibrary;
class Text;
}  // namespace engine

namespace game {

struct SignalStartGame;

// The strip a level opens with: the run of ordinary levels the level belongs to, the current one
// marked, the bonus or boss level that ends the run at the right. It shows after the heart bonus
// step, lets the level start continue after `minTimeShow` seconds (game time) and hides at the
// later of that and the player's first move. A first move made before the strip shows counts: the
// strip then hides at the minimum time. Bonus and boss levels, and runs of one, skip it.
class UIProgressLevel : public engine::Component {
  public:
    static constexpr float HIDE_SECONDS = 0.7f;
    static constexpr int SORTING_ORDER = 60;
    static constexpr int MAX_ICONS = 10;
    static constexpr const char* DOT = "saga/dot";
    static constexpr const char* POINTER = "saga/pointer";
    static constexpr const char* BOSS = "saga/boss";

    // The strip at the top of the level screen: a dark panel, "LEVEL n", the row and the end icon.
    static UIProgressLevel& Build(engine::Runtime& runtime, engine::DiContainer* container,
                                  engine::Scene* scene);
    static void AddSprites(engine::SpriteLibrary& sprites);

    float minTimeShow = 4;
    engine::GameObject* panel = nullptr;  // shown while the strip is up
    engine::Text* txtLevel = nullptr;
    std::vector<engine::Image*> icons;          // the row, reused; hidden past the run
    std::vector<engine::GameObject*> pointers;  // one per icon, shown on the current level's
    engine::GameObject* bossIcon = nullptr;
    engine::GameObject* coinIcon = nullptr;

    bool isShow = false;
    bool canClose = false;
    bool isReachMinTime = false;
    bool isHiding = false;
    int currentLevel = 0;
    LevelType typeLevel = LevelType::Normal;
    std::vector<LevelConfigItem> levelsInProgress;

    const LevelConfig* levelConfig = nullptr;
    engine::SignalBus* signalBus = nullptr;

    // The icon colours: a level not reached yet, then VeryEasy to VeryHard.
    static engine::Color IconColor(LevelType type, bool reached);

    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnStartGame(const SignalStartGame& signal);
    bool isGone() const { return gone_; }

  private:
    void ShowProgress();
    void Hide();
    void Finish();
    void ShowRow();

    engine::TweenHandle minTime_;
    engine::TweenHandle hide_;
    bool subscribed_ = false;
    bool gone_ = false;
};

}  // namespace game
