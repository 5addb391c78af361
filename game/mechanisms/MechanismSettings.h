#pragma once

#include "game/camera/CutSceneController.h"
#include "game/mechanisms/gun/GunSettings.h"
#include "game/mechanisms/press/PressMachine.h"
#include "game/mechanisms/saw/BarSawVerticalAuto.h"
#include "game/mechanisms/saw/SawIronRotateVertical.h"
#include "game/mechanisms/saw/SawRotateSetting.h"
#include "game/mechanisms/saw/SpinningSaws.h"
#include "game/mechanisms/spear/MovingSpears.h"
#include "game/mechanisms/spear/SpearsDown.h"
#include "game/mechanisms/MoverSettings.h"
#include "game/mechanisms/switch/RessortSetting.h"
#include "game/mechanisms/switch/SwitchSetting.h"

namespace engine {
class DiContainer;
}

namespace game {

class SettingsFile;

// The element records of the game settings (elementSetting) that switches, buttons, saws, spears,
// presses and cut scenes read. Speeds must be above 0; a record with a bad field keeps its defaults
// and the file reports the field.
struct MechanismSettings {
    RessortSetting ressort;
    SwitchSetting switchSetting;
    SawRotateSetting sawRotate;
    BigWheels::Settings bigWheels;
    SpearsDown::Settings spearsDown;
    CutSceneController::Setting cutScene;
    SawIronRotateVertical::Setting sawIronRotateVerticalSetting;
    PlatformSpears::Setting platformSpears;
    BarSawVerticalAuto::Setting barSawVerticalAuto;
    SquareSpears::Setting squareSpears;
    SpikesController::Setting spikes;
    PressMachine::Setting pressMachine;
    PressSpearMachine::Setting pressSpearMachine;
    // Guns and lasers, with the bullet pool's template.
    GunSettings guns;
    // The self-moving elements, chains and the rope cart.
    MoverSettings movers;

    static void Read(SettingsFile& file, MechanismSettings& out);
    void Bind(engine::DiContainer& container) const;
};

}  // namespace game
