/*
 * Checks how the follow camera, its zoom controller, the wall at the left edge and the zoom
 * triggers act together in a headless runtime stepped by hand. A zoom request makes the controller
 * announce the target size and duration on the bus and then change the size frame by frame, while
 * the wall shifts over the same time. Shakes, revives and cut scenes arrive as signals on that
 * bus. The rig declares the signals and binds the zoom speed before it finishes the objects, and
 * the tests then advance time in frames and compare sizes, positions and recorded announcements.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraConfiner2D.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"
#include "game/camera/CMvCamController.h"
#include "game/camera/CameraBoundController.h"
#include "game/camera/FollowCameraComponents.h"
#include "game/camera/LimitCamera.h"
#include "game/camera/ZoomCameraArea.h"
#include "game/camera/ZoomCameraInBarrow.h"
#include "game/core/GameSignals.h"
#include "game/core/SettingsFile.h"

namespace game::testing {
namespace {

constexpr float FRAME = 0.02f;  // one physics step per frame
// The barrow template's ballLayer of 512 is the mask of this layer, 1 << 9, so the two must change
// together.
constexpr int LAYER_BALL = 9;

// The gameplay camera rig on its own: a follow camera with a confiner and the zoom controller, a
// left wall under it, the signals they use and the zoom speed setting, in a headless runtime.
struct Rig {
    // Comes first because the camera system and the physics world hold a reference to it; members
    // are destroyed in reverse order, so it also goes last.
    engine::Runtime runtime;
    engine::CameraSystem cameras{runtime};
    engine::PhysicsWorld world{runtime};
    engine::DiContainer container;
    engine::SignalBus* bus = nullptr;
    engine::GameObject* rig = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    CMvCamController* cam = nullptr;
    engine::GameObject* wall = nullptr;
    LimitCamera* limit = nullptr;
    // Holds the zooms announced after construction, in order, so tests can count requests as well
    // as read their targets.
    std::vector<ZoomCameraSignal> zooms;

    // The default wall position is the left edge of a 16:9 view of size 5: the half width is 5 *
    // 1920 / 1080 = 8.889.
    explicit Rig(float speedZoom = 4, engine::Vector2 screen = {1920, 1080}, float size = 5,
                 float wallX = -8.889f) {
        // Set before the objects are finished, because the wall's starting place depends on the
        // screen's width.
        cameras.SetScreenSize(screen);
        bus = &container.InstallSignalBus();
        container.DeclareSignal<ZoomCameraSignal>();
        container.DeclareSignal<SignalShakeCamera>();
        container.DeclareSignal<BallRevived>();
        container.DeclareSignal<CutScene>();
        container.BindInstance(CMvCamController::Setting{speedZoom});
        // The objects stay under construction until FinishConstruction hands them the container,
        // so sizes, wall position and collider are all in place when the components start.
        rig = &runtime.CreateUnderConstruction("FollowCamera");
        vcam = &rig->AddComponent<engine::VirtualCamera>();
        vcam->orthographicSize = size;
        // Without damping the view reaches its goal at once, so positions can be compared after a
        // few frames.
        vcam->damping = {0, 0};
        rig->AddComponent<engine::CameraConfiner2D>();
        cam = &rig->AddComponent<CMvCamController>();
        // A child of the camera rig, so its position is relative to the view and following a
        // target does not change it.
        wall = &runtime.CreateUnderConstruction("LimitCamera", &rig->transform());
        wall->transform().SetLocalPosition({wallX, 0, 0});
        wall->AddComponent<engine::BoxCollider2D>().SetSize({1, 20});
        limit = &wall->AddComponent<LimitCamera>();
        runtime.FinishConstruction(*rig, &container);
        bus->Subscribe<ZoomCameraSignal>(this,
                                         std::function<void(const ZoomCameraSignal&)>(
                                             [this](const ZoomCameraSignal& s) { zooms.push_back(s); }));
        // Lets work that waits for the first frame finish, so a test starts from a settled rig.
        Frames(1);
    }
    // Runs before the members are destroyed, so the scene's components go while the bus, the
    // container and the physics world are still there.
    ~Rig() { runtime.DestroySceneObjects(runtime.activeScene()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(FRAME);
    }
    // Adding one half rounds to the nearest frame, since a quotient such as 0.12 / 0.02 may fall
    // just under 6 and would be cut to 5.
    void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }
    float WallX() const { return wall->transform().localPosition().x; }
};

TEST(CMvCamController, EveryZoomLastsTwoOverTheSpeedAndIsAnnouncedFirst) {
    struct Case {
        float speedZoom;
        float seconds;
    };
    // The duration is 2 / speedZoom: 2 / 4 = 0.5 s, 2 / 1 = 2 s and 2 / 2.5 = 0.8 s, whatever the
    // distance between the sizes.
    for (Case c : {Case{4, 0.5f}, Case{1, 2.0f}, Case{2.5f, 0.8f}}) {
        SCOPED_TRACE(c.speedZoom);
        Rig r(c.speedZoom);
        EXPECT_FLOAT_EQ(r.cam->timeZoom, c.seconds);
        EXPECT_FLOAT_EQ(r.cam->defautSize(), 5);
        r.cam->ZoomOut(7);
        ASSERT_EQ(r.zooms.size(), 1u);
        EXPECT_FLOAT_EQ(r.zooms[0].TargetZoom, 7);
        EXPECT_FLOAT_EQ(r.zooms[0].TimeZoom, c.seconds);
        EXPECT_FLOAT_EQ(r.cam->currentSize, 5) << "the signal goes out before the zoom starts";
        const int frames = static_cast<int>(c.seconds / FRAME + 0.5f);
        // For 0.5 s there are 25 frames. After 12 of them the size is 5 + 2 * 12 * 0.02 / 0.5 =
        // 5.96, another 12 leave it at 6.92, and the 25th lands on 7.
        r.Frames(frames / 2);
        EXPECT_NEAR(r.cam->currentSize, 5 + 2 * (frames / 2) * FRAME / c.seconds, 0.001f) << "linear";
        EXPECT_FLOAT_EQ(r.vcam->orthographicSize, r.cam->currentSize);
        r.Frames(frames - frames / 2 - 1);
        EXPECT_LT(r.cam->currentSize, 7) << "not before the zoom time";
        r.Frames(1);
        EXPECT_FLOAT_EQ(r.cam->currentSize, 7);
        EXPECT_FLOAT_EQ(r.vcam->orthographicSize, 7);
        r.cam->ZoomIn();
        r.Seconds(c.seconds);
        EXPECT_FLOAT_EQ(r.cam->currentSize, 5);
        ASSERT_EQ(r.zooms.size(), 2u);
        EXPECT_FLOAT_EQ(r.zooms[1].TargetZoom, 5);
    }
}

TEST(CMvCamController, ARevivedBallSeesTheNormalView) {
    Rig r(4);
    r.cam->ZoomOut(8);
    // Longer than the 0.5 s zoom, so the view rests at 8 when the revive arrives.
    r.Seconds(0.6f);
    r.bus->Fire(BallRevived{});
    ASSERT_EQ(r.zooms.size(), 2u);
    EXPECT_FLOAT_EQ(r.zooms[1].TargetZoom, 5);
    r.Seconds(0.5f);
    EXPECT_FLOAT_EQ(r.cam->currentSize, 5);
}

TEST(CMvCamController, OverlappingShakesStopWhenTheFirstTimerRunsOut) {
    Rig r;
    r.bus->Fire(SignalShakeCamera(2, 0.5f));
    r.Seconds(0.2f);
    EXPECT_FLOAT_EQ(r.vcam->noiseAmplitude, 2);
    // The first shake ends at 0.5 s and this one, started at 0.2 s, at 1.2 s. The checks fall at
    // 0.4 s, where the amplitude is 3, at 0.52 s, where the first timer has already set it to 0,
    // and at 1.52 s, after both.
    r.bus->Fire(SignalShakeCamera(3, 1.0f));
    r.Seconds(0.2f);
    EXPECT_FLOAT_EQ(r.vcam->noiseAmplitude, 3) << "the later one's";
    r.Seconds(0.12f);
    EXPECT_FLOAT_EQ(r.vcam->noiseAmplitude, 0) << "the first timer stills the view";
    r.Seconds(1.0f);
    EXPECT_FLOAT_EQ(r.vcam->noiseAmplitude, 0);
}

TEST(CMvCamController, WidthsFollowTheScreen) {
    Rig wide(4, {2340, 1080});
    // The view is twice the size high, here 10, so its width is 10 * 2340 / 1080 = 21.667. The
    // default width keeps 16:9 whatever the screen: 10 * 16 / 9 = 17.778.
    EXPECT_NEAR(wide.cam->GetWidth(), 21.667f, 0.001f);
    EXPECT_NEAR(wide.cam->DefautWidth(), 17.778f, 0.001f);
    EXPECT_NEAR(wide.cam->GetScreenWidthHeightCamera().y, 10, 1e-5f);
    EXPECT_NEAR(wide.cam->ScaleSizeWithDeFault().first, 2.1667f, 0.0001f);
    EXPECT_NEAR(wide.cam->ScaleSizeWithDeFault().second, 1.7777778f, 1e-6f);
}

// The level's bounds become the confiner: following a target far right, the view stops at the
// bounds' right edge, at the normal size and zoomed out.
TEST(CameraBoundController, TheLevelBoundsHoldTheViewInside) {
    Rig r;
    engine::GameObject& bounds = r.runtime.CreateObject("CameraBounds");
    bounds.transform().SetPosition({10, 0, 0});
    auto& polygon = bounds.AddComponent<engine::PolygonCollider2D>();
    polygon.SetTrigger(true);
    // The points are local. With the object at x = 10 the bounds cover 0 to 20 across and -6 to 6
    // in height, which is why the second point is expected at x = 20.
    polygon.SetPoints({{-10, -6}, {10, -6}, {10, 6}, {-10, 6}});
    bounds.AddComponent<CameraBoundController>();
    engine::GameObject& target = r.runtime.CreateObject("Ball");
    // Beyond the bounds both to the right and above, so both limits are tested at once.
    target.transform().SetPosition({50, 30, 0});
    r.vcam->Follow(&target);
    r.Frames(3);
    auto* confiner = r.rig->GetComponent<engine::CameraConfiner2D>();
    ASSERT_EQ(confiner->boundingShape().size(), 4u);
    EXPECT_FLOAT_EQ(confiner->boundingShape()[1].x, 20) << "in world units";
    // The centre stops half a view short of each edge: 20 - 8.889 across and 6 - 5 = 1 in height.
    EXPECT_NEAR(r.vcam->correctedPosition().x, 20 - 8.889f, 0.01f);
    EXPECT_NEAR(r.vcam->correctedPosition().y, 1, 0.01f);
    // At size 5.5 the half width is 9.778, just within the bounds' half width of 10, so the view
    // still fits. The centre moves to 20 - 9.778 and 6 - 5.5 = 0.5.
    r.cam->ZoomOut(5.5f);
    r.Seconds(0.6f);
    EXPECT_NEAR(r.vcam->correctedPosition().x, 20 - 9.778f, 0.01f);
    EXPECT_NEAR(r.vcam->correctedPosition().y, 0.5f, 0.01f);
}

TEST(LimitCamera, StaysAtTheViewsLeftEdgeOnWiderScreens) {
    struct Case {
        float screenWidth;
        float placed;
        float expected;
    };
    // The wall moves by the difference between the screen's half width and the 16:9 one and keeps
    // the offset it was placed with. At 2400 the half width is 11.111, so a wall at -8.0 moves by
    // 2.222 to -10.222; at 1920 nothing changes.
    for (Case c :
         {Case{2340, -8.889f, -10.833f}, Case{1920, -8.889f, -8.889f}, Case{2400, -8.0f, -10.222f}}) {
        SCOPED_TRACE(c.screenWidth);
        Rig r(4, {c.screenWidth, 1080}, 5, c.placed);
        EXPECT_NEAR(r.WallX(), c.expected, 0.001f);
        EXPECT_FLOAT_EQ(r.wall->transform().localPosition().y, 0);
    }
}

TEST(LimitCamera, FollowsTheZoomOverTheZoomTime) {
    struct Case {
        float screenWidth;
        float shift;
    };
    // The shift is the growth of the half width as the size goes from 5 to 7: 2 * 1920 / 1080 =
    // 3.556 and 2 * 2340 / 1080 = 4.333. After 0.2 s of 0.5 s the wall must have covered 0.4 of
    // it.
    for (Case c : {Case{1920, 3.556f}, Case{2340, 4.333f}}) {
        SCOPED_TRACE(c.screenWidth);
        Rig r(4, {c.screenWidth, 1080});
        const float start = r.WallX();
        r.cam->ZoomOut(7);
        r.Frames(10);  // 0.2 of the 0.5 s zoom
        EXPECT_NEAR(r.WallX(), start - c.shift * 0.4f, 0.002f);
        r.Frames(15);
        EXPECT_NEAR(r.WallX(), start - c.shift, 0.001f);
        r.cam->ZoomIn();
        r.Seconds(0.5f);
        EXPECT_NEAR(r.WallX(), start, 0.001f);
    }
}

TEST(LimitCamera, OpensForCutScenesAndClosesHalfASecondAfter) {
    Rig r;
    // The wall opens by turning its collider into a trigger, which bodies pass through, so this
    // flag is what the test watches.
    auto* box = r.wall->GetComponent<engine::BoxCollider2D>();
    r.bus->Fire(CutScene(CutSceneState::Start));
    EXPECT_TRUE(box->isTrigger());
    r.bus->Fire(CutScene(CutSceneState::Target));
    EXPECT_TRUE(box->isTrigger());
    r.bus->Fire(CutScene(CutSceneState::Back));
    r.Seconds(0.4f);
    EXPECT_TRUE(box->isTrigger());
    // Brings the time since Back to 0.52 s, just past the half second.
    r.Seconds(0.12f);
    EXPECT_FALSE(box->isTrigger());

    // Back twice: only the last one's timer counts.
    r.bus->Fire(CutScene(CutSceneState::Start));
    r.bus->Fire(CutScene(CutSceneState::Back));
    r.Seconds(0.3f);
    // The first close would fall at 0.5 s and this one moves it to 0.8 s: still open at 0.6 s,
    // closed at 0.82 s.
    r.bus->Fire(CutScene(CutSceneState::Back));
    r.Seconds(0.3f);
    EXPECT_TRUE(box->isTrigger());
    r.Seconds(0.22f);
    EXPECT_FALSE(box->isTrigger());
}

TEST(LimitCamera, ANewCutSceneKeepsTheWallOpenDespiteAnEarlierPendingClose) {
    Rig r;
    auto* box = r.wall->GetComponent<engine::BoxCollider2D>();
    r.bus->Fire(CutScene(CutSceneState::Start));
    r.bus->Fire(CutScene(CutSceneState::Back));
    r.Seconds(0.2f);
    // The close asked for by Back is due 0.3 s from now. Start has to cancel it, or the wall would
    // shut in the middle of the new scene.
    r.bus->Fire(CutScene(CutSceneState::Start));
    r.Seconds(1.0f);
    EXPECT_TRUE(box->isTrigger());
}

TEST(LimitCamera, StopsListeningWhenDestroyed) {
    Rig r;
    r.runtime.Destroy(*r.wall);
    // A frame passes so that the destruction is complete before signals are sent. The zoom must
    // then still run to its end with no wall to move.
    r.Frames(1);
    r.cam->ZoomOut(7);
    r.bus->Fire(CutScene(CutSceneState::Start));
    r.Seconds(0.6f);
    EXPECT_FLOAT_EQ(r.cam->currentSize, 7);
}

// Registers the follow camera components, parses the JSON tree and instantiates it in the active
// scene. No container is passed, so a component built this way has to find its camera by itself.
engine::GameObject& BuildFromTemplate(engine::Runtime& runtime, const nlohmann::json& tree) {
    engine::ComponentRegistry registry;
    RegisterFollowCameraComponents(registry);
    engine::TemplateLoader loader(engine::Resources::Default(), registry);
    engine::TemplateResult parsed = loader.Parse(tree, "test-level");
    EXPECT_TRUE(parsed.ok()) << parsed.ErrorText();
    std::vector<engine::TemplateError> errors;
    engine::GameObject& built =
        parsed.value->Instantiate(runtime, runtime.activeScene(), nullptr, nullptr, errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].ToString());
    return built;
}

// A ball passes through a zoom area built from a level template; leaving and coming back before
// the zoom-in ends zooms out again from wherever the size is.
TEST(ZoomCameraArea, EnteringZoomsOutLeavingZoomsInReenteringStartsFromTheCurrentSize) {
    Rig r(4);
    engine::GameObject& area = BuildFromTemplate(
        r.runtime, {{"name", "ZoomArea"},
                    {"transform", {{"position", {10, 0}}}},
                    {"components", {{{"type", "ZoomCameraArea"}, {"fields", {{"targetZoom", 7.0}}}}}}});
    // Added by hand because the template lists only the zoom component. The area covers x from 8
    // to 12, so a ball at 0 is outside and one at 10 is inside.
    auto& box = area.AddComponent<engine::BoxCollider2D>();
    box.SetSize({4, 4});
    box.SetTrigger(true);
    engine::GameObject& ball = r.runtime.CreateObject("Ball");
    ball.SetTag("Ball");
    ball.SetLayer(LAYER_BALL);
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    // Without gravity the ball stays where the test puts it, so only the moves below can enter or
    // leave the area.
    ball.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
    r.Frames(2);
    EXPECT_EQ(area.GetComponent<ZoomCameraArea>()->mvCam.Get(), r.cam) << "found in the scene";
    EXPECT_TRUE(r.zooms.empty());

    ball.transform().SetPosition({10, 0, 0});
    r.Seconds(0.6f);
    ASSERT_EQ(r.zooms.size(), 1u);
    EXPECT_FLOAT_EQ(r.zooms[0].TargetZoom, 7);
    EXPECT_FLOAT_EQ(r.cam->currentSize, 7);

    ball.transform().SetPosition({0, 0, 0});
    // 13 frames, about half of the 0.5 s zoom, so the size is near 6 when the ball comes back.
    r.Seconds(0.26f);
    ASSERT_EQ(r.zooms.size(), 2u);
    EXPECT_FLOAT_EQ(r.zooms[1].TargetZoom, 5);
    const float midway = r.cam->currentSize;
    EXPECT_GT(midway, 5.5f);
    EXPECT_LT(midway, 6.5f);

    ball.transform().SetPosition({10, 0, 0});
    r.Frames(1);
    ASSERT_EQ(r.zooms.size(), 3u);
    // One frame changes the size by 2 * 0.02 / 0.5 = 0.08, so the margin of 0.1 allows one more
    // step of zooming in but no jump to 5.
    EXPECT_GE(r.cam->currentSize, midway - 0.1f) << "no jump back to the normal size";
    r.Frames(1);
    EXPECT_GT(r.cam->currentSize, midway - 0.1f);
    r.Seconds(0.5f);
    EXPECT_FLOAT_EQ(r.cam->currentSize, 7);
}

TEST(ZoomCameraArea, OtherBodiesDoNotZoom) {
    Rig r(4);
    engine::GameObject& area = r.runtime.CreateObject("ZoomArea");
    area.AddComponent<ZoomCameraArea>().targetZoom = 8;
    auto& box = area.AddComponent<engine::BoxCollider2D>();
    box.SetSize({4, 4});
    box.SetTrigger(true);
    engine::GameObject& crate = r.runtime.CreateObject("Crate");
    // Overlaps the area from the start but has neither the Ball tag nor the ball's layer.
    crate.AddComponent<engine::BoxCollider2D>();
    crate.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
    r.Frames(5);
    EXPECT_TRUE(r.zooms.empty());
}

// The rig is the base class, so its constructor, including the first frame, is done before the
// ground and the ball are created.
struct CartScene : Rig {
    engine::GameObject& ground = runtime.CreateObject("Ground");
    engine::GameObject* cart = nullptr;
    engine::GameObject& ball = runtime.CreateObject("Ball");

    CartScene() : Rig(4) {
        // Half the ground's height below zero, so its top lies at y = 0. The cart, 1 high and
        // centred at 0.5, stands on it with its top at 1, where a ball of radius 0.5 rests at 1.5.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider2D>().SetSize({60, 1});
        cart = &BuildFromTemplate(
            runtime,
            {{"name", "Barrow"},
             {"layer", 11},
             {"transform", {{"position", {0, 0.5f}}}},
             {"components",
              {{{"type", "ZoomCameraInBarrow"},
                {"fields",
                 {{"radiusCheck", 1.0}, {"zoomOut", 7.5}, {"deltaPos", 0.5}, {"ballLayer", 512}}}}}}});
        cart->AddComponent<engine::BoxCollider2D>().SetSize({3, 1});
        ball.SetTag("Ball");
        ball.SetLayer(LAYER_BALL);
        ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
        ball.AddComponent<engine::Rigidbody2D>();
    }
    engine::Rigidbody2D& Body() { return *ball.GetComponent<engine::Rigidbody2D>(); }
};

TEST(ZoomCameraInBarrow, LandingOnTopZoomsOutAndLeavingZoomsInOnceNoLongerAbove) {
    CartScene s;
    s.ball.transform().SetPosition({0, 3, 0});
    s.Seconds(1.0f);
    ASSERT_EQ(s.zooms.size(), 1u);
    EXPECT_FLOAT_EQ(s.zooms[0].TargetZoom, 7.5f);

    // Thrown straight up: the contact ends but the ball is still above the cart.
    s.Body().SetGravityScale(0);
    // With no speed and no gravity the ball hovers where it is placed next, at x = 0.3, within the
    // cart's half width of 1.5.
    s.Body().SetVelocity({0, 0});
    s.ball.transform().SetPosition({0.3f, 4, 0});
    s.Seconds(0.5f);
    EXPECT_EQ(s.zooms.size(), 1u) << "no zoom-in while the ball is above the cart";
    EXPECT_TRUE(s.cart->GetComponent<ZoomCameraInBarrow>()->isCheckZoomIn) << "still checking";

    // The height stays at 4 and only x changes, so what triggers the zoom-in is that the ball is
    // no longer over the cart.
    s.ball.transform().SetPosition({8, 4, 0});
    s.Frames(2);
    ASSERT_EQ(s.zooms.size(), 2u);
    EXPECT_FLOAT_EQ(s.zooms[1].TargetZoom, 5);
    s.Seconds(0.5f);
    EXPECT_EQ(s.zooms.size(), 2u) << "zooms in once";
}

TEST(ZoomCameraInBarrow, ABallBumpingTheSideDoesNotZoom) {
    CartScene s;
    // At the cart's own height, so the contact comes from the side. The cart's left face is at
    // -1.5, which stops the ball's centre near -2 after about a third of a second.
    s.ball.transform().SetPosition({-4, 0.5f, 0});
    s.Body().SetVelocity({6, 0});
    s.Seconds(1.0f);
    EXPECT_LT(s.ball.transform().position().x, -1.4f) << "stopped by the cart's side";
    EXPECT_TRUE(s.zooms.empty());
}

TEST(CMvCamControllerSetting, ReadFromTheGameSettingsAndRefusedWhenNotPositive) {
    struct Case {
        nlohmann::json value;
        float expected;
        bool ok;
    };
    // Refused values leave the default of 1. The zoom lasts 2 / speedZoom, so 0 would never end
    // and -3 would give a negative time; the text value covers a wrong type.
    for (const Case& c :
         {Case{2.0, 2.0f, true}, Case{0.0, 1.0f, false}, Case{-3, 1.0f, false}, Case{"fast", 1.0f, false}}) {
        SCOPED_TRACE(c.value.dump());
        SettingsFile file;
        file.Use("GameSettingInstaller", {{"cameraSetting", {{"settingMove", {{"speedZoom", c.value}}}}}});
        CMvCamController::Setting setting;
        CMvCamController::ReadSetting(file, setting);
        EXPECT_FLOAT_EQ(setting.speedZoom, c.expected);
        EXPECT_EQ(file.ok(), c.ok);
        // The error has to give the full path of the key, so that whoever edits the settings can
        // find the entry.
        if (!c.ok) {
            EXPECT_NE(file.ErrorText().find("cameraSetting.settingMove.speedZoom"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace game::testing
