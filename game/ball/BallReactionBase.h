#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/BaseCoReaction.h"
#include "game/core/ReactionController.h"
#include "game/sound/SoundManager.h"

namespace engine {
class DiContainer;
class Runtime;
class SignalBus;
}  // namespace engine

namespace game {

class BallDataBiding;
class BallMovement;
class BallRelativePosition;
class IBallEffects;
class IInput;

// The collaborators every ball reaction object is constructed with, and the small helpers they
// share: reading a parameter, registering a reaction, playing a sound of the catalogue.
class BallReactionBase : public BaseCoReaction {
  public:
    explicit BallReactionBase(engine::DiContainer& container);

  protected:
    // Reads input and sensing into the controller's parameters. The controller calls it at the start
    // of every physics step, before it decides the reactions, so what the ball does never depends on
    // how many frames are drawn between steps.
    virtual void UpdateParameters() {}
    using Condition = std::tuple<int, CompareType, BoxedValue>;
    std::shared_ptr<BaseReaction> Register(std::initializer_list<Condition> conditions,
                                           std::function<void()> action);
    bool GetBool(int id) const;
    void PlaySound(std::shared_ptr<AudioClip> SoundClip::*clip);
    bool IsGrounded();
    // Dying: the die or water phase has begun, so hurts and pushes no longer act.
    bool IsDying() const;
    float FixedDelta() const;
    // The effect pools' side of the ball, when the scene binds one.
    IBallEffects* Effects() const;

    engine::DiContainer& container;
    ReactionController& reactionController;
    BallMovement& ballMovement;
    BallRelativePosition& ballRelativePosition;
    BallDataBiding& ballDataBiding;
    IInput& input;
    engine::SignalBus& signalBus;
    SoundManager* soundManager;
    engine::Runtime* runtime;
};

}  // namespace game
