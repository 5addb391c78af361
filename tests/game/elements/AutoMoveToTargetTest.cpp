#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProfileFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ball/Ball.h"
#include "game/ball/BallComponents.h"
#include "game/scenes/BallStage.h"
#include "game/elements/AutoMoveToTarget.h"
#include "game/elements/ElementBaseComponents.h"

namespace game::testing {
namespace {

constexpr float SPEED = 2;  // what the shipped template gives
constexpr float STEP = SPEED * engine::Time::FIXED_DELTA;
constexpr float START_X = 1;
constexpr float PLATFORM_Y = 1;

// How the end marker is put on the platform.
enum class Marker { Tagged, NamedOnly, TemplateRef, None };

struct ShuttleCase {
    Marker marker = Marker::Tagged;
    float offsetX = 4;  // marker x relative to the platform
};

// The shipped carried platform with its end marker, in a ball stage with real physics. The ball
// waits far away on its own ground unless a test puts it on the platform.
class AutoMoveToTargetTest : public ProfileTest {
  protected:
    void Load(const ShuttleCase& layout, engine::Vector2 ballAt = {-30, 1}) {
        stage = std::make_unique<BallStage>();
        stage->Load(ballAt, [&](BallStage& s, engine::Scene& scene) {
            s.Ground(0, 4, ballAt.x);
            nlohmann::json tree = {{"template", "Elements/CarriedPlatform"},
                                   {"transform", {{"position", {START_X, PLATFORM_Y}}}},
                                   {"children", nlohmann::json::array()}};
            nlohmann::json end = {{"name", "End"}, {"transform", {{"position", {layout.offsetX, 0.5f}}}}};
            switch (layout.marker) {
                case Marker::Tagged:
                    end["tag"] = "TargetMove";
                    break;
                case Marker::NamedOnly:
                    end["name"] = "TargetMove";
                    break;
                case Marker::TemplateRef:
                    tree["overrides"] = {
                        {{"component", "AutoMoveToTarget"}, {"fields", {{"targetMove", "End"}}}}};
                    break;
                case Marker::None:
                    break;
            }
            if (layout.marker != Marker::None) tree["children"].push_back(end);
            engine::ComponentRegistry registry;
            engine::RegisterPhysicsComponents(registry);
            RegisterBallComponents(registry);
            RegisterElementBaseComponents(registry);
            engine::TemplateLoader loader(engine::Resources::Default(), registry);
            engine::TemplateResult parsed = loader.Parse(tree, "test-shuttle");
            ASSERT_TRUE(parsed.ok()) << parsed.ErrorText();
            std::vector<engine::TemplateError> errors;
            platform = &parsed.value->Build(s.runtime(), scene, nullptr, errors);
            EXPECT_TRUE(errors.empty());
        });
        ASSERT_NE(platform, nullptr);
        shuttle = platform->GetComponent<AutoMoveToTarget>();
        ASSERT_NE(shuttle, nullptr) << "the shipped template carries the shuttle";
    }
    void TearDown() override {
        stage.reset();
        ProfileTest::TearDown();
    }

    int ShuttleWarnings() const {
        int n = 0;
        for (const std::string& w : warnings_) n += w.find("AutoMoveToTarget") != std::string::npos ? 1 : 0;
        return n;
    }
    float X() const { return platform->transform().position().x; }

    // The platform's x after each of `frames` frames.
    std::vector<float> Track(int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            stage->Step();
            xs.push_back(X());
        }
        return xs;
    }

    std::unique_ptr<BallStage> stage;
    engine::GameObject* platform = nullptr;
    AutoMoveToTarget* shuttle = nullptr;
};

TEST_F(AutoMoveToTargetTest, ShuttlesBetweenItsStartAndTheMarkerAtItsSpeed) {
    const struct Case {
        const char* name;
        ShuttleCase layout;
    } cases[] = {
        {"tagged marker to the right", {Marker::Tagged, 4}},
        {"tagged marker to the left", {Marker::Tagged, -3}},
        {"marker named by the template", {Marker::TemplateRef, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Load(c.layout);
        const float left = std::min(START_X, START_X + c.layout.offsetX);
        const float right = std::max(START_X, START_X + c.layout.offsetX);
        // Four legs and a bit.
        const int legFrames = static_cast<int>(std::ceil((right - left) / STEP));
        const std::vector<float> xs = Track(4 * legFrames + legFrames / 2);

        float previous = START_X;
        int turns = 0, lastDirection = 0, fullSteps = 0;
        for (float x : xs) {
            ASSERT_GE(x, left - STEP - 1e-4f) << "past the left bound by more than a step";
            ASSERT_LE(x, right + STEP + 1e-4f) << "past the right bound by more than a step";
            const float dx = x - previous;
            ASSERT_LE(std::fabs(dx), STEP + 1e-4f) << "faster than its speed";
            if (std::fabs(std::fabs(dx) - STEP) < 1e-4f) ++fullSteps;
            const int direction = dx > 1e-5f ? 1 : dx < -1e-5f ? -1 : 0;
            if (direction != 0) {
                if (lastDirection != 0 && direction != lastDirection) ++turns;
                lastDirection = direction;
            }
            previous = x;
        }
        EXPECT_GE(turns, 4) << "turns at both ends, again and again";
        EXPECT_GE(fullSteps, static_cast<int>(xs.size()) - 12) << "moves at its speed away from the ends";
        EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), right, STEP + 1e-4f) << "reaches the right end";
        EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), left, STEP + 1e-4f) << "reaches the left end";
        EXPECT_EQ(shuttle->leftPosition, left);
        EXPECT_EQ(shuttle->rightPosition, right);
        EXPECT_EQ(ShuttleWarnings(), 0);
    }
}

