#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonFigure.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/tiled/TiledMap.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMovement.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/enemy/EnemyController.h"
#include "game/enemy/EnemyDieState.h"
#include "game/enemy/EnemyFallFromSkyState.h"
#include "game/enemy/EnemyIdleState.h"
#include "game/enemy/EnemyMoveState.h"
#include "game/level/map/TiledLevel.h"
#include "game/scenes/BallStage.h"
#include "game/scenes/GameplayScene.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundManager.h"
#include "game/core/InputController.h"
#include "support/ProfileFixture.h"

namespace game::testing {

// A small level written as a Tiled map in world units (100 map pixels to the unit, y up), built by
// the game's own map loader.
class TestMap {
  public:
    static constexpr float HEIGHT = 16;

    // Solid ground: a rectangle from x0 to x1 whose top is at `top`.
    TestMap& Ground(float x0, float x1, float top, float bottom = 0) {
        objects_.push_back({{"id", NextId()},
                            {"name", "Ground"},
                            {"type", ""},
                            {"x", x0 * 100},
                            {"y", (HEIGHT - top) * 100},
                            {"width", (x1 - x0) * 100},
                            {"height", (top - bottom) * 100}});
        return *this;
    }
    // An element of kind `kind` (a template under Elements/) at (x, y), with custom properties (a vector:
    // a json parameter given `{one}` is that one element with clang, an array with gcc).
    int Add(const std::string& kind, float x, float y, std::vector<nlohmann::json> properties = {},
            const std::string& name = "") {
        const int id = NextId();
        nlohmann::json o = {{"id", id},     {"name", name.empty() ? kind + std::to_string(id) : name},
                            {"type", kind}, {"point", true},
                            {"x", x * 100}, {"y", (HEIGHT - y) * 100}};
        if (!properties.empty()) o["properties"] = properties;
        objects_.push_back(o);
        return id;
    }
    // A marker of `kind` at (x, y) tied to element `owner`.
    TestMap& Marker(const std::string& kind, float x, float y, int owner) {
        objects_.push_back({{"id", NextId()},
                            {"name", ""},
                            {"type", kind},
                            {"point", true},
                            {"x", x * 100},
                            {"y", (HEIGHT - y) * 100},
                            {"properties", {{{"name", "element"}, {"type", "object"}, {"value", owner}}}}});
        return *this;
    }
    static nlohmann::json Bool(const std::string& name, bool value) {
        return nlohmann::json::array({{{"name", name}, {"type", "bool"}, {"value", value}}});
    }

    nlohmann::json Json() const {
        return {
            {"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 100},
            {"height", 25},
            {"tilewidth", 64},
            {"tileheight", 64},
            {"layers", {{{"id", 1}, {"name", "Things"}, {"type", "objectgroup"}, {"objects", objects_}}}}};
    }

  private:
    int NextId() { return ++lastId_; }
    int lastId_ = 0;
    nlohmann::json objects_ = nlohmann::json::array();
};

// The whole game wiring on a stage whose level is a TestMap, with a camera and renderer so that what
// is on screen is known. The level controller builds the map, and builds it again at every revive.
class EnemyTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        stage = std::make_unique<BallStage>();
        cameras = std::make_unique<engine::CameraSystem>(stage->runtime());
        render = std::make_unique<engine::RenderSystem>(stage->runtime());
        GameplayScene::ConfigureSortingLayers(*render);
    }
    void TearDown() override {
        stage->runtime().scenes().UnloadActive();
        render.reset();
        cameras.reset();
        stage.reset();
        ProfileTest::TearDown();
    }

