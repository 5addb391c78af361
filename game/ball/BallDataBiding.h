#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/di/Lifecycle.h"

namespace engine {
class DiContainer;
class GameObject;
class Renderer;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class Ball;

// Wraps the ball's display object "DataBiding" and plays its figure's animations.
class BallDataBiding : public engine::IInitializable {
  public:
    BallDataBiding();
    explicit BallDataBiding(engine::DiContainer&) : BallDataBiding() {}

    void Initialize() override;
    void SetBall(Ball* ball);

    engine::GameObject* DataBiding() const;
    engine::SkeletonAnimation* skeletonAnimation() const;
    void SetAnimation(const std::string& name, bool isLoop);
    void SetAnimation(const std::string& name, const std::string& defaultName, bool isLoop);
    bool CheckSpecialAnim(const std::string& name) const;
    // A random entry, or else the first the skin has (the random pick with fallback).
    void SetAnimation(const std::vector<std::string>& names, bool isLoop);
    void ChangerRender(int sortingLayer, int sortingOrder);
    bool IsRender() const;

    // A draw of 0..999; seeded so runs repeat.
    void SetRandom(std::function<int()> draw) { random_ = std::move(draw); }
    // The pick rule alone: the name to play, or empty when the skin has none of them.
    static std::string Pick(const std::vector<std::string>& names, int draw,
                            const std::function<bool(const std::string&)>& has);

  private:
    void TakeDisplay();

    engine::Handle<Ball> ball_;
    engine::ObjectHandle dataBiding_;
    engine::Renderer* meshRenderer_ = nullptr;
    engine::SkeletonAnimation* skeletonAnimation_ = nullptr;
    std::function<int()> random_;
};

}  // namespace game
