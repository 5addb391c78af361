/*
 * Ties a data set, an animation state and a skin together and moves them with the frame loop. A
 * new data set marks the figure as pending, and Initialize runs at once, in Awake or at the latest
 * in the next Step. Enabling joins the AnimationSystem, disabling or destroying leaves it.
 */
#include "engine/anim/SkeletonFigure.h"

#include "engine/core/Log.h"

namespace engine {

SkeletonFigure::~SkeletonFigure() {
    AnimationSystem::Leave(*this);
}

void SkeletonFigure::SetSkeletonData(std::shared_ptr<const SkeletonData> data, bool initializeNow) {
    data_ = std::move(data);
    pendingInit_ = true;
    if (initializeNow) Initialize();
}

void SkeletonFigure::InitializeIfPending() {
    if (pendingInit_) Initialize();
}

// Also runs with no data: the state is reset and the skin emptied, so nothing of the old data set
// stays in use.
void SkeletonFigure::Initialize() {
    pendingInit_ = false;
    state_.Reset(data_);
    skin_.clear();
    if (!data_) return;
    skin_ = data_->defaultSkin;
    // Comes after the default is set, so an unknown initial skin leaves the default in place.
    if (!initialSkin.empty()) SetSkin(initialSkin);
    if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
}

bool SkeletonFigure::SetSkin(std::string_view skinName) {
    if (!data_ || !data_->HasSkin(skinName)) {
        Log::Warning("figure '" + (data_ ? data_->name : std::string("(no data)")) + "' has no skin '" +
                     std::string(skinName) + "'");
        return false;
    }
    skin_ = std::string(skinName);
    return true;
}

// The pose borrows from the figure (`skin` views skin_, `data` is a plain pointer), so read it
// before the figure changes or dies.
FigurePose SkeletonFigure::Pose() const {
    FigurePose pose;
    pose.data = data_.get();
    pose.skin = skin_;
    if (auto entry = state_.GetCurrent(0)) {
        pose.animation = entry->animationName();
        pose.time = entry->AnimationTime();
        pose.duration = entry->duration();
        pose.loop = entry->loop;
    }
    return pose;
}

void SkeletonFigure::Step(float delta) {
    // Before the freeze test, so a frozen figure still gets its skin and starting animation.
    InitializeIfPending();
    if (freeze) return;
    state_.Update(delta * timeScale);
}

void SkeletonFigure::Advance(float scaled, float unscaled) {
    Step(unscaledTime ? unscaled : scaled);
}

void SkeletonFigure::Awake() {
    InitializeIfPending();
}

void SkeletonFigure::OnEnable() {
    AnimationSystem::Join(runtime(), *this);
}

void SkeletonFigure::OnDisable() {
    AnimationSystem::Leave(*this);
}

}  // namespace engine
