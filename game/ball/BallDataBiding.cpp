/*
 * Finds the renderer and skeleton under the ball's display object and plays animations on it, with
 * fallbacks for skins that lack a name. SetBall and Initialize both refresh the cached pointers
 * through TakeDisplay. The raw pointers are used only while the display's handle still resolves;
 * without a display, playing an animation does nothing.
 */
#include "game/ball/BallDataBiding.h"

#include <memory>
#include <random>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/ball/Ball.h"

namespace game {

BallDataBiding::BallDataBiding() {
    // The generator is shared so that copies of the function continue one sequence; held by value,
    // each copy would repeat the same draws.
    auto engine = std::make_shared<std::mt19937>(20261223u);
    random_ = [engine] { return static_cast<int>((*engine)() % 1000u); };
}

void BallDataBiding::SetBall(Ball* ball) {
    // A null ball gives an empty handle, and TakeDisplay then clears the display pointers as well.
    ball_ = ball ? engine::Handle<Ball>(ball, ball->gameObject().Life()) : engine::Handle<Ball>();
    TakeDisplay();
}

void BallDataBiding::Initialize() {
    // Picks up a display that the ball found only after SetBall.
    TakeDisplay();
}

void BallDataBiding::TakeDisplay() {
    Ball* ball = ball_.Get();
    engine::GameObject* display = ball ? ball->dataBiding() : nullptr;
    dataBiding_ = display ? display->Handle() : engine::ObjectHandle();
    meshRenderer_ = display ? display->GetComponentInChildren<engine::Renderer>(true) : nullptr;
    skeletonAnimation_ = display ? display->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
}

engine::GameObject* BallDataBiding::DataBiding() const {
    return dataBiding_.Get();
}

engine::SkeletonAnimation* BallDataBiding::skeletonAnimation() const {
    return dataBiding_.Get() ? skeletonAnimation_ : nullptr;
}

void BallDataBiding::SetAnimation(const std::string& name, bool isLoop) {
    if (engine::SkeletonAnimation* figure = skeletonAnimation()) figure->SetAnimation(name, isLoop);
}

void BallDataBiding::SetAnimation(const std::string& name, const std::string& defaultName, bool isLoop) {
    // The default name is not checked against the skin, so the caller must pass one that exists.
    SetAnimation(CheckSpecialAnim(name) ? name : defaultName, isLoop);
}

bool BallDataBiding::CheckSpecialAnim(const std::string& name) const {
    engine::SkeletonAnimation* figure = skeletonAnimation();
    return figure && figure->HasAnimation(name);
}

std::string BallDataBiding::Pick(const std::vector<std::string>& names, int draw,
                                 const std::function<bool(const std::string&)>& has) {
    // An empty list would otherwise make the modulo below divide by zero.
    if (names.empty()) return {};
    // Draw 7 with four names gives index 3. If the skin lacks that name, the search restarts from
    // the front of the list.
    const std::string& candidate = names[static_cast<std::size_t>(draw) % names.size()];
    if (has(candidate)) return candidate;
    for (const std::string& name : names)
        if (has(name)) return name;
    return {};
}

void BallDataBiding::SetAnimation(const std::vector<std::string>& names, bool isLoop) {
    const std::string name =
        Pick(names, random_(), [this](const std::string& n) { return CheckSpecialAnim(n); });
    // With no usable name the current animation is left running.
    if (!name.empty()) SetAnimation(name, isLoop);
}

void BallDataBiding::ChangerRender(int sortingLayer, int sortingOrder) {
    if (Ball* ball = ball_.Get()) ball->ChangerRender(sortingLayer, sortingOrder);
}

bool BallDataBiding::IsRender() const {
    return dataBiding_.Get() && meshRenderer_ && meshRenderer_->isVisible();
}

}  // namespace game
