/*
 * Drives a marker's scale and colour from one sine wave, restarted each time the marker is
 * enabled.
 */
#include "game/boss/weapons/WarningPulse.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace game {

void WarningPulse::Awake() {
    renderer_ = gameObject().GetComponent<engine::Renderer>();
    baseScale_ = transform().localScale().x;
}

void WarningPulse::OnEnable() {
    time_ = 0;
    Update();
}

void WarningPulse::Update() {
    time_ += runtime().time().deltaTime;
    // Runs from 0 to 1: at 0.125 seconds it is 1, giving 1.18 times the base scale and green 0.35,
    // blue 0.3.
    const float wave = 0.5f + 0.5f * std::sin(time_ * PULSES_PER_SECOND * 2 * engine::PI);
    const float scale = baseScale_ * (1 + 0.18f * wave);
    transform().SetLocalScale({scale, scale});
    if (renderer_) renderer_->SetColor({1, 1 - 0.65f * wave, 1 - 0.7f * wave, 1});
}

}  // namespace game