    // Loads the stage on `map` with the ball at `ballAt` (placed on the ground below it) and the
    // camera at `cameraAt`; `level` picks the world (21 and up to 40 are factory levels).
    void Load(const TestMap& map, engine::Vector2 ballAt, engine::Vector2 cameraAt = {0, 5}, int level = 3) {
        GameStatic::CUR_LEVEL = level;
        builds = 0;
        enemyDies.clear();
        hurts.clear();
        ballDies = 0;
        const nlohmann::json json = map.Json();
        stage->SetLevelBuilder(
            [this, json](engine::Runtime& runtime, engine::Scene& scene, const std::string&) {
                ++builds;
                std::vector<engine::TiledError> errors;
                std::optional<engine::TiledMap> parsed = engine::ParseTiledMap(json, "test.tmj", errors);
                EXPECT_TRUE(parsed.has_value());
                if (!parsed) return static_cast<engine::GameObject*>(nullptr);
                engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
                if (!registry.IsRegistered("TerrainArt")) RegisterLevelMapComponents(registry);
                engine::TemplateLoader loader(engine::Resources::Default(), registry);
                TiledLevel level = ConvertTiledMap(*parsed, loader);
                EXPECT_TRUE(level.ok()) << level.ErrorText();
                if (!level.ok()) return static_cast<engine::GameObject*>(nullptr);
                std::vector<engine::TemplateError> buildErrors;
                engine::GameObject& root = level.level->Build(runtime, scene, nullptr, buildErrors);
                EXPECT_TRUE(buildErrors.empty());
                mapRoot = root.Handle();
                return &root;
            });
        stage->Load(ballAt, [cameraAt](BallStage& s, engine::Scene& scene) {
            engine::GameObject& eye = s.runtime().CreateUnderConstruction("Main Camera", nullptr, &scene);
            eye.SetTag(engine::Camera::MAIN_CAMERA_TAG);
            eye.transform().SetPosition({cameraAt.x, cameraAt.y, -10});
            eye.AddComponent<engine::Camera>().orthographicSize = GameplayScene::VIEW_SIZE;
        });
        engine::SignalBus& bus = stage->bus();
        bus.Subscribe<EnemyDie>(this, std::function<void(const EnemyDie&)>(
                                          [this](const EnemyDie& s) { enemyDies.push_back(s); }));
        bus.Subscribe<BallHurt>(
            this, std::function<void(const BallHurt&)>([this](const BallHurt& s) { hurts.push_back(s); }));
        bus.Subscribe<BallDie>(this,
                               std::function<void(const BallDie&)>([this](const BallDie&) { ++ballDies; }));
    }

    // A revive point where the ball stands, then a revive: the level is built again, and from now on
    // bombs wait for the player's first move or jump input before they arm.
    void ReviveAtBall() { ReviveAt(BallAt()); }
    void ReviveAt(engine::Vector2 at) {
        stage->bus().Fire(CheckPointActive({at.x, at.y, 0}, true));
        stage->bus().Fire<BallRevived>();
        Step();
    }

    void Step(int frames = 1) { stage->Step(frames); }
    int StepUntil(const std::function<bool()>& done, int maxFrames) {
        return stage->StepUntil(done, maxFrames);
    }
    float Seconds(float s) const { return s / engine::Time::FIXED_DELTA; }

    // The enemy of the current build named `name`.
    template <class T = EnemyController>
    T* Enemy(const std::string& name) {
        engine::GameObject* root = mapRoot.Get();
        if (!root) return nullptr;
        engine::GameObject* object = root->FindChild(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static bool In(EnemyController* e, FSMState* state) { return e && e->currentState == state; }
    static bool Idle(EnemyController* e) { return e && In(e, e->idleState.get()); }
    static bool Moving(EnemyController* e) { return e && In(e, e->moveState.get()); }
    static bool Dying(EnemyController* e) { return e && In(e, e->dieState.get()); }
    static bool Static(EnemyController* e) {
        return e && e->_rigidbody2D && e->_rigidbody2D->bodyType() == engine::RigidbodyType2D::Static;
    }
    static std::string Playing(EnemyController* e) {
        if (!e || !e->skeletonAnimation) return "";
        engine::TrackEntryPtr entry = e->skeletonAnimation->state().GetCurrent(0);
        return entry ? entry->animationName() : "";
    }

    engine::Rigidbody2D& ballBody() { return *stage->ball().rigidbody(); }
    engine::Vector2 BallAt() {
        engine::Vector3 p = stage->ball().transform().position();
        return {p.x, p.y};
    }
    // Moves the ball there at rest (awake, so that it falls from there).
    void PutBall(engine::Vector2 at) {
        ballBody().SetVelocity({0, 0});
        ballBody().SetPosition(at);
        ballBody().WakeUp();
    }
    // How many players are playing the bomb's blast sound now.
    int BlastSounds() { return Playing(&SoundClip::BoombExplosion); }
    // How many players are playing a clip of the sound set now.
    int Playing(std::shared_ptr<AudioClip> SoundClip::*member) {
        SoundManager& sound = stage->runtime().projectContainer().Resolve<SoundManager>();
        const auto& clip = sound.soundClips().*member;
        int n = 0;
        engine::Scene* scenes[] = {&stage->runtime().survivors(), stage->runtime().scenes().activeScene()};
        for (engine::Scene* scene : scenes)
            if (scene)
                for (const auto& root : scene->roots())
                    for (auto* player : root->GetComponentsInChildren<SoundController>(true))
                        n += player->gameObject().activeSelf() && player->clip() == clip ? 1 : 0;
        return n;
    }

    std::unique_ptr<BallStage> stage;
    std::unique_ptr<engine::CameraSystem> cameras;
    std::unique_ptr<engine::RenderSystem> render;
    engine::ObjectHandle mapRoot;
    int builds = 0;
    std::vector<EnemyDie> enemyDies;
    std::vector<BallHurt> hurts;
    int ballDies = 0;
};

}  // namespace game::testing
