/*
 * Makes water bob and splash. Start records the effector's resting surface and builds a pool of
 * splash objects; each physics step then sets the surface from that record and the clock. A body
 * that enters the trigger fast enough downwards takes the next splash from the pool, which is
 * placed at its underside and played. Without an effector neither the bobbing nor the pool is set
 * up.
 */
#include "game/mechanisms/water/Water2DEffects.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/water/Water2DRender.h"
#include "game/mechanisms/water/WaterSplash.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {

// A double, like the time passed to SurfaceAt, so the phase stays precise as the clock grows; only
// the finished sine is cut to float.
constexpr double TWO_PI = 6.283185307179586;

// Levels are rebuilt at every revive: each splash template is read once.
std::shared_ptr<const engine::Template> SplashTemplate(const std::string& path, std::string& error) {
    // Static, so it outlives the level and its water objects. Only successful loads are stored: a
    // path that failed is read again on the next request.
    static std::map<std::string, std::shared_ptr<const engine::Template>> cache;
    if (auto found = cache.find(path); found != cache.end()) return found->second;
    engine::TemplateLoader loader(engine::Resources::Default(), engine::ComponentRegistry::Default());
    engine::TemplateResult result = loader.Load(path);
    if (!result) {
        error = result.ErrorText();
        return nullptr;
    }
    cache[path] = result.value;
    return result.value;
}

}  // namespace

void Water2DEffects::Register(engine::ComponentRegistry& registry) {
    registry.Register<Water2DEffects>("Water2DEffects")
        .Field("SplashFXPrefab", &Water2DEffects::SplashFXPrefab)
        .Field("SplashFXPrecache", &Water2DEffects::SplashFXPrecache)
        .Field("SplashFXPowerScale", &Water2DEffects::SplashFXPowerScale)
        .Field("SplashFXPowerThreshold", &Water2DEffects::SplashFXPowerThreshold)
        .Field("SplashFXOffset", &Water2DEffects::SplashFXOffset)
        .Field("SplashFXPowerToVolume", &Water2DEffects::SplashFXPowerToVolume)
        .Field("FloatingSpeed", &Water2DEffects::FloatingSpeed)
        .Field("FloatingRange", &Water2DEffects::FloatingRange)
        .Ref("water2DRender", &Water2DEffects::water2DRender);
}

void Water2DEffects::Inject(engine::DiContainer& container) {
    Contructor(container.TryResolve<SoundManager>());
}

void Water2DEffects::Contructor(SoundManager* sound) {
    soundManager = sound;
}

void Water2DEffects::Start() {
    // A second run would add another set of splashes and take an already bobbing surface as the
    // resting level.
    if (started_) return;
    started_ = true;
    _buoyancyEffector2D = gameObject().GetComponent<engine::BuoyancyEffector2D>();
    if (!_buoyancyEffector2D) {
        engine::Log::Error("Water2DEffects on '" + gameObject().name() +
                           "' has no BuoyancyEffector2D; the water stays flat");
        return;
    }
    // Taken at the first frame, once the water's layout has set the surface.
    _surfaceLevel = _buoyancyEffector2D->surfaceLevel();
    MakeSplashes();
}

void Water2DEffects::MakeSplashes() {
    _splash = 0;
    const std::string name = "Water2DEffects on '" + gameObject().name() + "'";
    // A negative count is treated like 0; either way the pool stays empty, which OnTriggerEnter2D
    // allows for, and the surface still bobs.
    if (SplashFXPrefab.empty() || SplashFXPrecache <= 0) {
        engine::Log::Warning(
            name + (SplashFXPrefab.empty() ? " has no SplashFXPrefab" : " has a SplashFXPrecache of 0") +
            "; it makes no splashes");
        return;
    }
    std::string error;
    auto splash = SplashTemplate(SplashFXPrefab, error);
    if (!splash) {
        engine::Log::Warning(name + " cannot read its splash '" + SplashFXPrefab + "': " + error +
                             "; it makes no splashes");
        return;
    }
    // A child of the water: rebuilding the level takes the splashes with it.
    engine::GameObject& container = runtime().CreateObject(SPLASH_CONTAINER, &transform());
    for (int i = 0; i < SplashFXPrecache; ++i) {
        std::vector<engine::TemplateError> errors;
        engine::GameObject& made =
            splash->Instantiate(runtime(), gameObject().scene(), &container.transform(), nullptr, errors);
        if (auto* effect = made.GetComponent<WaterSplash>()) {
            _splashCache.push_back(effect);
        } else {
            // The object just made is of no use without the component, so it is removed, and the
            // loop ends because further copies would come from the same template.
            runtime().Destroy(made);
            engine::Log::Warning(name + ": '" + SplashFXPrefab +
                                 "' has no WaterSplash; it makes no splashes");
            break;
        }
    }
}

// The sine plus 1 runs from 0 to 2, and half the range scales it, so the surface dips below the
// resting level but never rises above it for a positive range. With a level of 1 and a range of
// 0.2 it starts at 0.9 and swings between 0.8 and 1. FloatingSpeed is in cycles per second.
float Water2DEffects::SurfaceAt(double t) const {
    return _surfaceLevel -
           FloatingRange * 0.5f * static_cast<float>(std::sin(TWO_PI * FloatingSpeed * t) + 1);
}

void Water2DEffects::FixedUpdate() {
    if (!_buoyancyEffector2D) return;
    // Computed afresh from the fixed clock rather than added to the last value, so no error builds
    // up.
    _buoyancyEffector2D->SetSurfaceLevel(SurfaceAt(runtime().time().fixedTime));
}

void Water2DEffects::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    // Falling speed counts as positive: mass 2, scale 1 and a vertical velocity of -3 give a power
    // of 6. A rising body gets a negative power, which a threshold of 0 or more turns away.
    const float power = body->mass() * SplashFXPowerScale * -body->velocity().y;
    // Written as a negated comparison so that a NaN power is rejected too.
    if (!(power >= SplashFXPowerThreshold)) return;
    if (_splashCache.empty()) return;
    // Brings the index back into range before it is used on the pool.
    if (_splash < 0 || _splash >= static_cast<int>(_splashCache.size())) _splash = 0;
    WaterSplash* effect = _splashCache[static_cast<std::size_t>(_splash)];
    const engine::Bounds b = other.bounds();
    // Centred on the body and lowered from the bottom of its bounds by the offset; z is set to 0.
    effect->transform().SetPosition({b.center.x, b.min().y - SplashFXOffset, 0});
    effect->PlayDrops(power);
    effect->PlayBubbles(power);
    // The sound needs a water renderer that is rendering; the drops and bubbles above play
    // regardless. Volume grows with power and is not capped here.
    if (water2DRender && water2DRender->isRender && soundManager)
        soundManager->PlayEffect(soundManager->soundClips().Water, power * SplashFXPowerToVolume, false);
    // The pool is used in turn, so with three splashes the order is 0, 1, 2, 0, and a fourth entry
    // reuses the oldest even if it is still playing.
    _splash = (_splash + 1) % static_cast<int>(_splashCache.size());
}

}  // namespace game
