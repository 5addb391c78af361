/*
 * Passes a lever's two positions on to a gun as on and off states, looking the gun up at the first
 * call or at Start, whichever comes first.
 */
#include "game/mechanisms/switch/GunOnOff.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/elements/IGunOnOff.h"

namespace game {

void GunOnOff::Register(engine::ComponentRegistry& registry) {
    registry.Register<GunOnOff>("GunOnOff");
}

void GunOnOff::Start() {
    SetUp();
}

void GunOnOff::SetUp() {
    // The search runs once, so a missing gun is logged a single time and later calls do nothing.
    if (setUp_) return;
    setUp_ = true;
    gun = gameObject().GetComponentInChildren<IGunOnOff>(true);
    if (!gun) engine::Log::Error("GunOnOff '" + gameObject().name() + "' finds no gun on it or below it");
}

void GunOnOff::MoveByToSelf(float value) {
    SetUp();
    if (gun) gun->SetStates(true, value);
}

void GunOnOff::MoveByToTarget(float value) {
    SetUp();
    if (gun) gun->SetStates(false, value);
}

}  // namespace game