TEST_F(AutoMoveToTargetTest, WithNowhereToGoItStaysStill) {
    const struct Case {
        const char* name;
        ShuttleCase layout;
        bool warns;
    } cases[] = {
        {"marker straight above", {Marker::Tagged, 0}, false},
        {"no marker at all", {Marker::None, 0}, true},
        // Markers are found by their tag alone: one only named so is no end point.
        {"marker named TargetMove but not tagged", {Marker::NamedOnly, 2.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        warnings_.clear();
        Load(c.layout);
        for (float x : Track(120)) ASSERT_EQ(x, START_X) << "no shiver on the spot";
        EXPECT_EQ(platform->transform().position().y, PLATFORM_Y);
        EXPECT_EQ(ShuttleWarnings(), c.warns ? 1 : 0) << "a platform without a marker is worth a word";
        EXPECT_EQ(shuttle->leftPosition, START_X);
        EXPECT_EQ(shuttle->rightPosition, START_X);
        if (c.warns) {
            EXPECT_EQ(std::count_if(warnings_.begin(), warnings_.end(),
                                    [](const std::string& w) { return w.find("has no TargetMove marker") != std::string::npos; }),
                      1);
        }
    }
}

// A long frame runs several physics steps before the next turn check; the ends still hold.
TEST_F(AutoMoveToTargetTest, LongFramesDoNotCarryItPastTheEnds) {
    Load({Marker::Tagged, 1});
    float lowest = X(), highest = X();
    for (int i = 0; i < 60; ++i) {
        stage->runtime().Frame(engine::Time::FIXED_DELTA * 7);
        lowest = std::min(lowest, X());
        highest = std::max(highest, X());
    }
    EXPECT_GE(lowest, START_X - 1e-4f);
    EXPECT_LE(highest, START_X + 1 + 1e-4f);
    EXPECT_NEAR(highest, START_X + 1, 1e-3f);
}

// Two physics steps in one drawn frame, or a frame between every step: the platform turns at the
// same step either way, so its round trip takes as long at 25 frames a second as at 100.
TEST_F(AutoMoveToTargetTest, TurnsAtTheSameStepWhateverTheFrameRate) {
    auto positions = [this](int framesPerSample) {
        std::vector<float> xs;
        const float frame = 0.04f / static_cast<float>(framesPerSample);
        for (int sample = 0; sample < 200; ++sample) {
            for (int i = 0; i < framesPerSample; ++i) stage->runtime().Frame(frame);
            xs.push_back(X());
        }
        return xs;
    };
    Load({Marker::Tagged, 1.3f});
    const std::vector<float> slow = positions(1);
    TearDown();
    SetUp();
    Load({Marker::Tagged, 1.3f});
    const std::vector<float> fast = positions(4);
    ASSERT_EQ(slow.size(), fast.size());
    for (std::size_t i = 0; i < slow.size(); ++i)
        ASSERT_NEAR(slow[i], fast[i], 1e-3f) << "at " << 0.04f * (i + 1) << " s";
}

// The platform drags the ball through the contact's friction: the ball lags a little (it rolls) when
// the platform sets off or turns, then keeps its pace, and stays on top all along.
TEST_F(AutoMoveToTargetTest, CarriesTheBallRestingOnIt) {
    // The platform's top is 0.2 above its centre; the stage drops the ball onto it.
    Load({Marker::Tagged, 3}, {START_X, PLATFORM_Y + 1});
    Ball& ball = stage->ball();
    engine::Rigidbody2D& body = *ball.gameObject().GetComponent<engine::Rigidbody2D>();
    stage->StepUntil([&] { return ball.transform().parent() == &platform->transform(); }, 60);
    ASSERT_EQ(ball.transform().parent(), &platform->transform()) << "the ball rides the platform";
    float ballLowest = ball.transform().position().x, ballHighest = ballLowest;
    bool paceChecked = false;
    for (int i = 0; i < 300; ++i) {
        stage->Step();
        const engine::Vector3 at = ball.transform().position();
        ASSERT_EQ(ball.transform().parent(), &platform->transform()) << "frame " << i;
        ASSERT_LT(std::fabs(at.x - X()), 0.9f) << "frame " << i << ": the ball is left behind";
        ASSERT_GT(at.y, PLATFORM_Y + 0.2f) << "frame " << i << ": the ball fell through";
        ballLowest = std::min(ballLowest, at.x);
        ballHighest = std::max(ballHighest, at.x);
        // At the end of the first leg, after a long run one way.
        if (!paceChecked && X() >= START_X + 3 - STEP) {
            EXPECT_NEAR(body.velocity().x, SPEED, 0.1f) << "the ball goes at the platform's pace";
            paceChecked = true;
        }
    }
    EXPECT_TRUE(paceChecked);
    EXPECT_GT(ballHighest - ballLowest, 2.2f) << "the ball went most of the way the platform did";
}

}  // namespace
}  // namespace game::testing
