#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/skin/ListExtensions.h"
#include "game/skin/SkinSetting.h"

namespace engine {
class Button;
class DiContainer;
class GameObject;
class Image;
class SignalBus;
}  // namespace engine

namespace game {

class IAnalytic;
class IRewardedVideoAds;
class SkinController;

// The hub's skin carousel: the player's own skin first, then the skins they do not own, shuffled once;
// the arrows page round, and a skin shown can be tried for one level for a video.
class SkinTryController : public engine::Component {
  public:
    // Bound in a container, it replaces the system's random bytes for the shuffle (tests).
    struct ByteSource {
        ListExtensions::ByteSource next;
    };

    engine::Image* mainChar = nullptr;
    engine::Button* btnRight = nullptr;
    engine::Button* btnLeft = nullptr;
    engine::Button* btnTry = nullptr;
    std::vector<SkinItem> trySkins;
    int currentIdBall = 0;
    int currentIndexInList = -1;
    engine::SignalBus* signalBus = nullptr;
    IRewardedVideoAds* rewardedAds = nullptr;
    SkinController* skinController = nullptr;
    IAnalytic* analytic = nullptr;

    // The carousel under `parent` (a hub canvas object), at `position`.
    static SkinTryController& Create(engine::GameObject& parent, engine::Vector2 position);

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

    void ShowOwnSkin();
    void Next();
    void Previous();
    void Try();

  private:
    void ShowSkin(int index);
    ListExtensions::ByteSource bytes_;
    std::vector<std::pair<engine::Button*, int>> listeners_;
    bool started_ = false;
};

}  // namespace game
