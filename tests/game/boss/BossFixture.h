#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../enemy/EnemyFixture.h"
#include "engine/render/Renderer.h"
#include "game/boss/ArenaBoss.h"
#include "game/boss/BossAppearState.h"
#include "game/boss/BossAttackState.h"
#include "game/boss/BossController.h"
#include "game/boss/BossDieState.h"
#include "game/boss/BossFixRotateState.h"
#include "game/boss/BossHurtState.h"
#include "game/boss/BossIdleState.h"
#include "game/boss/BossMoveState.h"
#include "game/boss/BossStunState.h"
#include "game/core/ProjectSignals.h"

namespace game::testing {

// A boss arena as a small map: a flat floor at FLOOR from x 0 to WIDTH between two tall walls, the
// boss standing on the floor, and the ball placed where the test says. Nothing opens the level by
// itself: the test fires the zoom-out's signals.
class BossTest : public EnemyTest {
  protected:
    static constexpr float FLOOR = 4;
    static constexpr float WIDTH = 24;
    static constexpr float WALL_TOP = 15;

    // Builds the arena with a boss of template `kind` at x `bossX`, `coins` coins along the floor, and
    // the ball at x `ballX`; `level` picks the level's rules (20 is the first boss level).
    void LoadArena(float ballX, float bossX = 12, const std::string& kind = "ArenaBoss", int coins = 0,
                   int level = 20) {
        TestMap map;
        map.Ground(-2, 0, WALL_TOP);
        map.Ground(0, WIDTH, FLOOR);
        map.Ground(WIDTH, WIDTH + 2, WALL_TOP);
        map.Add(kind, bossX, FLOOR + 0.8f, nlohmann::json::array(), "Boss");
        for (int i = 0; i < coins; ++i)
            map.Add("Coin", 3 + 2.0f * static_cast<float>(i), FLOOR + 0.55f, nlohmann::json::array(),
                    "Coin" + std::to_string(i + 1));
        signals = {};
        Load(map, {ballX, FLOOR + 0.5f}, {WIDTH / 2, 9}, level);
        Subscribe();
        Step(2);
    }

    void Subscribe() {
        engine::SignalBus& bus = stage->bus();
        bus.Subscribe<SignalBossHurt>(this, std::function<void(const SignalBossHurt&)>(
                                                [this](const SignalBossHurt&) { ++signals.hurt; }));
        bus.Subscribe<SignalBossHPChange>(
            this, std::function<void(const SignalBossHPChange&)>(
                      [this](const SignalBossHPChange& s) { signals.hp.push_back(s); }));
        bus.Subscribe<SignalBossDropCoin>(
            this, std::function<void(const SignalBossDropCoin&)>(
                      [this](const SignalBossDropCoin& s) { signals.drops.push_back(s); }));
        bus.Subscribe<SignalShakeCamera>(this, std::function<void(const SignalShakeCamera&)>(
                                                   [this](const SignalShakeCamera&) { ++signals.shakes; }));
        bus.Subscribe<SignalControlFinishGate>(
            this, std::function<void(const SignalControlFinishGate&)>(
                      [this](const SignalControlFinishGate& s) { signals.gates.push_back(s); }));
        bus.Subscribe<SignalProgressAchievement>(this, std::function<void(const SignalProgressAchievement&)>(
                                                           [this](const SignalProgressAchievement& s) {
                                                               if (s.type == AchievementType::DefeatBoss)
                                                                   ++signals.defeats;
                                                           }));
    }

    void ZoomOut() {
        stage->bus().Fire(SignalStartGame(SignalStartGame::STATE::StartZoomOut, 0));
        stage->bus().Fire(SignalStartGame(SignalStartGame::STATE::CompleteZoomOut, 0));
    }

    BossController* Boss() { return Enemy<BossController>("Boss"); }
    template <class S>
    static bool In(BossController* b, const std::unique_ptr<S>& state) {
        return b && state && b->currentState == state.get();
    }
    static std::string StateName(BossController* b) {
        if (!b || !b->currentState) return "none";
        if (In(b, b->appearState)) return "appear";
        if (In(b, b->idleState)) return "idle";
        if (In(b, b->moveState)) return "move";
        if (In(b, b->fixRotateState)) return "fixRotate";
        if (In(b, b->attackState)) return "attack";
        if (In(b, b->stunState)) return "stun";
        if (In(b, b->hurtState)) return "hurt";
        if (In(b, b->dieState)) return "die";
        return "?";
    }
    // Steps until the boss is in `state`; the frames it took (maxFrames when it never got there).
    int StepUntilState(const std::string& state, int maxFrames) {
        return StepUntil([&] { return StateName(Boss()) == state; }, maxFrames);
    }
    // Drops the ball onto the top of the boss from a little above it.
    void DropBallOnBoss() {
        BossController* b = Boss();
        const engine::Vector3 at = b->transform().position();
        PutBall({at.x, at.y + b->radius + 1.2f});
    }

    struct Signals {
        int hurt = 0;
        std::vector<SignalBossHPChange> hp;
        std::vector<SignalBossDropCoin> drops;
        int shakes = 0;
        std::vector<SignalControlFinishGate> gates;
        int defeats = 0;
    } signals;
};

}  // namespace game::testing
