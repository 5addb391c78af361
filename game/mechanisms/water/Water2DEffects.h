#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class BuoyancyEffector2D;
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

class SoundManager;
class Water2DRender;
class WaterSplash;

// The life of a water's surface: it bobs slowly, and a body falling in throws up a splash of drops
// and bubbles, with a sound as loud as the impact while the water is on screen. The splashes are
// made once, under a "Splash Container" that belongs to the water, and are reused in turn.
class Water2DEffects : public engine::Component {
  public:
    static constexpr const char* SPLASH_CONTAINER = "Splash Container";

    static void Register(engine::ComponentRegistry& registry);

    // The splash template, a path under assets/ ("Effect/WaterSplash"); none means no splashes.
    std::string SplashFXPrefab;
    int SplashFXPrecache = 30;
    float SplashFXPowerScale = 0.1f;
    float SplashFXPowerThreshold = 0.1f;
    float SplashFXOffset = 0.2f;
    float SplashFXPowerToVolume = 1;
    float FloatingSpeed = 1;
    float FloatingRange = 1;
    engine::BuoyancyEffector2D* _buoyancyEffector2D = nullptr;
    float _surfaceLevel = 0;
    std::vector<WaterSplash*> _splashCache;
    int _splash = 0;
    Water2DRender* water2DRender = nullptr;
    SoundManager* soundManager = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Contructor(SoundManager* soundManager);
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The surface level the bobbing gives at physics time `t`.
    float SurfaceAt(double t) const;

  private:
    void MakeSplashes();
    bool started_ = false;
};

}  // namespace game
