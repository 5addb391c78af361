/*
 * Copies the container's switch and button settings into each value provider; without them a
 * provider keeps the struct's defaults, such as 2 for speedElevator.
 */
#include "engine/di/DiContainer.h"
#include "game/mechanisms/switch/RessortButtonTime.h"
#include "game/mechanisms/switch/SwitchObjectControllMoveTime.h"

namespace game {

void SwitchObjectControllMoveTime::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<SwitchSetting>()) setting = *configured;
}

void RessortButtonTime::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<RessortSetting>()) setting = *configured;
}

}  // namespace game
