/*
 * Times whole runtime frames of one crowded scene, once drawn in software to an offscreen target
 * and once sent to a backend that only records. The scene is built from a fixed seed and run for
 * 90 frames before timing starts, so each benchmark begins with the same layout, particles already
 * flowing and label text made. Comparing the recording run with the software run at argument 1,
 * which also turns its sprites, shows how much of a frame goes into pixels.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TweenRandom.h"

using namespace engine;

namespace {

// The scene: 2,000 sprites, 200 live particles and 20 text labels in one 1280×720 view.
struct BenchScene {
    // The runtime comes first because the camera and render systems are constructed from it and
    // have to be destroyed before it.
    Runtime runtime;
    CameraSystem cameras{runtime};
    RenderSystem render;
    ParticleSystem* particles = nullptr;

    // The backend is passed as a plain pointer and not owned; both callers declare it before the
    // scene, so it outlives the scene.
    BenchScene(RenderBackend* backend, bool rotated) : render(runtime, backend) {
        render.sortingLayers().Configure({"Back", "Default", "Front", "UI"});
        GameObject& cam = runtime.CreateObject("Main");
        cam.SetTag(Camera::MAIN_CAMERA_TAG);
        // Half the view's height, so at 1280x720 the view reaches 9.6 to each side and 5.4 up and
        // down. The sprite centres below stay within 9.4 and 5.2, which keeps every sprite at
        // least partly in view.
        cam.AddComponent<Camera>().orthographicSize = 5.4f;
        TweenRandom random(7);
        std::shared_ptr<Sprite> sprites[3];
        for (int k = 0; k < 3; ++k) {
            ArtCanvas c(48, 48);
            c.Circle({24, 24}, 22,
                     ShapeStyle::Outlined({1, 0.8f - k * 0.2f, 0.2f, 1}, {0.5f, 0.3f, 0, 1}, 3));
            sprites[k] = Sprite::Create(c.TakeImage(), "s" + std::to_string(k));
        }
        const char* layers[] = {"Back", "Default", "Front"};
        for (int i = 0; i < 2000; ++i) {
            GameObject& o = runtime.CreateObject("sprite");
            o.transform().SetPosition({random.Range(-9.4f, 9.4f), random.Range(-5.2f, 5.2f)});
            // The angle is drawn even when it is not used. Skipping the draw would shift the
            // random sequence and give upright sprites other positions than turned ones.
            float angle = random.Range(0, 360);
            if (rotated) o.transform().SetRotation(angle);
            auto& r = o.AddComponent<SpriteRenderer>(sprites[i % 3]);
            r.SetSortingLayerName(layers[i % 3]);
            // Image and layer both follow i % 3, so each layer holds a single image. With seven
            // orders this makes 21 layer and order pairs, which neighbouring sprites in creation
            // order never share.
            r.SetSortingOrder(i % 7);
        }
        GameObject& p = runtime.CreateObject("particles");
        particles = &p.AddComponent<ParticleSystem>();
        particles->maxParticles = 200;
        // 400 a second with a life of 2 s would give 800 particles, so the cap of 200 is what
        // limits them. It is reached after about half a second, well inside the 90 warm-up frames,
        // which last 1.5 s.
        particles->rateOverTime = 400;
        particles->startLifetime = 2.0f;
        particles->startSpeed = {0.5f, 3};
        particles->spread = 360;
        particles->startSize = 0.2f;
        for (int i = 0; i < 20; ++i) {
            GameObject& t = runtime.CreateObject("label");
            // Five columns and four rows; i / 5 is meant as whole-number division. Label 19 lands
            // at (8, 3.5).
            t.transform().SetPosition({-8.0f + (i % 5) * 4, -4.0f + (i / 5) * 2.5f});
            auto& text = t.AddComponent<TextRenderer>("Label " + std::to_string(i), 0.45f);
            text.SetOutline(0.08f, {0, 0, 0, 1});
            text.SetSortingLayerName("UI");
        }
        for (int i = 0; i < 90; ++i) runtime.Frame(1.0f / 60.0f);  // particles up to 200, text made
    }
};

// The counts describe the last frame drawn, not an average over the run.
void Report(benchmark::State& state, BenchScene& scene) {
    state.counters["quads"] = static_cast<double>(scene.render.lastQuadCount());
    state.counters["particles"] = scene.particles->particleCount();
}

// Argument 1: every sprite turned at a random angle (the worst case); 0: upright sprites.
void BM_Frame_SoftwareRenderer_1280x720(benchmark::State& state) {
    std::string error;
    auto backend = SdlRenderBackend::Offscreen(1280, 720, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    BenchScene scene(backend.get(), state.range(0) != 0);
    for (auto _ : state) scene.runtime.Frame(1.0f / 60.0f);
    Report(state, scene);
}
BENCHMARK(BM_Frame_SoftwareRenderer_1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same scene without pixels: sorting, culling, visibility and quad building alone.
void BM_Frame_RecordingBackend(benchmark::State& state) {
    // The same size as the offscreen target, so the camera sees the same area and the two
    // benchmarks cull alike.
    RecordingBackend backend(1280, 720);
    BenchScene scene(&backend, true);
    for (auto _ : state) scene.runtime.Frame(1.0f / 60.0f);
    Report(state, scene);
}
BENCHMARK(BM_Frame_RecordingBackend)->Unit(benchmark::kMillisecond);

}  // namespace
