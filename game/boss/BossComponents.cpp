#include "game/boss/BossComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/boss/ArenaBoss.h"
#include "game/boss/AttackDropEnemy.h"
#include "game/boss/AttackFollowBall.h"
#include "game/boss/AttackMix.h"
#include "game/boss/BossAttackControllerFields.h"
#include "game/boss/MoveAddForceController.h"
#include "game/boss/MoveAngleController.h"
#include "game/boss/MoveFly.h"
#include "game/boss/MoveJump.h"
#include "game/boss/MoveRotateSquareController.h"
#include "game/boss/MoveWithRotationAnimation.h"
#include "game/boss/look/BossLookRenderer.h"

namespace game {

namespace {

struct Registrations {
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
    static void Attacks(engine::ComponentRegistry& registry) {
        // The plain timeline, for an attack that only jumps, winds up and poses.
        BossAttackController::RegisterTimeline(
            registry.Register<BossAttackController>("BossAttackController"), false);
        AttackMix::Register(registry);
        AttackFollowBall::Register(registry);
        AttackDropEnemy::Register(registry);
    }
};

}  // namespace

void RegisterBossComponents(engine::ComponentRegistry& registry) {
    if (registry.IsRegistered("ArenaBoss")) return;
    Registrations::Moves(registry);
    Registrations::Attacks(registry);
    ArenaBoss::Register(registry);
    BossLookRenderer::Register(registry);
}

}  // namespace game
