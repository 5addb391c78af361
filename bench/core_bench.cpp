/*
 * Measures two core engine paths: a runtime frame that updates many small components, and a signal
 * fired to many subscribers. The work done per component or listener is a single addition, so the
 * figures reflect the engine's overhead rather than game logic. Setup is done before the timed
 * loops.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/di/SignalBus.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

// One whole frame of the loop with 10,000 live components spread over 1,000 objects.
void BM_FrameWith10kComponents(benchmark::State& state) {
    Runtime runtime;
    for (int o = 0; o < 1000; ++o) {
        GameObject& object = runtime.CreateObject(std::to_string(o).insert(0, 1, 'o'));
        for (int c = 0; c < 10; ++c) object.AddComponent<Spinner>();
    }
    runtime.Frame(1.0f / 60.0f);
    for (auto _ : state) runtime.Frame(1.0f / 60.0f);
    state.counters["components"] = static_cast<double>(runtime.LiveComponentCount());
}
BENCHMARK(BM_FrameWith10kComponents)->Unit(benchmark::kMicrosecond);

struct Ping {
    int value;
};

class Listener {
public:
    void OnPing(const Ping& p) { sum += p.value; }
    long long sum = 0;
};

void BM_FireTo100Subscribers(benchmark::State& state) {
    SignalBus bus;
    bus.DeclareSignal<Ping>();
    // Sized once before subscribing: the bus is given pointers to the elements, and growing the
    // vector would move them.
    std::vector<Listener> listeners(100);
    for (auto& l : listeners) bus.Subscribe<Ping>(&l, &Listener::OnPing);
    for (auto _ : state) bus.Fire(Ping{1});
    benchmark::DoNotOptimize(listeners[99].sum);
}
BENCHMARK(BM_FireTo100Subscribers);

}  // namespace
