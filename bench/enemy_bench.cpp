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
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tiled/TiledMap.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/enemy/BombEnemy.h"
#include "game/enemy/FollowEnemy.h"
#include "game/enemy/SquareEnemy.h"
#include "game/level/map/TiledLevel.h"
#include "game/scenes/BallStage.h"

namespace {

constexpr float GROUND = 4;
constexpr float HEIGHT = 20;

// A long flat map with `count` enemies of the three kinds two units apart, as a Tiled map.
nlohmann::json ArenaMap(int count) {
    nlohmann::json objects = nlohmann::json::array();
    int id = 0;
    objects.push_back({{"id", ++id},
                       {"name", "Ground"},
                       {"type", ""},
                       {"x", -6000},
                       {"y", (HEIGHT - GROUND) * 100},
                       {"width", 12000},
                       {"height", GROUND * 100}});
    const char* kinds[] = {"SquareEnemy", "FollowEnemy", "BombEnemy"};
    for (int i = 0; i < count; ++i) {
        const float x = (i - count / 2) * 2.0f;
        const int enemy = ++id;
        objects.push_back({{"id", enemy},
                           {"name", "Enemy" + std::to_string(i)},
                           {"type", kinds[i % 3]},
                           {"point", true},
                           {"x", x * 100},
                           {"y", (HEIGHT - GROUND - 0.5f) * 100}});
        if (i % 3 == 0)
            objects.push_back(
                {{"id", ++id},
                 {"name", ""},
                 {"type", "TargetMove"},
                 {"point", true},
                 {"x", (x + 1.8f) * 100},
                 {"y", (HEIGHT - GROUND - 0.5f) * 100},
                 {"properties", {{{"name", "element"}, {"type", "object"}, {"value", enemy}}}}});
    }
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 100},
            {"height", 32},
            {"tilewidth", 64},
            {"tileheight", 64},
            {"layers", {{{"id", 1}, {"name", "Things"}, {"type", "objectgroup"}, {"objects", objects}}}}};
}

// The ball stage on that map, the ball on a shelf high above the enemies (out of their reach and
// their fuses'), every enemy woken whatever its distance.
struct Arena {
    engine::KeyValueStore store;
    std::unique_ptr<game::BallStage> stage;

    explicit Arena(int count) {
        game::PlayerPrefsHelper::SetStore(&store);
        game::GameStatic::ResetForNewProcess();
        game::GameStatic::CUR_LEVEL = 3;
        stage = std::make_unique<game::BallStage>();
        const nlohmann::json json = ArenaMap(count);
        stage->SetLevelBuilder([json](engine::Runtime& runtime, engine::Scene& scene, const std::string&) {
            std::vector<engine::TiledError> errors;
            std::optional<engine::TiledMap> map = engine::ParseTiledMap(json, "arena.tmj", errors);
            engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
            if (!registry.IsRegistered("TerrainArt")) game::RegisterLevelMapComponents(registry);
            engine::TemplateLoader loader(engine::Resources::Default(), registry);
            game::TiledLevel level = game::ConvertTiledMap(*map, loader);
            std::vector<engine::TemplateError> buildErrors;
            return &level.level->Build(runtime, scene, nullptr, buildErrors);
        });
        stage->Load({0, GROUND + 8.5f}, [](game::BallStage& s, engine::Scene&) {
            s.Box("Shelf", {0, GROUND + 7.5f}, {4, 1});
        });
        stage->Step();
        Wake();
        // Let them wake and get going before anything is timed.
        stage->Step(50);
    }
    ~Arena() {
        stage.reset();
        game::PlayerPrefsHelper::SetStore(nullptr);
    }
    void Wake() {
        for (const auto& root : stage->runtime().activeScene().roots()) {
            for (auto* e : root->GetComponentsInChildren<game::SquareEnemy>())
                e->setting.distanceAwake = 1000;
            for (auto* e : root->GetComponentsInChildren<game::FollowEnemy>())
                e->setting.distanceAwake = 1000;
            for (auto* e : root->GetComponentsInChildren<game::BombEnemy>()) e->setting.distanceAwake = 1000;
        }
    }
};

// One frame of one physics step on the arena: every update, the enemies' probes and forces, the
// physics step and its contacts, with `range(0)` awake enemies (0: the same map without them).
void BM_EnemyArenaFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) arena.stage->Step();
}
BENCHMARK(BM_EnemyArenaFrame)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
