/*
 * Measures the cost of a runtime frame full of animated objects and of one audio mixing call. Both
 * benchmarks parse their assets from JSON written in the code and create their objects or voices
 * before the timed loop, so parsing and creation stay out of the results. The animation benchmark
 * goes through Runtime::Frame with the animation system added to it, while the audio one calls the
 * mixer directly and reuses one output buffer.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// One frame with 500 animators (each driving a child's position, scale and rotation) and 500 figures.
void BM_AnimationStep1000(benchmark::State& state) {
    std::string error;
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({"states": [{"name": "Idle",
        "clip": {"length": 1, "loop": true, "curves": [
          {"path": "Face", "property": "y", "keys": [[0, 0], [0.5, 1], [1, 0]]},
          {"path": "Face", "property": "scale", "keys": [[0, 1], [0.5, 1.2], [1, 1]]},
          {"path": "Face", "property": "rotation", "keys": [[0, 0], [1, 360]]}]}}]})"),
                                                   error);
    auto data = SkeletonData::FromJson(nlohmann::json::parse(R"({"name": "ball", "skins": ["a_1"],
        "animations": {"Stand_still": 2, "Laugh": 1}})"),
                                       error);
    // Declared before the runtime, so it is destroyed after the runtime it was added to.
    AnimationSystem animation;
    Runtime runtime;
    runtime.AddSystem(animation);
    for (int i = 0; i < 500; ++i) {
        auto& o = runtime.CreateObject("A");
        runtime.CreateObject("Face", &o.transform());
        o.AddComponent<Animator>().SetController(controller);
        auto& f = runtime.CreateObject("F").AddComponent<SkeletonAnimation>();
        f.startingAnimation = "Stand_still";
        f.SetSkeletonData(data);
    }
    // Runs one untimed frame, so first-frame work on the new objects is not measured.
    runtime.Frame(1.0f / 60.0f);
    for (auto _ : state) runtime.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_AnimationStep1000)->Unit(benchmark::kMicrosecond);

// Mixing one device buffer (1024 stereo frames) with 16 voices.
void BM_Mix16Voices(benchmark::State& state) {
    std::string error;
    auto clip =
        AudioClip::FromJson("tone", nlohmann::json::parse(R"({"type": "tone", "duration": 2})"), error);
    AudioMixer mixer;
    for (int i = 0; i < 16; ++i) mixer.Play(clip->Samples(), 0.1f, true);
    // 1024 frames times 2 channels is 2048 floats; change this size together with the Mix
    // arguments.
    std::vector<float> out(2048);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024, 2);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Mix16Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
