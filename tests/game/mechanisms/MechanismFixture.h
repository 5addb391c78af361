#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/tiled/TiledMap.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/level/GameController.h"
#include "game/level/MapFactory.h"
#include "game/level/map/TiledLevel.h"
#include "game/progression/LevelConfig.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundManager.h"
#include "game/core/InputController.h"
#include "support/ProfileFixture.h"

namespace game::testing {

// A small map written by a test, in world units: one map pixel per centimetre, y up from the
// bottom edge. Terrain is rectangles; elements are the shipped templates of assets/Elements.
class MechanismMap {
  public:
    float width = 40, height = 16;

    int Ground(float x0, float x1, float top, float bottom = 0, const std::string& kind = "") {
        const int id = next_++;
        nlohmann::json o = Base(id, "Ground", x0, top);
        o["type"] = kind;
        o["width"] = (x1 - x0) * 100;
        o["height"] = (top - bottom) * 100;
        objects_.push_back(o);
        return id;
    }
    // A vector: a json parameter given `{one}` is that one element with clang, an array with gcc.
    int Element(const std::string& kind, float x, float y, std::vector<nlohmann::json> properties = {},
                const std::string& name = "") {
        const int id = next_++;
        nlohmann::json o = Base(id, name, x, y);
        o["type"] = kind;
        o["properties"] = std::move(properties);
        objects_.push_back(o);
        return id;
    }
    int Marker(const std::string& kind, float x, float y, int element) {
        const int id = next_++;
        nlohmann::json o = Base(id, "", x, y);
        o["type"] = kind;
        o["point"] = true;
        o["properties"] = nlohmann::json::array({Ref("element", element)});
        objects_.push_back(o);
        return id;
    }
    // The object at `id`, to change after it was added.
    nlohmann::json& Object(int id) {
        for (auto& o : objects_)
            if (o["id"] == id) return o;
        throw std::runtime_error("no object " + std::to_string(id));
    }

    static nlohmann::json Prop(const std::string& name, const std::string& type, nlohmann::json value) {
        return {{"name", name}, {"type", type}, {"value", std::move(value)}};
    }
    static nlohmann::json Ref(const std::string& name, int id) { return Prop(name, "object", id); }

    nlohmann::json Json() const {
        return {{"type", "map"},
                {"version", "1.8"},
                {"orientation", "orthogonal"},
                {"infinite", false},
                {"width", static_cast<int>(width)},
                {"height", static_cast<int>(height)},
                {"tilewidth", 100},
                {"tileheight", 100},
                {"nextobjectid", next_},
                {"nextlayerid", 2},
                {"tilesets", nlohmann::json::array()},
                {"layers",
                 {{{"id", 1},
                   {"name", "Objects"},
                   {"type", "objectgroup"},
                   {"visible", true},
                   {"opacity", 1},
                   {"x", 0},
                   {"y", 0},
                   {"objects", objects_}}}}};
    }

  private:
    nlohmann::json Base(int id, const std::string& name, float x, float y) const {
        return {{"id", id},
                {"name", name},
                {"type", ""},
                {"x", x * 100},
                {"y", (height - y) * 100},
                {"width", 0},
                {"height", 0},
                {"rotation", 0},
                {"visible", true},
                {"properties", nlohmann::json::array()}};
    }

