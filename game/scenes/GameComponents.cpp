/*
 * Fills a component registry with the engine's animation components and then the game's own, one
 * registration call per subsystem. Registry and resources both come from the caller, not from the
 * shared defaults the installers use, so a tool can fill a registry of its own.
 */
#include "game/scenes/GameComponents.h"

#include "engine/anim/AnimationComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "game/ball/BallComponents.h"
#include "game/ball/look/BallLookRenderer.h"
#include "game/boss/BossComponents.h"
#include "game/camera/CameraComponents.h"
#include "game/camera/FollowCameraComponents.h"
#include "game/elements/ElementBaseComponents.h"
#include "game/enemy/EnemyComponents.h"
#include "game/level/LevelComponents.h"
#include "game/level/map/TiledLevel.h"
#include "game/mechanisms/MechanismComponents.h"
#include "game/pickups/PickupComponents.h"
#include "game/sound/SoundComponents.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry, engine::Resources& resources) {
    engine::RegisterAnimationComponents(registry, resources);
    // The installers keep separate lists of such calls; a subsystem added there has to be added
    // here too, or templates using it stay unknown here.
    RegisterBallComponents(registry);
    RegisterBallLookComponents(registry);
    RegisterCameraComponents(registry, resources);
    RegisterElementBaseComponents(registry);
    RegisterLevelComponents(registry);
    RegisterFollowCameraComponents(registry);
    RegisterLevelMapComponents(registry);
    RegisterEnemyComponents(registry);
    RegisterMechanismComponents(registry);
    RegisterPickupComponents(registry);
    RegisterSoundComponents(registry);
    RegisterBossComponents(registry);
}

}  // namespace game
