#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/Lifecycle.h"
#include "game/core/OwnedEvent.h"
#include "game/core/ProjectSignals.h"
#include "game/skin/SkinManager.h"
#include "game/skin/SkinSetting.h"

namespace engine {
class DiContainer;
class SignalBus;
}  // namespace engine

namespace game {

class IAnalytic;

// The skin service every screen asks: the catalogue in its three groups, ownership, the selected
// skin, the one-level trial and the "new" marks of skins unlocked in the background. A project
// service, created when the application starts.
class SkinController : public engine::IInitializable, public engine::ILateDisposable {
  public:
    static constexpr const char* KEY_UNVIEWED_UNLOCKED_BALL = "key_user_unviewed_ball";
    // Random draws are seeded, so the same profile and choices give the same skins.
    static constexpr unsigned RANDOM_SEED = 16;

    // Bound in a container, it replaces the seeded draws (tests); `draw(lo, hi)` includes both ends.
    struct RandomSource {
        SkinManager::Random draw;
    };

    explicit SkinController(engine::DiContainer& container);
    void Initialize() override;
    void LateDispose() override;

    bool IsOwnSkin(int id) const;
    const SkinItem* GetSkin(int id) const;
    std::string GetSkinName(int id) const;
    bool IsUsingSkin(int id) const;
    void SetCurrentSkin(int id);
    void UnlockSkin(int id, bool isSetCurrent);
    std::vector<SkinItem> GetTrySkins() const;
    // At most the first three of GetTrySkins().
    std::vector<SkinItem> GetRandomTrySkins() const;
    std::optional<SkinItem> GetRandomTrySkin() const;
    std::optional<SkinItem> GetRandomFreeSkin() const;
    // The figure name of a random catalogue entry; empty for an empty catalogue.
    std::string GetRandomSkinName() const;
    void RecoverBall();
    // The player chose or obtained a skin of their own: the trial is over and nothing is undone later.
    void EndTrial();
    bool IsViewUnlockedBall(int id) const;
    bool isExistUnviewUnlockedBall() const { return !unviewunlockedBall.empty(); }
    void ViewUnlockedBall(int id);
    void UnlockAllBall();

    void OnUnlockBall(const SignalUnlockBall& signal) { UnlockSkin(signal.idBall, signal.isSetCurrent); }
    void CompletedAchievement(const SignalCompletedAchievement& signal);
    // Fires UnlockAllAchievementBall when every achievement skin but one is owned.
    void CheckCompleteUnlockAllPreviousBall();

    const std::vector<SkinItem>& CoinBalls() const { return coinBalls_; }
    const std::vector<SkinItem>& PremiumBalls() const { return premiumBalls_; }
    const std::vector<SkinItem>& AchievementBalls() const { return achievementBalls_; }
    SkinManager& skinManager() { return *skinManager_; }

    std::vector<int> unviewunlockedBall;
    // Raised after every change of the selected skin; handlers end with their owners.
    inline static OwnedEvent<> OnChangeSkin;
    // Raised when a skin becomes owned, with its id.
    OwnedEvent<int> OnUnlockSkin;

  private:
    void Load();
    int Random(int lo, int hi) const;
    bool IsAchievementSkin(int id) const;

    engine::SignalBus& signalBus_;
    IAnalytic* analytic_;
    const SkinSetting& skinSetting_;
    SkinManager::Random random_;
    std::unique_ptr<SkinManager> skinManager_;
    std::vector<SkinItem> coinBalls_;
    std::vector<SkinItem> premiumBalls_;
    std::vector<SkinItem> achievementBalls_;
};

}  // namespace game