    nlohmann::json objects_ = nlohmann::json::array();
    int next_ = 1;
};

// The real gameplay scene (ball, camera rig with its main camera, level controller, sound) playing a
// map written by the test, stepped one physics step per frame. Cameras and visibility run as in the
// game; nothing is drawn.
class MechanismLevelTest : public ProfileTest {
  protected:
    void Play(const MechanismMap& map, GameStatic::TYPEMAP world = GameStatic::TYPEMAP::Grass) {
        Play(map.Json(), world);
    }
    // A map in the editor's form, as the shipped test maps are; `bot` lets the machine player play it.
    void Play(const nlohmann::json& mapJson, GameStatic::TYPEMAP world, bool bot = false) {
        mapJson_ = mapJson;
        // The world is the map's own, as a test map names it.
        nlohmann::json properties = nlohmann::json::array();
        for (const auto& p : mapJson_.value("properties", nlohmann::json::array()))
            if (p.value("name", "") != "world") properties.push_back(p);
        mapJson_["properties"] = properties;
        mapJson_["properties"].push_back(MechanismMap::Prop("world", "string", world == GameStatic::TYPEMAP::Factory ? "factory" : "grass"));
        runtime = std::make_unique<engine::Runtime>();
        // The machine player presses its keys through the input system, as a player would.
        runtime->AddSystem(inputSystem);
        runtime->AddSystem(animation);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, BallPrefab::PhysicsSettings());
        cameras = std::make_unique<engine::CameraSystem>(*runtime);
        render = std::make_unique<engine::RenderSystem>(*runtime);
        GameplayScene::ConfigureSortingLayers(*render);
        InstallGame(*runtime);
        // The machine player's keys reach the ball through the controls of the HUD; tests that steer
        // the ball themselves go without, so nothing else holds the controls.
        GameplayScene::Install(*runtime, {bot, false});
        MapFactory::SetTemplateBuilder([this](engine::Runtime& rt, engine::Scene& scene,
                                              const std::string& path) {
            ++builds;
            if (!engine::ComponentRegistry::Default().IsRegistered("TerrainArt"))
                RegisterLevelMapComponents(engine::ComponentRegistry::Default());
            std::vector<engine::TiledError> errors;
            std::optional<engine::TiledMap> parsed = engine::ParseTiledMap(mapJson_, "Map/test.tmj", errors);
            TiledLevel level;
            if (parsed) {
                engine::TemplateLoader loader(engine::Resources::Default(),
                                              engine::ComponentRegistry::Default());
                level = ConvertTiledMap(*parsed, loader);
            } else {
                level.errors = errors;
            }
            return BuildConvertedLevel(rt, scene, level, path);
        });
        runtime->StartProject();
        // Played as a test map: outside the catalogue, built by the builder above.
        session = std::make_unique<LevelSession>(*runtime, LevelSession::Options{bot, true, "test"});
        runtime->scenes().AddLoadedListener(this, [this](engine::Scene& scene) {
            if (scene.name() != GameplayScene::NAME) return;  // the level ends in the main menu
            scene.container()->Resolve<engine::SignalBus>().Subscribe<BallRevived>(
                this, std::function<void(const BallRevived&)>([this](const BallRevived&) { ++revives; }));
        });
        session->Start(1);
    }
    void TearDown() override {
        if (runtime) {
            runtime->scenes().RemoveLoadedListeners(this);
            runtime->DestroyAllObjects();
        }
        MapFactory::SetTemplateBuilder({});
        session.reset();
        render.reset();
        cameras.reset();
        physics.reset();
        runtime.reset();
        ProfileTest::TearDown();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Frame(engine::Time::FIXED_DELTA);
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds / engine::Time::FIXED_DELTA + 0.5f)); }
    int StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? maxFrames : -1;
    }

    engine::DiContainer& scene() { return *runtime->scenes().activeContainer(); }
    engine::SignalBus& bus() { return scene().Resolve<engine::SignalBus>(); }
    InputController& input() { return scene().Resolve<InputController>(); }
    engine::Rigidbody2D& ball() {
        for (const auto& root : runtime->scenes().activeScene()->roots())
            if (root->tag() == "Ball") return *root->GetComponent<engine::Rigidbody2D>();
        throw std::runtime_error("no ball");
    }
    engine::Vector2 BallAt() { return ball().transform().position().XY(); }
    // Puts the ball somewhere at rest (a teleport, as a revive does).
    void PlaceBall(engine::Vector2 at) {
        ball().SetVelocity({0, 0});
        ball().SetPosition(at);
        ball().WakeUp();
    }
    engine::GameObject& Level() {
        for (const auto& root : runtime->scenes().activeScene()->roots())
            if (root->GetComponent<MapFactory>() && !root->IsDestroying()) return *root;
        throw std::runtime_error("no level");
    }
    // The first T in the current level, on the element named `element` when given.
    template <class T>
    T& In(const std::string& element = "") {
        engine::GameObject& level = Level();
        if (!element.empty()) {
            engine::GameObject* e = level.FindChild(element);
            if (!e) throw std::runtime_error("no element " + element);
            if (auto* found = e->GetComponentInChildren<T>(true)) return *found;
            throw std::runtime_error("element " + element + " has no such component");
        }
        if (auto* found = level.GetComponentInChildren<T>(true)) return *found;
        throw std::runtime_error("the level has no such component");
    }
    // Sound players now playing the clip named so (its path under assets/audio).
    int Playing(const std::string& clip) {
        int n = 0;
        auto count = [&](engine::Scene& s) {
            for (const auto& root : s.roots())
                for (auto* player : root->GetComponentsInChildren<SoundController>(true))
                    if (player->gameObject().activeInHierarchy() && player->clip() &&
                        player->clip()->name == clip)
                        ++n;
        };
        count(runtime->survivors());
        count(*runtime->scenes().activeScene());
        return n;
    }
    void Revive() {
        bus().Fire(BallRevived());
        Step(2);
    }

    engine::InputSystem inputSystem;
    engine::AnimationSystem animation;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::CameraSystem> cameras;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<LevelSession> session;
    int builds = 0;
    int revives = 0;

  private:
    nlohmann::json mapJson_;
};

}  // namespace game::testing
