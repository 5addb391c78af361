/*
 * Turns a power into bursts from two particle children looked up in Awake. A missing child just
 * means its burst is skipped.
 */
#include "game/mechanisms/water/WaterSplash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void WaterSplash::Register(engine::ComponentRegistry& registry) {
    registry.Register<WaterSplash>("WaterSplash");
}

void WaterSplash::Awake() {
    if (engine::GameObject* o = gameObject().FindChild("Drops"))
        drops_ = o->GetComponent<engine::ParticleSystem>();
    if (engine::GameObject* o = gameObject().FindChild("Bubbles"))
        bubbles_ = o->GetComponent<engine::ParticleSystem>();
}

void WaterSplash::PlayDrops(float power) {
    if (!drops_) return;
    const float p = std::clamp(power, 0.0f, 4.0f);
    drops_->startSpeed = {2 + 1.5f * p, 3 + 2.5f * p};
    // Power 2 gives 12 + 3 = 15 drops at speeds 5 to 8. Power 4 would give 27 and is held to 24.
    drops_->Emit(std::clamp(static_cast<int>(std::lround(6 * p)) + 3, 3, MAX_DROPS));
}

void WaterSplash::PlayBubbles(float power) {
    if (!bubbles_) return;
    const float p = std::clamp(power, 0.0f, 4.0f);
    bubbles_->startSpeed = {0.4f + 0.3f * p, 0.8f + 0.5f * p};
    // Even at zero power 2 bubbles come out; power 4 would give 18 and is held to 16.
    bubbles_->Emit(std::clamp(static_cast<int>(std::lround(4 * p)) + 2, 2, MAX_BUBBLES));
}

}  // namespace game
