#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// What the renderer needs to draw a figure this frame: which figure, which skin, which animation
// at which moment. Headless runs keep the same pose, so tests can read it too.
struct FigurePose {
    const SkeletonData* data = nullptr;
    std::string_view skin;
    std::string_view animation;  // empty when track 0 plays nothing
    float time = 0;              // seconds into the animation (wrapped for loops)
    float duration = 0;
    bool loop = false;
    float normalized() const { return duration > 0 ? time / duration : 0.0f; }
};

// A skeletal figure: a data set of named animations and skins played by an AnimationState. Both
// kinds advance in the frame loop's animation step; the world kind lives among sprites, the
// interface kind on a canvas.
class SkeletonFigure : public Component, public IAnimated {
public:
    enum class Kind { World, Interface };

    explicit SkeletonFigure(Kind kind) : kind_(kind) {}
    ~SkeletonFigure() override;

    Kind kind() const { return kind_; }

    // Gives the figure a data set and re-initialises it: tracks and all handlers of the animation
    // state are dropped, the skin goes back to the data's default (or `initialSkin`) and the
    // starting animation plays. Templates defer the initialisation to the figure's creation, so
    // the other fields they set count whatever their order.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data, bool initializeNow = true);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
    void Initialize();

    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }

    bool HasAnimation(std::string_view name) const { return data_ && data_->HasAnimation(name); }
    // Plays on track 0; null when the data has no such animation.
    TrackEntryPtr SetAnimation(std::string_view name, bool loop) {
        return state_.SetAnimation(0, name, loop);
    }

    // False, with a warning, when the data has no such skin; the skin stays as it was.
    bool SetSkin(std::string_view skinName);
    const std::string& skin() const { return skin_; }

    // Multiplies the time of every track (as the state's own time scale does).
    float timeScale = 1;
    // Interface figures on popups that must move while the game is paused use real time.
    bool unscaledTime = false;
    bool freeze = false;
    Color color{};
    // Played looping (or once) on track 0 whenever the figure is initialised.
    std::string startingAnimation;
    bool startingLoop = true;
    std::string initialSkin;

    FigurePose Pose() const;

    void Step(float delta);
    void Advance(float scaled, float unscaled) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitializeIfPending();

    Kind kind_;
    bool pendingInit_ = false;
    std::shared_ptr<const SkeletonData> data_;
    AnimationState state_;
    std::string skin_;
};

// A figure in the world (enemies, bosses, the ball in play).
class SkeletonAnimation : public SkeletonFigure {
public:
    SkeletonAnimation() : SkeletonFigure(Kind::World) {}
};

// A figure on the interface (menus, popups, the level map).
class SkeletonGraphic : public SkeletonFigure {
public:
    SkeletonGraphic() : SkeletonFigure(Kind::Interface) {}
};

}  // namespace engine
