/*
 * Runs the game frame by frame as a plan asks, without a window or in one, and reports how the run
 * ended. Both loops count frames from 1 and share their main steps: check the limit, ask
 * stopBefore, step the runtime, write a listed picture, ask afterFrame. The headless loop attaches
 * a back end just for frames whose pictures are kept; the windowed one keeps its back end attached
 * and can hold frames to the real clock. After the loop comes the last picture, then the check for
 * listed pictures never reached.
 */
#include "app/RunLoop.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"

namespace rollick {

namespace {

// Reads back what the back end drew last, so it has to be called after the frame is drawn and
// before the next one. error is filled by whichever step failed.
int WriteScreenshot(engine::RenderBackend& backend, const std::string& path) {
    engine::PixelImage frame;
    std::string error;
    if (!backend.ReadPixels(frame, error) || !engine::SavePng(frame, path, error))
        return Fail("screenshot: " + error);
    engine::Log::Info("screenshot written to " + path);
    return 0;
}

bool IsShot(const RunPlan& plan, long frame) {
    // The search relies on plan.shots being in ascending order.
    return std::binary_search(plan.shots.begin(), plan.shots.end(), frame);
}

// The listed pictures a run that stopped early never reached.
int MissingShots(const RunPlan& plan, long frames) {
    for (long shot : plan.shots)
        if (shot > frames)
            return Fail("frame " + std::to_string(shot) +
                        " was never reached for its screenshot: the run ended after frame " +
                        std::to_string(frames));
    return 0;
}

}  // namespace

RunResult RunHeadless(engine::Runtime& runtime, engine::RenderSystem& render, const RunPlan& plan) {
    RunResult result;
    std::unique_ptr<engine::SdlRenderBackend> backend;
    if (!plan.shots.empty() || !plan.lastShot.empty()) {
        std::string error;
        backend = engine::SdlRenderBackend::Offscreen(engine::Window::VIRTUAL_WIDTH,
                                                      engine::Window::VIRTUAL_HEIGHT, error);
        if (!backend) {
            result.code = Fail(error);
            return result;
        }
    }
    bool lastDrawn = false;
    for (long frame = 1;; ++frame) {
        // Tested before stopBefore, so a run at its limit reports limit even if stopBefore would
        // also end it. With frames at 0 nothing is stepped; a negative value never ends the run
        // here.
        if (plan.frames >= 0 && frame > plan.frames) {
            result.limit = true;
            break;
        }
        if (plan.stopBefore && plan.stopBefore()) break;
        // Only the kept pictures are drawn.
        const bool shot = backend && IsShot(plan, frame);
        // Remembers whether the back end already holds the final frame. An open-ended run has
        // frames at -1, which never matches, so its last picture is drawn after the loop.
        lastDrawn = backend && !plan.lastShot.empty() && frame == plan.frames;
        render.SetBackend(shot || lastDrawn ? backend.get() : nullptr);
        runtime.Frame(plan.delta);
        result.frames = frame;
        if (shot && (result.code = WriteScreenshot(*backend, plan.shotPath(frame))) != 0) break;
        if (plan.afterFrame && !plan.afterFrame()) break;
    }
    if (result.code == 0 && backend && !plan.lastShot.empty()) {
        // A run that stopped before its last frame shows where it stopped.
        if (!lastDrawn) {
            render.SetBackend(backend.get());
            // Draws the state as it stands without stepping the game again.
            render.Render(runtime);
        }
        result.code = WriteScreenshot(*backend, plan.lastShot);
    }
    if (result.code == 0) result.code = MissingShots(plan, result.frames);
    // The back end dies with this function, so the renderer must let go of it first.
    render.SetBackend(nullptr);
    return result;
}

RunResult RunWindowed(engine::Runtime& runtime, engine::RenderSystem& render, const RunPlan& plan) {
    RunResult result;
    engine::Window window;
    std::string error;
    if (!window.Open("Rollick", 1280, 720, error, plan.renderer)) {
        std::fprintf(stderr, "rollick: %s; run with --headless, or under Xvfb (xvfb-run rollick)\n",
                     error.c_str());
        result.code = 2;
        return result;
    }
    if (plan.windowOpened) plan.windowOpened(window);
    // A picture of the window keeps the virtual size; otherwise frames are drawn at the window's own.
    const bool pictures = !plan.shots.empty() || !plan.lastShot.empty();
    auto backend =
        pictures ? engine::SdlRenderBackend::ForWindowAtSize(window.nativeRenderer(),
                                                             engine::Window::VIRTUAL_WIDTH,
                                                             engine::Window::VIRTUAL_HEIGHT, error)
                 : engine::SdlRenderBackend::ForWindow(window.nativeRenderer(), engine::Window::VIRTUAL_WIDTH,
                                                       engine::Window::VIRTUAL_HEIGHT, error);
    if (!backend) {
        result.code = Fail(error);
        return result;
    }
    // The window's back end draws every frame of the run: art it holds needs no second copy.
    backend->SetReleaseUploadedPixels(true);
    engine::Log::Info("rendering with SDL driver '" + backend->driverName() + "'");
    render.SetBackend(backend.get());
    engine::Clock clock;
    // The pacer needs a period above zero even when delta is 0 and frames follow the real clock.
    engine::FramePacer pacer(plan.delta > 0 ? plan.delta : 1.0 / 60);
    // Frame statistics from the first picture on, for tools/measure-run.
    std::optional<engine::Clock> sinceFirst;
    std::clock_t cpuAtFirst = 0;
    std::string shownNotice;
    for (long frame = 1;; ++frame) {
        if (plan.frames >= 0 && frame > plan.frames) {
            result.limit = true;
            break;
        }
        if (window.PollEvents().quitRequested) {
            result.quit = true;
            break;
        }
        if (plan.stopBefore && plan.stopBefore()) break;
        const float delta = static_cast<float>(clock.Lap());
        runtime.Frame(plan.delta > 0 ? plan.delta : delta);
        result.frames = frame;
        if (frame == 1) {
            engine::Log::Info("first picture shown");
            // Both clocks start after the first frame, which keeps one-time start-up work out of
            // the averages.
            sinceFirst.emplace();
            cpuAtFirst = std::clock();
        }
        if (IsShot(plan, frame) && (result.code = WriteScreenshot(*backend, plan.shotPath(frame))) != 0)
            break;
        if (plan.afterFrame && !plan.afterFrame()) break;
        if (plan.notice) {
            std::string notice = plan.notice();
            // The title is set just when the notice changes. shownNotice starts out empty,
            // matching the plain title the window opened with.
            if (notice != shownNotice) window.SetTitle(notice.empty() ? "Rollick" : "Rollick - " + notice);
            shownNotice = std::move(notice);
        }
        if (plan.pace) pacer.Wait();
    }
    // Needs a second frame, since the figures divide by frames - 1. For 301 frames over 5 s with
    // 0.9 s of CPU, that gives 300 / 5 = 60.0 fps and 900 / 300 = 3.00 ms.
    if (sinceFirst && result.frames > 1) {
        const double seconds = sinceFirst->Lap();
        const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuAtFirst) / CLOCKS_PER_SEC;
        char line[160];
        std::snprintf(line, sizeof line,
                      "frames after the first: %ld in %.3f s, %.1f fps, %.2f ms of CPU per frame",
                      result.frames - 1, seconds, static_cast<double>(result.frames - 1) / seconds,
                      cpuMs / static_cast<double>(result.frames - 1));
        engine::Log::Info(line);
    }
    if (result.code == 0 && !plan.lastShot.empty()) result.code = WriteScreenshot(*backend, plan.lastShot);
    // Closing the window is the player's choice, so pictures it cut off are not reported as a
    // failure.
    if (result.code == 0 && !result.quit) result.code = MissingShots(plan, result.frames);
    // The order matters: the renderer lets go of the back end, the back end goes while the
    // window's native renderer still exists, and the window closes last.
    render.SetBackend(nullptr);
    backend.reset();
    window.Close();
    return result;
}

}  // namespace rollick
