#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "game/ball/BallPrefab.h"
#include "game/level/MapFactory.h"

namespace engine {
class AnimationSystem;
class Collider2D;
class DiContainer;
class GameObject;
class PhysicsWorld;
class Runtime;
class Scene;
class SignalBus;
}  // namespace engine

namespace game {

class Ball;
class BallMovement;
class BallRelativePosition;
class InputController;

// A small purpose-built gameplay scene without a window: the whole game wiring (project container,
// GameInstaller), a physics world with the game's layers, the ball and whatever the caller builds
// around it. Frames step exactly one physics step each, so runs repeat. Used by the ball's fixture
// tests and by the feel measurement.
class BallStage {
  public:
    static constexpr const char* SCENE = "BallStage";
    static constexpr int LAYER_TERRAIN = 10;
    static constexpr int LAYER_ELEMENT = 11;
    static constexpr int LAYER_ENEMY = 12;

    // `build` adds the level's objects under construction in the scene; they are injected with the ball.
    using Builder = std::function<void(BallStage& stage, engine::Scene& scene)>;

    // The caller must have set the profile store (PlayerPrefsHelper) before.
    explicit BallStage(BallPrefab prefab = {});
    ~BallStage();

    // Loads the scene: the builder's objects and the ball at `ballAt`, placed on the point below it
    // with its gravity given back when `place` is set.
    void Load(engine::Vector2 ballAt, const Builder& build, bool place = true);

    // What the level controller builds as the level at Load; by default an empty level.
    void SetLevelBuilder(MapFactory::TemplateBuilder builder) { levelBuilder_ = std::move(builder); }

    engine::Runtime& runtime() { return *runtime_; }
    engine::PhysicsWorld& world() { return *world_; }
    engine::DiContainer& scene();
    engine::SignalBus& bus();
    Ball& ball();
    BallMovement& movement();
    BallRelativePosition& sensing();
    InputController& input();

    // One frame of exactly one physics step (0.02 s).
    void Step(int frames = 1);
    // Steps until `done` holds or `maxFrames` pass; the number of frames stepped.
    int StepUntil(const std::function<bool()>& done, int maxFrames);

    // Scene-building helpers (objects under construction in the loading scene).
    engine::GameObject& Box(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                            int layer = LAYER_TERRAIN, const std::string& tag = "Terrain",
                            bool trigger = false);
    // Flat terrain whose top is at `top`.
    engine::GameObject& Ground(float top = 0, float width = 60, float centerX = 0);
    engine::Scene& loadingScene() { return *loadingScene_; }

    BallPrefab prefab;

  private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::AnimationSystem> animation_;
    std::unique_ptr<engine::PhysicsWorld> world_;
    engine::Scene* loadingScene_ = nullptr;
    engine::GameObject* ballObject_ = nullptr;
    bool loading_ = false;
    MapFactory::TemplateBuilder levelBuilder_;
};

}  // namespace game
