#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Window.h"

namespace engine {
class RenderSystem;
class Runtime;
}  // namespace engine

namespace rollick {

// How one run steps its frames, what pictures it keeps and when it stops.
struct RunPlan {
    long frames = -1;  // at most this many frames; -1 until something stops the run
    // The game time each frame steps; 0 in a window follows the real clock.
    float delta = 0;
    bool pace = false;  // in a window: fixed frames held to the real clock
    engine::RendererChoice renderer = engine::RendererChoice::Automatic;
    // Frames whose pictures are written, ascending; with `lastShot` the picture after the last frame.
    std::vector<long> shots;
    std::string lastShot;
    std::function<std::string(long frame)> shotPath;
    std::function<bool()> stopBefore;  // asked before each frame: true ends the run
    std::function<bool()> afterFrame;  // told after each frame: false ends the run
    // In a window: a standing notice for the player (empty for none), shown in the title bar.
    std::function<std::string()> notice;
    // In a window: told once it is open (the window mode is put in force then). The window goes when
    // the run returns.
    std::function<void(engine::Window&)> windowOpened;
};

struct RunResult {
    int code = 0;        // 0, or the exit code of a failure already reported
    long frames = 0;     // frames run
    bool quit = false;   // the window was closed or Escape pressed
    bool limit = false;  // the run stopped at its frame limit
};

RunResult RunHeadless(engine::Runtime& runtime, engine::RenderSystem& render, const RunPlan& plan);
RunResult RunWindowed(engine::Runtime& runtime, engine::RenderSystem& render, const RunPlan& plan);

}  // namespace rollick
