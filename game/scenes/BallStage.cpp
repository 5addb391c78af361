/*
 * Runs the game's own wiring without a window, so that the ball can be stepped and inspected frame
 * by frame. The constructor starts the project, Load builds and injects the scene, and the
 * accessors then look things up in the active scene's container, so they need a loaded scene. A
 * loading flag shared by Load and Box decides whether new objects wait for injection or go live at
 * once.
 */
#include "game/scenes/BallStage.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ball/Ball.h"
#include "game/ball/BallRelativePosition.h"
#include "game/core/InputController.h"
#include "game/ball/BallMovement.h"
#include "game/scenes/Installers.h"
#include "game/level/MapFactory.h"

namespace game {

namespace {

// A figure data set with every animation the ball's reactions and looks name, so the reactions' choices show.
std::shared_ptr<const engine::SkeletonData> StageFigure() {
    // Built on the first call and shared by all later stages in the process.
    static std::shared_ptr<const engine::SkeletonData> data = [] {
        nlohmann::json json = {{"name", "ball_stage"},
                               {"kind", "ball"},
                               {"skins", {"a_1"}},
                               {"animations",
                                {{"Stand_still", 1.0},
                                 {"Hurt", 0.5},
                                 {"Die_In_Water", 1.0},
                                 {"Laugh", 0.8},
                                 {"Laugh_2", 0.8},
                                 {"Laugh_3", 0.8},
                                 {"Love", 0.8},
                                 {"Like", 0.8},
                                 {"Cool", 0.8},
                                 {"Wow", 0.8},
                                 {"Glanced", 0.8}}}};
        std::string error;
        return engine::SkeletonData::FromJson(json, error);
    }();
    return data;
}

}  // namespace

// The animation system and the physics world are owned here, not by the runtime, which is why the
// destructor has to order their release by hand.
BallStage::BallStage(BallPrefab prefab_) : prefab(prefab_) {
    runtime_ = std::make_unique<engine::Runtime>();
    animation_ = std::make_unique<engine::AnimationSystem>();
    runtime_->AddSystem(*animation_);
    world_ = std::make_unique<engine::PhysicsWorld>(*runtime_, BallPrefab::PhysicsSettings());
    InstallProject(*runtime_);
    runtime_->StartProject();
}

BallStage::~BallStage() {
    // The scene goes first, while the physics world and the runtime its objects were built with
    // still exist.
    runtime_->scenes().UnloadActive();
    // The template builder is static and would otherwise outlive this stage, along with whatever a
    // caller's builder captured.
    MapFactory::SetTemplateBuilder({});
    // The world was built on the runtime, so it goes before it; the animation system was handed to
    // the runtime, so it goes after.
    world_.reset();
    runtime_.reset();
    animation_.reset();
}

void BallStage::Load(engine::Vector2 ballAt, const Builder& build, bool place) {
    engine::SceneManager& scenes = runtime_->scenes();
    scenes.Register({SCENE, SCENE, &GameInstaller::InstallBindings});
    scenes.SetTemplateBuilder(
        [this, ballAt, build](engine::Runtime& runtime, engine::Scene& scene, const std::string&) {
            // Kept after the load too, because Box puts later objects into this scene.
            loadingScene_ = &scene;
            loading_ = true;
            if (build) build(*this, scene);
            engine::GameObject& ball = prefab.Build(runtime, &scene, ballAt);
            // The figure is swapped before FinishConstruction below, so the ball's components are
            // injected with the stage's animations already in place.
            if (engine::GameObject* display = ball.FindChild(Ball::DATA_BIDING_NAME))
                if (auto* figure = display->GetComponent<engine::SkeletonAnimation>())
                    figure->SetSkeletonData(StageFigure(), false);
            ballObject_ = &ball;
            // The roots are copied first, so that an object added to the scene during
            // FinishConstruction cannot disturb the loop.
            std::vector<engine::GameObject*> roots;
            for (const auto& root : scene.roots()) roots.push_back(root.get());
            for (engine::GameObject* root : roots) runtime.FinishConstruction(*root, scene.container());
            // From here on Box creates live objects instead of ones under construction.
            loading_ = false;
            return true;
        });
    // The stage is the level: unless told otherwise, the level controller gets an empty level.
    if (levelBuilder_)
        MapFactory::SetTemplateBuilder(levelBuilder_);
    else
        MapFactory::SetTemplateBuilder([](engine::Runtime& runtime, engine::Scene& scene, const std::string& name) {
            return &runtime.CreateUnderConstruction(name, nullptr, &scene);
        });
    // Both template builders have to be set by now, since the load runs them.
    scenes.LoadSceneNow(SCENE);
    // The start point is the spot under the ball, not its centre: with a radius of 0.5, a ball at
    // y 0.5 gets a start point at y 0.
    if (place) movement().MoveToStartPoint(ballAt.x, ballAt.y - prefab.radius);
}

engine::DiContainer& BallStage::scene() {
    return *runtime_->scenes().activeContainer();
}
engine::SignalBus& BallStage::bus() {
    return scene().Resolve<engine::SignalBus>();
}
// Valid only after Load, which sets the pointer.
Ball& BallStage::ball() {
    return *ballObject_->GetComponent<Ball>();
}
BallMovement& BallStage::movement() {
    return scene().Resolve<BallMovement>();
}
BallRelativePosition& BallStage::sensing() {
    return scene().Resolve<BallRelativePosition>();
}
InputController& BallStage::input() {
    return scene().Resolve<InputController>();
}

void BallStage::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->Frame(engine::Time::FIXED_DELTA);
}

int BallStage::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before each step, so a condition that already holds returns 0 without moving the
        // stage. One that comes true on the last frame returns maxFrames, the same as running out,
        // so a caller who must tell these apart checks the condition again.
        if (done()) return i;
        Step();
    }
    return maxFrames;
}

engine::GameObject& BallStage::Box(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                                   int layer, const std::string& tag, bool trigger) {
    // While the scene loads, objects wait to be injected with it; later ones are live at once.
    engine::GameObject& o = loading_ ? runtime_->CreateUnderConstruction(name, nullptr, loadingScene_)
                                     : runtime_->CreateObject(name, nullptr, loadingScene_);
    o.transform().SetLocalPosition({center.x, center.y, 0});
    o.SetLayer(layer);
    o.SetTag(tag);
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return o;
}

engine::GameObject& BallStage::Ground(float top, float width, float centerX) {
    // The box is 1 unit thick and its centre lies half of that below the surface: a top of 0 gives
    // a centre at -0.5, filling y from -1 to 0.
    return Box("Ground", {centerX, top - 0.5f}, {width, 1});
}

}  // namespace game
