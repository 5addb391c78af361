#include "game/mechanisms/gun/GunComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteLibrary.h"
#include "game/mechanisms/gun/BulletController.h"
#include "game/mechanisms/gun/BulletGreen.h"
#include "game/mechanisms/gun/GunArt.h"
#include "game/mechanisms/gun/GunController.h"
#include "game/mechanisms/gun/GunGun.h"
#include "game/mechanisms/gun/GunLazer.h"
#include "game/mechanisms/gun/GunLazerMove.h"
#include "game/mechanisms/gun/GunLazerNoContinuity.h"
#include "game/mechanisms/gun/GunLazerRotate.h"
#include "game/mechanisms/gun/GunPartArt.h"
#include "game/mechanisms/gun/Lazer.h"
#include "game/mechanisms/gun/Lazer4Tronc.h"
#include "game/mechanisms/gun/Lazer8Tronc.h"
#include "game/mechanisms/gun/LazerParticle.h"
#include "game/mechanisms/gun/LazerTronc.h"

namespace game {

void RegisterGunComponents(engine::ComponentRegistry& registry) {
    // Bullets are bodies and beams are lines with sparks: the engine's kinds must be known first,
    // also to the settings that load the bullet and its explosion.
    if (!registry.IsRegistered("Rigidbody2D")) engine::RegisterPhysicsComponents(registry);
    if (!registry.IsRegistered("LineRenderer")) {
        // Guns name no sprites of a library: their pictures are painted in code.
        static const engine::SpriteLibrary noSprites;
        engine::RegisterRenderComponents(registry, noSprites);
    }
    if (registry.IsRegistered("GunController")) return;
    BulletController::Register(registry);
    BulletGreen::Register(registry);
    GunController::Register(registry);
    GunGun::Register(registry);
    GunLazer::Register(registry);
    GunLazerNoContinuity::Register(registry);
    GunLazerRotate::Register(registry);
    GunLazerMove::Register(registry);
    LazerTronc::Register(registry);
    Lazer4Tronc::Register(registry);
    Lazer8Tronc::Register(registry);
    Lazer::Register(registry);
    LazerParticle::Register(registry);
    GunArt::Register(registry);
    GunPartArt::Register(registry);
}

}  // namespace game
