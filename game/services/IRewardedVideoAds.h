#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenOwner.h"

namespace game {

// The only way game code reaches rewarded videos. Every offer asks IsLoadedRewardedVideoAds first and
// grants its reward only when the show's callback reports it earned.
class IRewardedVideoAds {
  public:
    using Callback = std::function<void(bool gotReward)>;

    virtual ~IRewardedVideoAds() = default;

    // Starts loading a video; the service calls it itself, game code never does.
    virtual void LoadRewardedVideoAds() = 0;
    virtual bool IsLoadedRewardedVideoAds() = 0;
    // Shows a video and answers `callback` (which may be empty) exactly once with the outcome: at once
    // with false when no video is ready, else when the video closes or fails. A later show while this
    // one is pending answers this one false. Nothing is answered once `owner`'s object is gone; an
    // owner without an id is always answered.
    virtual void ShowRewardedVideoAds(Callback callback, engine::TweenOwner owner) = 0;
    void ShowRewardedVideoAds(Callback callback) { ShowRewardedVideoAds(std::move(callback), {}); }
};

}  // namespace game
