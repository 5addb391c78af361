#pragma once

#include <functional>
#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/math/Math.h"
#include "engine/render/TextRenderer.h"
#include "game/camera/EffectBase.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// A short skeletal effect: whenever activated it plays ANIMATION_NAME once and, when that
// play completes, deactivates itself, which returns it to its pool.
class AbstractEffectController : public EffectBase {
  public:
    std::string ANIMATION_NAME;
    engine::Transform* _transform = nullptr;
    engine::SkeletonFigure* skeleton = nullptr;

    // Places the effect and activates it.
    void SetPosition(engine::Vector3 position);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  protected:
    explicit AbstractEffectController(std::string animationName) : ANIMATION_NAME(std::move(animationName)) {}
    // Called when the play completed, just before the effect deactivates itself.
    virtual void OnAnimationComplete() {}

  private:
    void RemoveCompleteHandler();
    engine::TrackEntryPtr entry_;
    int completeHandler_ = 0;
    bool pendingPlay_ = false;
};

class CoinEffectController : public AbstractEffectController {
  public:
    CoinEffectController() : AbstractEffectController("animation") {}
};

// The jump puff: mirrored at random, horizontally and vertically, each time it is placed.
class JumpEffectController : public AbstractEffectController {
  public:
    JumpEffectController() : AbstractEffectController("animation") {}
    void SetPosition(engine::Vector3 position);
    // Even odds per sign; replaceable so tests can steer it.
    std::function<bool()> coin;
};

// The death burst: calls back when its animation ends, once per use, and never when it is
// deactivated for another reason (its scene being unloaded, a pool being cleared).
class DeadEffectController : public AbstractEffectController {
  public:
    DeadEffectController() : AbstractEffectController("dead") {}
    std::function<void()> callBack;

    void SetPosition(engine::Vector3 position, std::function<void()> onEnd);
    void OnDisable() override;

  protected:
    void OnAnimationComplete() override { finished_ = true; }

  private:
    bool finished_ = false;
};

// The floating "+N" of a coin: rises 2 units and fades to half, then deactivates.
class TextCoinEffectController : public EffectBase {
  public:
    engine::TextRenderer* textShow = nullptr;
    engine::Transform* _transform = nullptr;
    float showTime = 1;

    void SetPosition(engine::Vector3 position, int value);

    void Awake() override;
    void OnEnable() override;
};

// The bullet explosion: tinted by the gun's type, it deactivates `disableTime` seconds later.
class AutoDisable : public EffectBase {
  public:
    // GunController.Type.
    enum class Type { green = 0, red = 1 };
    static constexpr engine::Color RED{0.7529412f, 0.1169484f, 0, 1};
    static constexpr engine::Color GREEN{0, 0.754717f, 0.07490968f, 1};

    float disableTime = 0.5f;
    engine::ParticleSystem* _particleSystem = nullptr;
    Type type = Type::green;

    void SetType(Type t) { type = t; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
