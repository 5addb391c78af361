#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "game/ui/popup/Popup.h"
#include "game/wheel/ItemLuckySpin.h"

namespace engine {
class Button;
class Image;
class SignalBus;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CreateSpinItems;
class IRewardedVideoAds;
class LuckySpinController;
class RewardedVideo;
class SettingsFile;
class SkinController;
struct LuckySpinSetting;
struct SignalMainMenuUpdateUI;

// The lucky wheel popup. The prize is drawn by weighted odds before the wheel turns; each spin turns
// `numberRoundRotate` full rounds forward from where the wheel stands and stops on the drawn sector.
// A spin is paid once, when it starts: the day's free spin first, then a ticket, then a wheel video.
class LuckySpinUIController : public Popup {
  public:
    struct LuckySpinUISetting {
        float startOffset = 0;
        int totalReward = 10;
        int numberRoundRotate = 5;
        float timeRotate = 5;

        static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                         LuckySpinUISetting& out);
    };
    // Bound in a container, it replaces the seeded draws (tests); `draw(lo, hi)` includes both ends.
    struct RandomSource {
        std::function<int(int, int)> draw;
    };
    static constexpr unsigned RANDOM_SEED = 23;
    static constexpr const char* VIDEO_UNAVAILABLE = "Video Ads are unavailable at the moment!";

    engine::Image* mainBall = nullptr;
    engine::Transform* spinRotate = nullptr;
    CreateSpinItems* creator = nullptr;
    engine::Button* btnSpin = nullptr;
    engine::Button* btnSpinFree = nullptr;
    engine::Text* txtTicket = nullptr;
    std::vector<ItemLuckySpin> items;
    bool isRotating = false;

    engine::SignalBus* signalBus = nullptr;
    LuckySpinController* spinController = nullptr;
    const LuckySpinSetting* setting = nullptr;
    LuckySpinUISetting UIsetting;
    SkinController* skinController = nullptr;
    RewardedVideo* rewardedVideoSetting = nullptr;
    IRewardedVideoAds* rewardedAds = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateUI();
    void StartSpin(bool isFree);
    // False (and nothing paid) when the wheel is turning or the sector does not exist.
    bool SpinWheel(int idReward);
    void Reward(int idReward);
    void ValidateItem();
    // The drawn sector, -1 on an empty wheel.
    int getIdReward();
    float getCurrentAngle() const;
    // The sector the pointer shows at the wheel's current angle.
    int SectorAtPointer() const;

  private:
    void Build();
    int Draw(int lo, int hi);
    void OnMenuUpdate(const SignalMainMenuUpdateUI&);

    std::function<int(int, int)> random_;
    bool built_ = false;
    bool videoPending_ = false;
    bool reportedEmpty_ = false;
    engine::TweenHandle spinTween_;
    std::vector<std::pair<engine::Button*, int>> listeners_;
};

}  // namespace game
