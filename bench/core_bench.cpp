#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

std::string Numbered(const char* prefix, int n) {
    std::string name = std::to_string(n);
    name.insert(0, prefix);
    return name;
}

class Spinner : public Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

// One whole frame of the loop with 10,000 live components spread over 1,000 objects.
void BM_FrameWith10kComponents(benchmark::State& state) {
    Runtime runtime;
    for (int o = 0; o < 1000; ++o) {
        GameObject& object = runtime.CreateObject(Numbered("o", o));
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
    std::vector<Listener> listeners(100);
    for (auto& l : listeners) bus.Subscribe<Ping>(&l, &Listener::OnPing);
    for (auto _ : state) bus.Fire(Ping{1});
    benchmark::DoNotOptimize(listeners[99].sum);
}
BENCHMARK(BM_FireTo100Subscribers);

// A parsed 500-object tree (50 groups of 10, two components each) built into a scene and destroyed.
void BM_Instantiate500ObjectTemplate(benchmark::State& state) {
    ComponentRegistry registry;
    registry.Register<Spinner>("Spinner").Field("angle", &Spinner::angle);
    nlohmann::json root = {{"name", "Root"}, {"children", nlohmann::json::array()}};
    for (int g = 0; g < 50; ++g) {
        nlohmann::json group = {{"name", Numbered("g", g)}, {"children", nlohmann::json::array()}};
        for (int i = 0; i < 9; ++i) {
            group["children"].push_back(
                {{"name", Numbered("o", i)},
                 {"transform", {{"position", {i, g}}}},
                 {"components", {{{"type", "Spinner"}, {"fields", {{"angle", 1.5}}}}, {{"type", "Spinner"}}}}});
        }
        root["children"].push_back(group);
    }
    Resources resources;
    TemplateLoader loader(resources, registry);
    TemplateResult parsed = loader.Parse(root, "bench");
    if (!parsed) {
        state.SkipWithError(parsed.ErrorText().c_str());
        return;
    }
    Runtime runtime;
    std::vector<TemplateError> errors;
    for (auto _ : state) {
        GameObject& made = parsed.value->Instantiate(runtime, runtime.activeScene(), nullptr, nullptr, errors);
        state.PauseTiming();
        runtime.Destroy(made);
        runtime.Frame(0.0f);
        state.ResumeTiming();
    }
    state.counters["objects"] = 1 + 50 * 10;
}
BENCHMARK(BM_Instantiate500ObjectTemplate)->Unit(benchmark::kMicrosecond);

// One update of 5,000 running float tweens (they are long, so none finishes during the run).
void BM_Update5000Tweens(benchmark::State& state) {
    TweenManager tm;
    std::vector<float> values(5000);
    for (auto& v : values) {
        float* p = &v;
        tm.To<float>([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 1e9f);
    }
    for (auto _ : state) tm.Update(1e-6f, 1e-6f);
    benchmark::DoNotOptimize(values.data());
    state.counters["tweens"] = tm.ActiveCount();
}
BENCHMARK(BM_Update5000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
