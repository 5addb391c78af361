/*
 * Measures a frame in a boss arena and the building of a boss level from its map. Arena generates
 * a small Tiled map as JSON, gives the ball stage a builder that parses, converts and builds it,
 * then steps the stage before timing starts. With a boss, it also starts the game, puts the boss
 * in its stun state and triggers its enemy drop. The preference store is reached through a global
 * pointer, so Arena installs it before creating the stage and removes it after the stage is gone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/di/SignalBus.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tiled/TiledMap.h"
#include "game/boss/AttackDropEnemy.h"
#include "game/boss/BossController.h"
#include "game/boss/BossStunState.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/level/map/TiledLevel.h"
#include "game/scenes/BallStage.h"
#include "game/scenes/GameComponents.h"

namespace {

constexpr float FLOOR = 4;
constexpr float HEIGHT = 20;

// Converts world units to map pixels at 100 per unit and flips y, as the map measures y downwards.
// The box reaches from `top` down to world height 0: Box(2, 0, 24, 4) gives x 0, y 1600, width
// 2400 and height 400, ending at pixel 2000.
nlohmann::json Box(int id, float x0, float x1, float top) {
    return {{"id", id},           {"name", "Ground"},          {"type", ""},
            {"x", x0 * 100},      {"y", (HEIGHT - top) * 100}, {"width", (x1 - x0) * 100},
            {"height", top * 100}};
}

// The boss arena: a floor between two walls, with the arena boss or without it.
nlohmann::json ArenaMap(bool boss) {
    nlohmann::json objects =
        nlohmann::json::array({Box(1, -2, 0, 15), Box(2, 0, 24, FLOOR), Box(3, 24, 26, 15)});
    // The boss point is at y (20 - 4 - 0.8) * 100 = 1520, 0.8 units above the floor's top at 1600,
    // and midway along the 24-unit floor.
    if (boss)
        objects.push_back({{"id", 4},
                           {"name", "Boss"},
                           {"type", "ArenaBoss"},
                           {"point", true},
                           {"x", 1200},
                           {"y", (HEIGHT - FLOOR - 0.8f) * 100}});
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 40},
            {"height", 32},
            {"tilewidth", 64},
            {"tileheight", 64},
            {"layers", {{{"id", 1}, {"name", "Things"}, {"type", "objectgroup"}, {"objects", objects}}}}};
}

struct Arena {
    engine::KeyValueStore store;
    std::unique_ptr<game::BallStage> stage;

    explicit Arena(bool boss, int dropped) {
        game::PlayerPrefsHelper::SetStore(&store);
        game::GameStatic::ResetForNewProcess();
        game::GameStatic::CUR_LEVEL = 20;
        stage = std::make_unique<game::BallStage>();
        const nlohmann::json json = ArenaMap(boss);
        // Captures the JSON by value, so the builder does not depend on the constructor's local
        // still existing when it is called.
        stage->SetLevelBuilder([json](engine::Runtime& runtime, engine::Scene& scene, const std::string&) {
            std::vector<engine::TiledError> errors;
            std::optional<engine::TiledMap> map = engine::ParseTiledMap(json, "arena.tmj", errors);
            engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
            // The default registry outlives an arena, so a later arena finds the types registered
            // and skips this.
            if (!registry.IsRegistered("TerrainArt")) game::RegisterLevelMapComponents(registry);
            engine::TemplateLoader loader(engine::Resources::Default(), registry);
            game::TiledLevel level = game::ConvertTiledMap(*map, loader);
            std::vector<engine::TemplateError> buildErrors;
            return &level.level->Build(runtime, scene, nullptr, buildErrors);
        });
        stage->Load({3, FLOOR + 0.5f}, [](game::BallStage&, engine::Scene&) {});
        stage->Step();
        if (!boss) return;
        stage->bus().Fire(game::SignalStartGame(game::SignalStartGame::STATE::CompleteZoomOut, 0));
        stage->Step(120);
        game::BossController* b = Boss();
        if (!b) return;
        // Stunned for the whole run, its dropped enemies chasing the ball.
        b->stunTime = 1e6f;
        b->GotoState(b->stunState.get());
        if (auto* drop = b->gameObject().GetComponent<game::AttackDropEnemy>()) {
            // These fields are set before StartAttack, so the attack begins with a zero delay and
            // the requested enemy count.
            drop->isJumping = false;
            drop->attackDelayTime = 0;
            drop->numberEnemy = dropped;
            drop->StartAttack();
        }
        stage->Step(100);
    }
    // The stage goes first, while the store is still installed; the global pointer is then cleared
    // before the store member is destroyed.
    ~Arena() {
        stage.reset();
        game::PlayerPrefsHelper::SetStore(nullptr);
    }
    game::BossController* Boss() {
        for (const auto& root : stage->runtime().activeScene().roots())
            if (auto* b = root->GetComponentInChildren<game::BossController>()) return b;
        return nullptr;
    }
};

// One frame of one physics step in the arena: every update, the physics step and its contacts; with
// range(0) 1 the boss and ten enemies it dropped, with 0 the same arena without a boss.
void BM_BossArenaFrame(benchmark::State& state) {
    // With 0 the count of 10 is unused, since the constructor returns before the boss steps.
    Arena arena(state.range(0) != 0, 10);
    for (auto _ : state) arena.stage->Step();
}
BENCHMARK(BM_BossArenaFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reading and building the shipped boss arena, as the level controller does when the level opens.
void BM_BossArenaBuild(benchmark::State& state) {
    Arena arena(false, 0);
    engine::Runtime& runtime = arena.stage->runtime();
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
    game::RegisterGameComponents(registry, engine::Resources::Default());
    for (auto _ : state) {
        game::TiledLevel level =
            game::LoadTiledLevel("Map/test_boss", engine::Resources::Default(), registry);
        std::vector<engine::TemplateError> errors;
        engine::GameObject& root = level.level->Build(runtime, runtime.activeScene(), nullptr, errors);
        runtime.FinishConstruction(root, &arena.stage->scene());
        runtime.Destroy(root);
        // This step is timed as well, so an iteration covers loading, building, destruction and
        // one stage step.
        arena.stage->Step();
    }
}
BENCHMARK(BM_BossArenaBuild)->Unit(benchmark::kMillisecond);

}  // namespace
