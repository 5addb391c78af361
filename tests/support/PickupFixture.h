/*
 * Builds a small level from a list of placed elements, runs the ball through it and records what
 * the pickups announce. SetUp gives the stage a builder that calls BuildLevel, so a test fills
 * `placed` first and then calls Open, which loads the scene, adds the bonus display if wanted,
 * starts recording and takes one step. From then on the test moves the ball, steps time, and reads
 * `heard`, `created` or the coins themselves. `placed` is read afresh at each build, so a change
 * made later shows up at the next revive.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMovement.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/InGameBonusHud.h"
#include "game/level/GameController.h"
#include "game/pickups/Coin.h"
#include "game/pickups/ItemTVController.h"
#include "game/scenes/BallStage.h"
#include "support/ProfileFixture.h"

namespace game::testing {

// A small purpose-built level with the shipped coin and TV templates: flat ground (in the scene, top
// at y 0) and the level, whatever the test places, built by the level controller (and built again at every
// revive) in the whole gameplay wiring. The ball is put where the test wants it; each frame is one physics
// step.
class PickupTest : public ProfileTest {
  protected:
    struct Placed {
        std::string kind;  // an element template, "Coin" or "TVCoin" ...
        engine::Vector2 at;
    };

    void SetUp() override {
        ProfileTest::SetUp();
        // Starts each test from the same number of hearts, so the values in "Change:Heart:" lines
        // don't depend on a default.
        GameStatic::HEART.Set(5);
        stage = std::make_unique<BallStage>();
        stage->SetLevelBuilder([this](engine::Runtime& runtime, engine::Scene& scene, const std::string&) {
            return &BuildLevel(runtime, scene);
        });
    }
    void TearDown() override {
        stage.reset();
        ProfileTest::TearDown();
    }

    engine::GameObject& BuildLevel(engine::Runtime& runtime, engine::Scene& scene) {
        // Counts the first build too: 1 after Open, 2 after one revive.
        ++builds;
        // Only what the test places is in the level, so a coin's index is its place in `placed`.
        engine::GameObject& root = runtime.CreateUnderConstruction("Map/pickup_test", nullptr, &scene);
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
        // Maps register the physics components; this level is made in code.
        if (!registry.IsRegistered("Rigidbody2D")) engine::RegisterPhysicsComponents(registry);
        engine::TemplateLoader loader(engine::Resources::Default(), registry);
        for (const Placed& p : placed) {
            engine::TemplateResult loaded = loader.Load("Elements/" + p.kind);
            // Throwing stops the test at once. A skipped element would shift the index of those
            // after it and make later checks fail for a confusing reason.
            if (!loaded) throw std::runtime_error(loaded.ErrorText());
            std::vector<engine::TemplateError> errors;
            engine::GameObject& o = loaded.value->Build(runtime, scene, &root.transform(), errors);
            if (!errors.empty()) throw std::runtime_error(errors[0].ToString());
            // The position is relative to the level's root and replaces whatever the template had.
            o.transform().SetLocalPosition({p.at.x, p.at.y, 0});
        }
        return root;
    }

    // Loads the scene with the ball resting at `ballAt`, with the bonus display when asked for.
    void Open(engine::Vector2 ballAt = {-10, 0.5f}, bool display = true, int level = 2) {
        // Set before the load so that the scene starts with this level number.
        GameStatic::CUR_LEVEL = level;
        stage->Load(
            ballAt, [](BallStage& s, engine::Scene&) { s.Ground(0, 400); }, true);
        if (display) hud = InGameBonusHud::Build(stage->runtime(), &stage->scene(), &stage->loadingScene());
        // Subscribing needs the scene's bus, so it follows the load, yet it comes before the first
        // step so that whatever that step fires is recorded.
        Record();
        stage->Step();
    }

    void Record() {
        engine::SignalBus& bus = stage->bus();
        bus.Subscribe<SignalBallTriggerElement>(
            this,
            std::function<void(const SignalBallTriggerElement&)>([this](const SignalBallTriggerElement& s) {
                // Any type other than Coin is written as "Trigger:TV".
                heard.push_back(s.type == SignalBallTriggerElement::Type::Coin ? "Trigger:Coin"
                                                                               : "Trigger:TV");
            }));
        bus.Subscribe<SignalCollectCoinIngame>(
            this,
            std::function<void(const SignalCollectCoinIngame& s)>([this](const SignalCollectCoinIngame& s) {
                // Creation goes to its own list of indexes, so that `heard` holds only what
                // happens in play. Any other state counts as a collection: coin 2 with a value of
                // 1 gives a line starting "Collected:2:1".
                if (s.StateCoin == SignalCollectCoinIngame::State::Create) {
                    created.push_back(s.IndexInparent);
                } else {
                    heard.push_back("Collected:" + std::to_string(s.IndexInparent) + ":" +
                                    std::to_string(s.coin));
                }
            }));
        bus.Subscribe<SignalChangeCurrency>(
            this, std::function<void(const SignalChangeCurrency&)>([this](const SignalChangeCurrency& s) {
                // Any currency other than Coin is written as a heart change.
                heard.push_back(std::string(s.type == CurrencyType::Coin ? "Change:Coin:" : "Change:Heart:") +
                                std::to_string(s.value));
            }));
        bus.Subscribe<SignalAutoCollectCoin>(
            this, std::function<void(const SignalAutoCollectCoin&)>([this](const SignalAutoCollectCoin& s) {
                heard.push_back(s.isAutoCollect ? "Magnet:on" : "Magnet:off");
            }));
        bus.Subscribe<SignalChangeSkin>(
            this, std::function<void(const SignalChangeSkin&)>(
                      [this](const SignalChangeSkin&) { heard.push_back("ChangeSkin"); }));
    }

    // Matches whole lines, so "Collected:0" alone finds nothing; the coin value has to be given
    // too.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), line));
    }

    // The level's current build.
    engine::GameObject& Map() {
        // Looked up at each call because a revive builds the level again. Coin pointers taken
        // before a revive belong to the earlier build and must be fetched anew.
        MapFactory* map = stage->scene().Resolve<GameController>().currentMap();
        if (!map) throw std::runtime_error("no level");
        return map->gameObject();
    }
    template <class T>
    std::vector<T*> All() {
        return Map().GetComponentsInChildren<T>(true);
    }
    std::vector<Coin*> Coins() { return All<Coin>(); }
    int ActiveCoins() {
        int n = 0;
        // Tests activity in the hierarchy, so a coin that is itself on but sits under a
        // switched-off parent is not counted.
        for (Coin* c : Coins()) n += c->gameObject().activeInHierarchy() ? 1 : 0;
        return n;
    }
    bool SensorOn(Coin& coin) {
        engine::GameObject* sensor = coin.sensor.Get();
        // A coin with no sensor object reads the same as one whose sensor is switched off.
        return sensor && sensor->activeSelf();
    }
    engine::GameObject& BallObject() { return stage->ball().gameObject(); }
    engine::Vector3 BallAt() { return BallObject().transform().position(); }
    // Goes through the ball's own checkpoint move instead of writing its transform. No step is
    // taken here, so the test has to step before contacts at the new place can count.
    void PutBall(engine::Vector2 at) { stage->movement().MoveToCheckPoint({at.x, at.y, 0}); }
    void Revive() {
        stage->bus().Fire<BallRevived>();
        // One step lets the game act on the signal before the test looks at the new level.
        stage->Step();
    }
    // A physics step is 0.02 seconds, so Seconds(1) takes 50 steps. The added half keeps a
    // quotient just under 50 from being cut to 49.
    void Seconds(float seconds) { stage->Step(static_cast<int>(seconds / 0.02f + 0.5f)); }

    std::unique_ptr<BallStage> stage;
    std::vector<Placed> placed;
    InGameBonusHud hud;
    int builds = 0;
    // Lines are kept in the order the signals arrive and are never cleared by the fixture, so
    // Count covers everything since Open.
    std::vector<std::string> heard;
    std::vector<int> created;
};

}  // namespace game::testing
