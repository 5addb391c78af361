/*
 * Fills the component registry with the names and fields that boss templates can use. One entry
 * function runs the groups in turn: movements, attacks, weapons, then the bosses and their looks.
 * Simple classes are described here in full, while the larger ones supply their own Register
 * function.
 */
#include "game/boss/BossComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/boss/ArenaBoss.h"
#include "game/boss/Attack5Spears.h"
#include "game/boss/Attack5Spears2Turn.h"
#include "game/boss/Attack8FallSpear.h"
#include "game/boss/AttackDropDownLazers.h"
#include "game/boss/AttackDropEnemy.h"
#include "game/boss/AttackFollowBall.h"
#include "game/boss/AttackMix.h"
#include "game/boss/AttackRaiseSpikes.h"
#include "game/boss/Boss1.h"
#include "game/boss/Boss2.h"
#include "game/boss/Boss3.h"
#include "game/boss/BossAttackControllerFields.h"
#include "game/boss/MoveAddForceController.h"
#include "game/boss/MoveAngleController.h"
#include "game/boss/MoveFly.h"
#include "game/boss/MoveJump.h"
#include "game/boss/MoveRotateSquareController.h"
#include "game/boss/MoveWithRotationAnimation.h"
#include "game/boss/look/BossLookRenderer.h"
#include "game/boss/look/BossWeaponArt.h"
#include "game/boss/weapons/DisableColliderAfterDame.h"
#include "game/boss/weapons/FallingLazer.h"
#include "game/boss/weapons/FallingSpearController.h"
#include "game/boss/weapons/RaiseSpikeController.h"
#include "game/boss/weapons/SpearController.h"
#include "game/boss/weapons/WarningPulse.h"

namespace game {

namespace {

struct Registrations {
    // The strings are the names templates refer to, so changing one breaks the templates that use
    // it. A Field call chained to Register belongs to the class just registered.
    // BossController::SetUp takes the first component that casts to IMove, so on an object with
    // several movements the later ones are ignored.
    static void Moves(engine::ComponentRegistry& registry) {
        registry.Register<MoveController>("MoveController");
        registry.Register<MoveAddForceController>("MoveAddForceController");
        registry.Register<MoveAngleController>("MoveAngleController")
            .Field("offsetAngle", &MoveAngleController::offsetAngle);
        registry.Register<MoveFly>("MoveFly");
        registry.Register<MoveJump>("MoveJump");
        registry.Register<MoveRotateSquareController>("MoveRotateSquareController");
        registry.Register<MoveWithRotation>("MoveWithRotation");
        registry.Register<MoveWithRotationAnimation>("MoveWithRotationAnimation")
            .Field("isContinueAnimIdle", &MoveWithRotationAnimation::isContinueAnimIdle);
    }
    // Register returns the field list that RegisterTimeline fills. The plain timeline passes false
    // for endsItself, so its attackTime has to be above 0.
    static void Attacks(engine::ComponentRegistry& registry) {
        // The plain timeline, for an attack that only jumps, winds up and poses.
        BossAttackController::RegisterTimeline(
            registry.Register<BossAttackController>("BossAttackController"), false);
        AttackMix::Register(registry);
        AttackFollowBall::Register(registry);
        AttackDropEnemy::Register(registry);
        Attack5Spears::Register(registry);
        Attack5Spears2Turn::Register(registry);
        Attack8FallSpear::Register(registry);
        AttackRaiseSpikes::Register(registry);
        AttackDropDownLazers::Register(registry);
    }
    // The keys follow the members' spelling, capitals included: "Spikes" and "lazer" must appear
    // in a template exactly so. Classes registered without fields take no values from a template
    // through this list.
    static void Weapons(engine::ComponentRegistry& registry) {
        registry.Register<SpearController>("SpearController");
        registry.Register<FallingSpearController>("FallingSpearController")
            .Field("spearSpeed", &FallingSpearController::spearSpeed)
            .Ref("warning", &FallingSpearController::warning)
            .Ref("spear", &FallingSpearController::spear)
            .Field("seed", &FallingSpearController::seed);
        registry.Register<RaiseSpikeController>("RaiseSpikeController")
            .Ref("warning", &RaiseSpikeController::warning)
            .Ref("Spikes", &RaiseSpikeController::Spikes);
        registry.Register<FallingLazer>("FallingLazer")
            .Ref("warning", &FallingLazer::warning)
            .Ref("lazer", &FallingLazer::lazer);
        registry.Register<DisableColliderAfterDame>("DisableColliderAfterDame");
        registry.Register<WarningPulse>("WarningPulse");
    }
    static void Bosses(engine::ComponentRegistry& registry) {
        Boss1::Register(registry);
        Boss2::Register(registry);
        Boss3::Register(registry);
    }
};

}  // namespace

void RegisterBossComponents(engine::ComponentRegistry& registry) {
    // ArenaBoss stands for the whole set, so a second call returns before a name is registered
    // twice. If ArenaBoss were registered on its own beforehand, none of the other boss components
    // would be added.
    if (registry.IsRegistered("ArenaBoss")) return;
    Registrations::Moves(registry);
    Registrations::Attacks(registry);
    Registrations::Weapons(registry);
    Registrations::Bosses(registry);
    ArenaBoss::Register(registry);
    BossLookRenderer::Register(registry);
    BossWeaponArt::Register(registry);
}

}  // namespace game
