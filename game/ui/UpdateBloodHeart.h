#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Text.h"

namespace engine {
class ComponentRegistry;
class SignalBus;
}  // namespace engine

namespace game {

struct SignalUpdateUIHeart;

// The hearts left and the blood drops of the current heart; the drops empty from the first one. Until
// the level has told it the count, it shows the hearts the level will be played with, so the count
// the player first sees is the one they play with.
class UpdateBloodHeart : public engine::Component {
  public:
    static constexpr int FULL_BLOOD = 3;

    std::array<engine::ObjectHandle, FULL_BLOOD> imgBloods;
    engine::Handle<engine::Text> txtHeart;
    engine::SignalBus* signalBus = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void OnUpdateHeart(const SignalUpdateUIHeart& signal);
    void Show(int heart, int blood);

  private:
    bool subscribed_ = false;
    bool told_ = false;
    int heart_ = 0;
    int blood_ = FULL_BLOOD;
};

// A heart count of its own object's text, always the profile's balance.
class UpdateTextHeart : public engine::Component {
  public:
    engine::Text* txtHeart = nullptr;
    engine::SignalBus* signalBus = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnUpdateHeart();

  private:
    bool subscribed_ = false;
};

}  // namespace game
