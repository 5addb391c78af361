#pragma once

namespace engine {
class RenderSystem;
class Runtime;
class Scene;
}  // namespace engine

namespace game {

// The gameplay scene "SampleScene" as the game plays it. Around the level that the level controller
// builds from its map, the scene holds the ball, the camera rig (the main camera with its brain, the
// follow camera with its zoom control, confiner and left wall), the grass scenery behind the level,
// the level intro, the on-screen controls with the HUD, and the bonus display (built for a machine
// player too: it is what credits the bonuses it announces).
class GameplayScene {
  public:
    struct Options {
        bool hud = true;      // the controls and HUD (a machine player presses their keys too)
        bool scenery = true;  // the sky and hills behind the level
    };

    static constexpr const char* NAME = "SampleScene";
    // The follow camera's lens: half the view height in world units.
    static constexpr float VIEW_SIZE = 6.0f;
    // How far inside the view's left edge the camera's left wall stands, in world units.
    static constexpr float WALL_INSET = 0.3f;

    // The drawing layers, back to front.
    static void ConfigureSortingLayers(engine::RenderSystem& render);

    // Registers the scene (replacing the bare one of InstallGame) and builds its objects on load.
    static void Install(engine::Runtime& runtime, Options options);
    // Builds the scene's objects in `scene`, injected with its container.
    static void Build(engine::Runtime& runtime, engine::Scene& scene, const Options& options);
};

}  // namespace game
