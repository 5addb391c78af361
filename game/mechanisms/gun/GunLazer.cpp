/*
 * Finds the beam once, on Start or on an earlier switch call, and then only toggles that object's
 * active state.
 */
#include "game/mechanisms/gun/GunLazer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void GunLazer::Register(engine::ComponentRegistry& registry) {
    registry.Register<GunLazer>("GunLazer");
}

void GunLazer::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    // Child order matters: whatever stands first is switched. Without children lazer stays null
    // and SetStates changes nothing.
    if (!gameObject().children().empty()) lazer = gameObject().children().front().get();
    if (!lazer) engine::Log::Error("GunLazer '" + gameObject().name() + "' has no beam child");
}

void GunLazer::Start() {
    SetUp();
}

void GunLazer::SetStates(bool value, float) {
    SetUp();
    if (lazer) lazer->SetActive(value);
}

}  // namespace game
