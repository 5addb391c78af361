/*
 * Runs a ball inside a small stage and records what it signals, so a test can act, step and
 * compare. Load builds the scene and then subscribes to five signals on the stage's bus; hurts,
 * waters and finishes keep copies, while deaths and revivePopups only count. A test calls Load or
 * LoadFlat first, since the accessors reach into the loaded stage, and then drives the input or
 * fires signals between steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ProfileFixture.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ball/Ball.h"
#include "game/ball/BallDataBiding.h"
#include "game/ball/BallRelativePosition.h"
#include "game/scenes/BallStage.h"
#include "game/elements/IDealDamage.h"
#include "game/core/InputController.h"
#include "game/ball/ParentController.h"
#include "game/ball/BallMovement.h"
#include "game/core/GameSignals.h"
#include "game/core/ProjectSignals.h"
#include "game/core/ReactionController.h"

namespace game::testing {

// A damaging object of the levels, as the ball's contact rule sees it.
class TestDamage : public engine::Component, public IDealDamage {
  public:
    explicit TestDamage(int dame_ = 1) : dame(dame_) {}
    int DealDame() override { return dame; }
    int dame;
};

// A ball stage over a fresh in-memory profile, recording the ball's signals.
class BallTest : public ProfileTest {
  protected:
    // The profile is set up first so that the stage is built over it.
    void SetUp() override {
        ProfileTest::SetUp();
        stage = std::make_unique<BallStage>();
    }
    // The stage goes first, while the profile and the vectors its handlers write to still exist;
    // left to the destructor, the vectors would be gone before it.
    void TearDown() override {
        stage.reset();
        ProfileTest::TearDown();
    }

    void Load(engine::Vector2 ballAt, const BallStage::Builder& build, bool place = true) {
        stage->Load(ballAt, build, place);
        // Subscribing comes after loading, so signals fired during the load aren't recorded.
        engine::SignalBus& b = stage->bus();
        b.Subscribe<BallHurt>(
            this, std::function<void(const BallHurt&)>([this](const BallHurt& s) { hurts.push_back(s); }));
        b.Subscribe<BallCollisionWater>(this,
                                        std::function<void(const BallCollisionWater&)>(
                                            [this](const BallCollisionWater& s) { waters.push_back(s); }));
        b.Subscribe<FinishEvent>(this, std::function<void(const FinishEvent&)>(
                                           [this](const FinishEvent& s) { finishes.push_back(s); }));
        b.Subscribe<CallRevivePopup>(this, std::function<void(const CallRevivePopup&)>(
                                               [this](const CallRevivePopup&) { ++revivePopups; }));
        b.Subscribe<BallDie>(this, std::function<void(const BallDie&)>([this](const BallDie&) { ++deaths; }));
    }
    // Flat ground with its top at 0 and the ball resting on it at x.
    void LoadFlat(float x = 0, const BallStage::Builder& more = {}) {
        // Height 0.5 is the ball's radius, which puts its bottom on the ground's top at 0.
        Load({x, 0.5f}, [more](BallStage& s, engine::Scene& scene) {
            s.Ground(0, 200);
            if (more) more(s, scene);
        });
        // Ten steps let the contact settle before the test acts.
        stage->Step(10);
    }

    Ball& ball() { return stage->ball(); }
    engine::Rigidbody2D& body() { return *ball().rigidbody(); }
    engine::Vector2 position() {
        engine::Vector3 p = ball().transform().position();
        return {p.x, p.y};
    }
    float bottom() { return ball().bounds().min().y; }
    InputController& input() { return stage->input(); }
    BallRelativePosition& sensing() { return stage->sensing(); }
    BallMovement& movement() { return stage->movement(); }
    const BallMovement::Settings& settings() { return movement().settings(); }
    ReactionController& reactions() { return stage->scene().Resolve<ReactionController>(); }
    // Reads false for a missing parameter and for one that isn't a boolean, as dynamic_cast then
    // gives null.
    bool Param(int id) {
        auto* p = dynamic_cast<const BooleanParameter*>(reactions().GetParameter(id));
        return p && p->_value;
    }
    // Names the animation on track 0. No display object, no skeleton or an idle track gives an
    // empty string, so a check with EXPECT_NE also passes then.
    std::string Animation() {
        engine::GameObject* display = ball().dataBiding();
        auto* figure = display ? display->GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (!figure) return {};
        auto entry = figure->state().GetCurrent(0);
        return entry ? std::string(entry->animationName()) : std::string();
    }
    void Step(int frames = 1) { stage->Step(frames); }

    std::unique_ptr<BallStage> stage;
    std::vector<BallHurt> hurts;
    std::vector<BallCollisionWater> waters;
    std::vector<FinishEvent> finishes;
    int revivePopups = 0;
    int deaths = 0;
};

}  // namespace game::testing
