#include <benchmark/benchmark.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "game/sound/SoundManager.h"
#include "game/elements/Pool.h"
#include "game/sound/SoundComponents.h"
#include "game/sound/SoundController.h"

namespace {

std::shared_ptr<const engine::Template> PlayerPrefab(engine::ComponentRegistry& registry) {
    game::RegisterSoundComponents(registry);
    engine::TemplateLoader loader(engine::Resources::Default(), registry);
    return loader
        .Parse({{"name", "SoundController"},
                {"components", {{{"type", "AudioSource"}}, {{"type", "SoundController"}}}}},
               "bench")
        .value;
}

// The first request for a pool: the holder and a whole batch of 100 players.
void BM_PoolFirstBatch(benchmark::State& state) {
    engine::ComponentRegistry registry;
    auto prefab = PlayerPrefab(registry);
    for (auto _ : state) {
        engine::Runtime runtime;
        benchmark::DoNotOptimize(game::Pool::GetPool(runtime, prefab, false));
    }
}
BENCHMARK(BM_PoolFirstBatch)->Unit(benchmark::kMicrosecond);

// A hundred borrows, activations and returns of pooled players on a warm pool, then the frame
// that moves the returned players back under the holder.
void BM_PoolBorrowAndReturn100(benchmark::State& state) {
    engine::ComponentRegistry registry;
    auto prefab = PlayerPrefab(registry);
    engine::Runtime runtime;
    game::Pool& pool = *game::Pool::GetPool(runtime, prefab, false);
    runtime.Frame(0.02f);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            auto* player = pool.Get<game::SoundController>(false);
            player->gameObject().SetActive(true);
            player->gameObject().SetActive(false);
        }
        runtime.Frame(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PoolBorrowAndReturn100)->Unit(benchmark::kMicrosecond);

}  // namespace
