/*
 * Holds a level closed behind an intro until the ball lands, then follows the zoom-out to the
 * point where the intro puts itself away. The fixture builds a stage with the ball, the intro and
 * a scaling overlay, and a bus subscription records each start and completion with its frame
 * number in a shared list. Tests built on Load step the stage and read that list together with the
 * overlay's scale and the intro's active state. The shipped template gets a stage built by its own
 * test, and the overlay's drawing is checked without a stage, by recording quads and asking which
 * points they cover.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProfileFixture.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderBackend.h"
#include "game/ball/Ball.h"
#include "game/ball/BallRelativePosition.h"
#include "game/scenes/BallStage.h"
#include "game/core/GameSignals.h"
#include "game/level/LoadingOutInGame.h"
#include "game/level/ZoomOutOverlay.h"
#include "game/level/LevelComponents.h"

namespace game::testing {
namespace {

using STATE = SignalStartGame::STATE;

// Four units above the ground at 0, so the fall takes more than ten frames and there is a closed
// period to observe.
constexpr engine::Vector2 BALL_START{2, 4};

struct Fired {
    STATE state;
    long long frame;
};

// A stage with flat ground, the ball dropped from the air and the intro with a zoom-out overlay
// that only scales (1 to 5 over its one-second clip), so the overlay's pace shows in its scale.
class LoadingOutInGameTest : public ProfileTest {
  protected:
    // Must run before any other helper, since it creates the stage and fills the pointers they
    // use. Without an overlay, the overlay pointer stays null and the intro keeps its default
    // animator handle.
    void Load(float timeZoomOut, bool withOverlay = true) {
        stage = std::make_unique<BallStage>();
        stage->Load(BALL_START, [&](BallStage& s, engine::Scene& scene) {
            s.Ground(0);
            engine::GameObject& object = s.runtime().CreateUnderConstruction("Intro", nullptr, &scene);
            // Far from the ball on x and y, so finding the intro at the ball proves that it moved.
            // The depth of 5 differs from the ball's plane and shows whether z survives the move.
            object.transform().SetPosition({-20, 30, 5});
            intro = &object.AddComponent<LoadingOutInGame>();
            intro->timeZoomOut = timeZoomOut;
            if (!withOverlay) return;
            engine::GameObject& cover = s.runtime().CreateUnderConstruction("Overlay", &object.transform());
            // Starts hidden, so an active overlay after the first step can only be the intro's
            // doing.
            cover.SetActive(false);
            overlay = &cover.AddComponent<engine::Animator>();
            overlay->SetController(Controller());
            intro->animZoomOut = engine::Handle<engine::Animator>(overlay, cover.Life());
        });
        // A handle is kept beside the raw pointer because the intro may destroy itself. The handle
        // then yields null, while the pointer must no longer be followed.
        introObject = intro->gameObject().Handle();
        // Only the two zoom states are recorded; other states of the same signal would upset the
        // tests that count entries. The frame is stamped while the signal fires, so a test may
        // look at the list many frames later.
        stage->bus().Subscribe<SignalStartGame>(
            this, std::function<void(const SignalStartGame&)>([this](const SignalStartGame& s) {
                if (s.state == STATE::StartZoomOut || s.state == STATE::CompleteZoomOut)
                    fired.push_back({s.state, stage->runtime().time().frameCount});
            }));
    }
    void TearDown() override {
        // The stage goes first, while the profile set up by the base class still exists.
        stage.reset();
        ProfileTest::TearDown();
    }

    // The idle state has no clip, so the scale moves only once "zoomout" plays. Its curve runs
    // from 1 at 0 s to 5 at 1 s, which puts the middle of the clip at a scale of 3.
    static std::shared_ptr<const engine::AnimatorController> Controller() {
        nlohmann::json json = {
            {"name", "intro"},
            {"states",
             {{{"name", "idle"}, {"clip", nullptr}},
              {{"name", "zoomout"},
               {"clip",
                {{"name", "zoomout"},
                 {"length", 1},
                 {"curves", {{{"path", ""}, {"property", "scale"}, {"keys", {{0, 1}, {1, 5}}}}}}}}}}}};
        std::string error;
        auto controller = engine::AnimatorController::FromJson(json, error);
        EXPECT_TRUE(controller) << error;
        return controller;
    }

    int Count(STATE state) const {
        int n = 0;
        for (const Fired& f : fired) n += f.state == state ? 1 : 0;
        return n;
    }
    // Points into the list, so a later signal that makes the vector grow leaves the result
    // dangling. Read what is needed before stepping on.
    const Fired* First(STATE state) const {
        for (const Fired& f : fired)
            if (f.state == state) return &f;
        return nullptr;
    }
    // Steps until the intro has begun its zoom-out; the frame it began on.
    long long StepToStart(int maxFrames = 200) {
        // Stops on the frame that brings the signal or after maxFrames, so an intro that never
        // opens fails the test instead of hanging it.
        stage->StepUntil([&] { return First(STATE::StartZoomOut) != nullptr; }, maxFrames);
        const Fired* start = First(STATE::StartZoomOut);
        EXPECT_NE(start, nullptr) << "the ball never opened the level";
        // A function that returns a value cannot use ASSERT, so a missing start is reported as a
        // failure and -1 goes back to the caller.
        return start ? start->frame : -1;
    }
    // Replaces the whole velocity, so sideways motion is cancelled as well.
    void Launch(float up) {
        stage->ball().gameObject().GetComponent<engine::Rigidbody2D>()->SetVelocity({0, up});
    }
    engine::Vector3 BallAt() { return stage->ball().transform().position(); }
    // False both for a deactivated intro and for a destroyed one; a test that must tell them apart
    // looks at introObject itself.
    bool IntroActive() { return introObject.Get() && introObject.Get()->activeSelf(); }

    std::unique_ptr<BallStage> stage;
    LoadingOutInGame* intro = nullptr;
    engine::ObjectHandle introObject;
    engine::Animator* overlay = nullptr;
    std::vector<Fired> fired;
};

TEST_F(LoadingOutInGameTest, TheLevelStaysClosedUntilTheBallFirstRestsOnTheGround) {
    Load(1);
    stage->Step();
    EXPECT_TRUE(overlay->gameObject().activeSelf()) << "the overlay shows from the start";
    EXPECT_NEAR(intro->transform().position().x, BALL_START.x, 1e-4f);
    EXPECT_NEAR(intro->transform().position().y, BALL_START.y, 1e-4f) << "the intro starts at the ball";
    EXPECT_EQ(intro->transform().position().z, 5) << "and keeps its own depth";

    int airborne = 0;
    // The checks come before each step, so they see airborne frames only. The step that lands the
    // ball ends the loop at once, and the signal count below is therefore taken on the landing
    // frame itself.
    while (!stage->sensing().IsInGround()) {
        // Bounds the loop and counts the airborne frames for the check that follows it.
        ASSERT_LT(++airborne, 200) << "the ball never lands";
        EXPECT_TRUE(fired.empty()) << "opened while the ball is still in the air";
        EXPECT_FALSE(intro->isZooming);
        stage->Step();
    }
    ASSERT_GT(airborne, 10) << "the ball must start well above the ground";
    ASSERT_EQ(fired.size(), 1u) << "the frame the ball lands opens the level";
    EXPECT_EQ(fired[0].state, STATE::StartZoomOut);
    EXPECT_EQ(fired[0].frame, stage->runtime().time().frameCount);
    EXPECT_TRUE(intro->isZooming);
    EXPECT_NEAR(intro->transform().position().x, BallAt().x, 1e-3f);
    EXPECT_NEAR(intro->transform().position().y, BallAt().y, 0.05f) << "moved to where the ball landed";
    EXPECT_EQ(overlay->CurrentStateName(), "zoomout");
}

TEST_F(LoadingOutInGameTest, ZoomOutTakesTimeZoomOutAndOpensOnceThoughTheBallBounces) {
    const struct Case {
        float timeZoomOut;
        int frames;  // fixed frames of 0.02 s from the start of the zoom to its end
    } cases[] = {{1, 50}, {0.5f, 25}, {2.2f, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE("timeZoomOut " + std::to_string(c.timeZoomOut));
        // Each case needs a new profile and stage inside one test body, so the fixture is torn
        // down and set up by hand. The list belongs to the fixture object and outlives both calls,
        // which is why it is cleared separately.
        TearDown();
        SetUp();
        fired.clear();
        Load(c.timeZoomOut);
        const long long start = StepToStart();
        // The clip lasts one second, so this speed makes it end together with the zoom: 0.5 s
        // plays it at 2, and 2.2 s at about 0.45.
        EXPECT_EQ(overlay->speed(), 1 / c.timeZoomOut);

        // Off the ground and back during the zoom.
        Launch(6);
        // Integer division rounds 25 / 2 down to 12 frames. That is 0.24 s, or 0.48 of the clip at
        // speed 2, giving a scale of about 2.92. One frame is worth 0.16 there, so the tolerance
        // of 0.25 leaves room for being one frame off.
        stage->Step(c.frames / 2);
        EXPECT_NEAR(overlay->transform().localScale().x, 3, 0.25f) << "the overlay is half way";
        // Twice the expected length is the limit; a zoom slower than that leaves no completion to
        // find.
        stage->StepUntil([&] { return First(STATE::CompleteZoomOut) != nullptr; }, 2 * c.frames);
        const Fired* end = First(STATE::CompleteZoomOut);
        ASSERT_NE(end, nullptr);
        EXPECT_NEAR(static_cast<double>(end->frame - start), c.frames, 1.0);
        EXPECT_FALSE(IntroActive()) << "the intro puts itself away";
        EXPECT_TRUE(introObject.Get()) << "deactivated, not destroyed";

        // And again once it is over.
        Launch(6);
        // 2.4 s, long enough for the ball to come down again with the intro inactive.
        stage->Step(120);
        EXPECT_TRUE(stage->sensing().IsInGround());
        EXPECT_EQ(Count(STATE::StartZoomOut), 1);
        EXPECT_EQ(Count(STATE::CompleteZoomOut), 1);
    }
}

TEST_F(LoadingOutInGameTest, AStoppedClockHoldsTheZoomOut) {
    Load(1);
    const long long start = StepToStart();
    stage->Step(10);
    // Frames go on being counted while scaled time stands still, which is what separates a zoom
    // measured in time from one measured in frames.
    stage->runtime().time().timeScale = 0;
    stage->Step(300);
    EXPECT_EQ(Count(STATE::CompleteZoomOut), 0);
    EXPECT_TRUE(IntroActive());
    stage->runtime().time().timeScale = 1;
    stage->StepUntil([&] { return First(STATE::CompleteZoomOut) != nullptr; }, 100);
    const Fired* end = First(STATE::CompleteZoomOut);
    ASSERT_NE(end, nullptr);
    // With a start on frame 100, ten running frames, 300 stopped ones and 40 more end on frame
    // 450, and 450 - 100 - 300 gives the 50 frames of one second.
    EXPECT_NEAR(static_cast<double>(end->frame - start - 300), 50, 1.0) << "only running frames count";
    EXPECT_FALSE(IntroActive());
}

TEST_F(LoadingOutInGameTest, AnIntroShownAgainWaitsForTheGroundAgain) {
    Load(0.2f);
    StepToStart();
    // A zoom of 0.2 s takes 10 frames, so 15 are enough to finish it and put the intro away.
    stage->Step(15);
    ASSERT_FALSE(IntroActive());

    // Brought back while the ball is in the air: nothing until it lands.
    Launch(8);
    stage->Step(3);
    ASSERT_FALSE(stage->sensing().IsInGround());
    introObject.Get()->SetActive(true);
    // Activation alone must not resume or restart the zoom; the flag has to be down before any
    // frame runs.
    EXPECT_FALSE(intro->isZooming);
    stage->Step();
    // The one start counted here is from the first showing.
    EXPECT_EQ(Count(STATE::StartZoomOut), 1);
    stage->StepUntil([&] { return Count(STATE::StartZoomOut) == 2; }, 200);
    EXPECT_EQ(Count(STATE::StartZoomOut), 2);
    stage->Step(15);
    EXPECT_EQ(Count(STATE::CompleteZoomOut), 2);
}

TEST_F(LoadingOutInGameTest, AskedTwiceItZoomsOnceAndCanDestroyItself) {
    Load(1.2f, false);
    stage->Step();
    // The argument asks for destruction at the end instead of deactivation. The ball is still
    // falling, so a direct call does not wait for the ground, and the count below is read without
    // another step because the signal fires within the call.
    intro->ZoomOut(true);
    intro->ZoomOut(true);
    EXPECT_EQ(Count(STATE::StartZoomOut), 1);
    // 1.2 s is 60 frames, so 65 cover the whole zoom. From here on the intro pointer may be dead
    // and only the handle is used.
    stage->Step(65);
    EXPECT_EQ(Count(STATE::StartZoomOut), 1) << "nor does the ball landing meanwhile start another";
    EXPECT_EQ(Count(STATE::CompleteZoomOut), 1);
    EXPECT_FALSE(introObject.Get()) << "destroyed when asked to";
}

TEST_F(LoadingOutInGameTest, NoTimeAtAllOpensAtOnceShowingTheOverlaysLastPose) {
    Load(0);
    const long long start = StepToStart();
    const Fired* end = First(STATE::CompleteZoomOut);
    ASSERT_NE(end, nullptr);
    // Both signals fall on the same frame, so a zero duration adds no frame of waiting.
    EXPECT_EQ(end->frame, start);
    // 5 is the clip's last key: the overlay is put at its final pose although no time passed to
    // play it.
    EXPECT_NEAR(overlay->transform().localScale().x, 5, 1e-3f);
    EXPECT_FALSE(IntroActive());
}

// The intro as the game ships it: its template, its cover and the cover's clip.
TEST_F(LoadingOutInGameTest, TheShippedIntroOpensTheViewFromTheBallOutwards) {
    // Load is not used here, so intro and overlay stay null and no signals are recorded. The test
    // goes by the built object, its handle and the cover.
    stage = std::make_unique<BallStage>();
    engine::GameObject* built = nullptr;
    stage->Load(BALL_START, [&](BallStage& s, engine::Scene& scene) {
        s.Ground(0);
        // Both sets of components are registered before the template is loaded, because the loader
        // gets its component types from this registry.
        engine::ComponentRegistry registry;
        engine::RegisterAnimationComponents(registry, engine::Resources::Default());
        RegisterLevelComponents(registry);
        engine::TemplateLoader loader(engine::Resources::Default(), registry);
        engine::TemplateResult parsed = loader.Load("Scene/LevelIntro");
        // ASSERT inside the lambda leaves only the lambda. The null check on built after Load is
        // what stops the test itself.
        ASSERT_TRUE(parsed.ok()) << parsed.ErrorText();
        std::vector<engine::TemplateError> errors;
        built = &parsed.value->Build(s.runtime(), scene, nullptr, errors);
        EXPECT_TRUE(errors.empty());
    });
    ASSERT_NE(built, nullptr);
    introObject = built->Handle();
    // The argument includes inactive objects; the cover is still hidden at this point and would
    // otherwise be missed.
    auto* cover = built->GetComponentInChildren<ZoomOutOverlay>(true);
    ASSERT_NE(cover, nullptr);
    ASSERT_FALSE(cover->gameObject().activeSelf()) << "hidden until the intro starts";

    stage->Step();
    ASSERT_TRUE(cover->isActiveAndEnabled());
    EXPECT_NEAR(cover->transform().position().y, BALL_START.y, 1e-3f) << "the opening is at the ball";
    const float closed = cover->OpeningRadius();
    EXPECT_GT(closed, 0.5f) << "the ball shows through";
    EXPECT_LT(closed, 3.0f) << "but little else";

    stage->StepUntil([&] { return built->GetComponent<LoadingOutInGame>()->isZooming; }, 200);
    float previous = cover->OpeningRadius();
    int frames = 0;
    while (IntroActive() && frames < 100) {
        stage->Step();
        ++frames;
        // The step that puts the intro away is counted as a frame, but the radius is not read
        // after it, so previous keeps the last opening that was shown.
        if (!IntroActive()) break;
        // The small allowance absorbs rounding; the opening may pause but not shrink.
        ASSERT_GE(cover->OpeningRadius(), previous - 1e-4f) << "frame " << frames << ": the opening shrinks";
        previous = cover->OpeningRadius();
    }
    EXPECT_NEAR(frames, 50, 1) << "the template's one second";
    EXPECT_GT(previous, 15.0f) << "opened past the edges of the view";
    EXPECT_LT(cover->alpha(), 0.1f) << "and faded out";
}

// Takes the quads a renderer draws, in target pixels.
class QuadCapture : public engine::RenderBackend {
  public:
    std::vector<std::array<engine::Vector2, 4>> quads;
    // 1600 by 900 pixels for the 32 by 18 view used below is 50 pixels per unit on both axes, so
    // an opening of 1.5 units has a radius of 75 pixels.
    int width() const override { return 1600; }
    int height() const override { return 900; }
    void BeginFrame() override {}
    void Clear(engine::Color) override {}
    void DrawQuad(const engine::Texture*, const engine::Vertex2D (&corners)[4],
                  const engine::DrawTag&) override {
        // Colour and texture are dropped, so a fully transparent quad would still be recorded as
        // drawn.
        quads.push_back({corners[0].position, corners[1].position, corners[2].position, corners[3].position});
    }
    void EndFrame() override {}
    bool ReadPixels(engine::PixelImage&, std::string&) override { return false; }

    // A point is inside a convex quad when it lies on the same side of all four edges. For corners
    // (0,0), (10,0), (10,10), (0,10), the point (5,5) gives 50 four times and is inside, while
    // (15,5) gives 50 on the first edge and -50 on the second and is outside. Accepting either
    // sign makes the winding irrelevant. Zero counts for neither side, so a point on an edge is
    // covered and a repeated corner does no harm.
    bool Covers(engine::Vector2 p) const {
        for (const auto& q : quads) {
            int positive = 0, negative = 0;
            for (int i = 0; i < 4; ++i) {
                const engine::Vector2 a = q[static_cast<std::size_t>(i)],
                                      b = q[static_cast<std::size_t>((i + 1) % 4)];
                const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                positive += cross > 0 ? 1 : 0;
                negative += cross < 0 ? 1 : 0;
            }
            if (positive == 0 || negative == 0) return true;
        }
        return false;
    }
};

TEST(ZoomOutOverlay, CoversEverythingButTheOpeningWhichGrowsWithTheScale) {
    engine::Runtime runtime;
    engine::GameObject& object = runtime.CreateObject("Overlay");
    object.transform().SetPosition({3, -2, 0});
    auto& cover = object.AddComponent<ZoomOutOverlay>();
    cover.holeRadius = 1.5f;
    cover.coverRadius = 30;
    const engine::Vector2 center{3, -2};
    for (float scale : {1.0f, 4.0f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        object.transform().SetLocalScale({scale, scale});
        // The hole radius follows the object's scale: 1.5 at scale 1 and 6 at scale 4.
        const float opening = 1.5f * scale;
        EXPECT_NEAR(cover.OpeningRadius(), opening, 1e-5f);
        QuadCapture capture;
        engine::DrawContext context =
            engine::DrawContext::World(capture, engine::Bounds2D::FromCenter(center, {32, 18}));
        cover.Draw(context);
        for (int k = 0; k < 40; ++k) {
            // The steps are 9 degrees apart and the offset is no multiple of that, so no ray runs
            // exactly along an axis.
            const float angle = 0.37f + 2 * engine::PI * static_cast<float>(k) / 40;
            const engine::Vector2 dir{std::cos(angle), std::sin(angle)};
            // The samples stop at 0.98 of the radius and resume at 1.02, leaving a narrow band
            // unchecked for an edge made of straight pieces.
            for (float d : {0.0f, 0.5f * opening, 0.98f * opening})
                EXPECT_FALSE(capture.Covers(context.ToTarget(center + dir * d)))
                    << "inside the opening at " << d;
            // The fixed distances 8 and 15 stay outside the opening at both scales, as 6 is the
            // larger radius, and within the cover's 30.
            for (float d : {1.02f * opening, 2 * opening, 8.0f, 15.0f})
                EXPECT_TRUE(capture.Covers(context.ToTarget(center + dir * d)))
                    << "a gap in the cover at " << d;
        }
    }
    cover.SetAnimatedAlpha(0);
    QuadCapture faded;
    engine::DrawContext context =
        engine::DrawContext::World(faded, engine::Bounds2D::FromCenter(center, {32, 18}));
    cover.Draw(context);
    // As the capture ignores colour, an empty list means that no quads were submitted at all, not
    // that they were invisible.
    EXPECT_TRUE(faded.quads.empty()) << "a faded cover draws nothing";
}

}  // namespace
}  // namespace game::testing
