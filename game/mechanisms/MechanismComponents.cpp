/*
 * Fills a component registry with the mechanism types, each under a string that level data can
 * name. Control enters through RegisterMechanismComponents: two sub-registrations run on each
 * call, then one name stands in for the whole remaining set, so a second call on the same registry
 * stops there. After that come the value providers, followed by the classes and groups that
 * register themselves. Nothing is kept here between calls; the registry holds the state.
 */
#include "game/mechanisms/MechanismComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/camera/CutSceneController.h"
#include "game/mechanisms/MechanismArt.h"
#include "game/mechanisms/MoverComponents.h"
#include "game/mechanisms/gun/GunComponents.h"
#include "game/mechanisms/press/ColumnVertical.h"
#include "game/mechanisms/press/PressHorizontal.h"
#include "game/mechanisms/press/PressMachine.h"
#include "game/mechanisms/saw/BarSawVertical.h"
#include "game/mechanisms/saw/BarSawVerticalAuto.h"
#include "game/mechanisms/saw/SawIronRotateVertical.h"
#include "game/mechanisms/saw/SawMoveController.h"
#include "game/mechanisms/saw/SawParts.h"
#include "game/mechanisms/saw/SawRotate.h"
#include "game/mechanisms/spear/MovingSpears.h"
#include "game/mechanisms/spear/SpearsDown.h"
#include "game/mechanisms/spear/WoodenSpearsHorizontal.h"
#include "game/mechanisms/switch/GunOnOff.h"
#include "game/mechanisms/switch/RessortButtonCheckHaveAbove.h"
#include "game/mechanisms/switch/RessortButtonController.h"
#include "game/mechanisms/switch/RessortButtonTime.h"
#include "game/mechanisms/switch/RessortController.h"
#include "game/mechanisms/switch/SwitchController.h"
#include "game/mechanisms/switch/SwitchObjectControllMoveTime.h"
#include "game/mechanisms/switch/SwitchsCombined.h"

namespace game {

namespace {

// Nothing is chained onto these calls, so no data field is described for a provider here. The
// strings are lookup keys spelled just like the class names, odd spellings included; changing one
// would break a map or template that uses it.
void RegisterProviders(engine::ComponentRegistry& registry) {
    registry.Register<SwitchObjectControllMoveTime>("SwitchObjectControllMoveTime");
    registry.Register<SwitchBarSawVerticalTime>("SwitchBarSawVerticalTime");
    registry.Register<SwitchElevatorMoveTime>("SwitchElevatorMoveTime");
    registry.Register<SwitchGunOnOffTime>("SwitchGunOnOffTime");
    registry.Register<SwitchHorizontalMoveTime>("SwitchHorizontalMoveTime");
    registry.Register<SwitchsCombinedTwoVerticalTime>("SwitchsCombinedTwoVerticalTime");
    registry.Register<SwitchTowBarRotateMoveTime>("SwitchTowBarRotateMoveTime");
    registry.Register<SwitchVerticalMoveTime>("SwitchVerticalMoveTime");
    registry.Register<SwitchVerticalVinesTime>("SwitchVerticalVinesTime");
    registry.Register<SwitchWoodenSpearsHorizontalTime>("SwitchWoodenSpearsHorizontalTime");
    registry.Register<RessortButtonTime>("RessortButtonTime");
    registry.Register<ColumnVerticalTime>("ColumnVerticalTime");
    registry.Register<PressHorizontalTime>("PressHorizontalTime");
    registry.Register<TowBarRotateButtonTime>("TowBarRotateButtonTime");
    registry.Register<WoodBarHorizontalButtonTime>("WoodBarHorizontalButtonTime");
    registry.Register<WoodBarVeticalButtonTime>("WoodBarVeticalButtonTime");
    registry.Register<WoodIronChainRotateButtonTime>("WoodIronChainRotateButtonTime");
}

}  // namespace

// May be repeated on one registry. The guard below tests a single name, so SwitchController must
// not be registered separately beforehand, or the rest of the set would be skipped.
void RegisterMechanismComponents(engine::ComponentRegistry& registry) {
    // Guns and lasers keep a set of their own.
    RegisterGunComponents(registry);
    // So do the self-moving elements, chains, switch-driven platforms and water.
    RegisterMoverComponents(registry);
    // Registered as a set: a registry that knows the first knows them all.
    if (registry.IsRegistered("SwitchController")) return;
    // From here on a line runs once per registry, because SwitchController is registered just
    // below and closes the guard for later calls.
    RegisterProviders(registry);
    SwitchController::Register(registry);
    SwitchsCombined::Register(registry);
    RessortButtonController::Register(registry);
    RessortButtonCheckHaveAbove::Register(registry);
    RessortController::Register(registry);
    GunOnOff::Register(registry);
    RegisterSawParts(registry);
    BarSawVertical::Register(registry);
    BarSawVerticalAuto::Register(registry);
    SawMoveController::Register(registry);
    SawRotate::Register(registry);
    RegisterSpinningSaws(registry);
    SpearsDown::Register(registry);
    RegisterMovingSpears(registry);
    WoodenSpearsHorizontal::Register(registry);
    PressMachine::Register(registry);
    PressHorizontal::Register(registry);
    ColumnVertical::Register(registry);
    MechanismArt::Register(registry);
    // The cut scene has a check of its own because the guard says nothing about it: a registry can
    // already hold CutSceneController while SwitchController is still unknown, and that earlier
    // entry is then kept.
    if (!registry.IsRegistered("CutSceneController")) CutSceneController::Register(registry);
}

}  // namespace game
