/*
 * Checks the moving backgrounds and the short-lived visual effects on a small hand-built stage
 * instead of a real level. The stage holds a runtime, its systems, a container with a signal bus
 * and a fake follow camera whose values a test sets directly. Objects are mostly assembled under
 * construction, so their fields are in place before their components start, and then run frame by
 * frame at a fixed 1/60 s, which turns each duration into a frame count. Zooms reach the
 * background camera as signals on the bus, while effects are started by calling them and are
 * expected to switch themselves off. The map type is a global, set through a guard that clears it
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "game/camera/ActiveByTypeMap.h"
#include "game/camera/CameraBackGroundController.h"
#include "game/elements/ChangeSorttingLayer.h"
#include "game/camera/EffectControllers.h"
#include "game/camera/FactoryCreateLoopBackGround.h"
#include "game/elements/IChangeRenderLayer.h"
#include "game/camera/ParallaxController.h"
#include "game/camera/SawBackGroundController.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"

using namespace engine;
using namespace game;

namespace {

// 60 frames make one second. Tests usually run a few more than a duration needs, such as 70 for a
// 1 s zoom, so that rounding cannot leave it unfinished.
constexpr float FRAME = 1.0f / 60;

class FakeFollowCamera : public IFollowCamera {
  public:
    // The width fits the other defaults, 2 * 5 * 16/9 = 17.7778, but nothing recomputes it when a
    // test changes size or aspect.
    float size = 5, defaut = 5, width = 17.7778f, aspect = 1920.0f / 1080.0f;
    float currentSize() const override { return size; }
    float defautSize() const override { return defaut; }
    float GetWidth() const override { return width; }
    // The screen's aspect comes first and the 16:9 reference second, the same order
    // BackgroundScale takes them in.
    std::pair<float, float> ScaleSizeWithDeFault() const override { return {aspect, 1.7777778f}; }
};

struct Stage {
    // The container and the follow camera outlive the objects that use them, as a scene's do.
    DiContainer container;
    FakeFollowCamera follow;
    AnimationSystem animation;
    Runtime runtime;
    CameraSystem cameras{runtime};
    RenderSystem render{runtime};

    Stage() {
        runtime.AddSystem(animation);
        SignalBus& bus = container.InstallSignalBus();
        bus.DeclareSignal<ZoomCameraSignal>();
        // "Element" has to be configured here for the sorting layer test to look up its id.
        render.sortingLayers().Configure({"Default", "Element", "FrontCharacter"});
    }
    // Runs before the members are destroyed, so the runtime still exists when the animation system
    // is taken out of it.
    ~Stage() { runtime.RemoveSystem(animation); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(FRAME);
    }
    SignalBus& bus() { return container.Resolve<SignalBus>(); }
};

// Sets the global map type for one scope and clears it at the end, so no later test inherits it.
// It clears rather than restores, so guards must not be nested. Declare it before the Stage so
// that it outlasts the objects built there.
struct MapType {
    explicit MapType(GameStatic::TYPEMAP type) { GameStatic::CURRENT_TYPE_MAP = type; }
    ~MapType() { GameStatic::CURRENT_TYPE_MAP.reset(); }
};

// Builds a background camera of size 6 with a picture below it. The size, the child and mvCam are
// set before construction finishes because the controller takes its starting values from them. A
// test that wants other follow camera values must therefore set them before calling this. The one
// frame at the end lets the controller start.
CameraBackGroundController& BackgroundCamera(Stage& s) {
    GameObject& cam = s.runtime.CreateUnderConstruction("BackgroundCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 6;
    s.runtime.CreateObject("BackGround", &cam.transform());
    auto& controller = cam.AddComponent<CameraBackGroundController>();
    controller.mvCam = &s.follow;
    s.runtime.FinishConstruction(cam, &s.container);
    s.Frames(1);
    return controller;
}

}  // namespace

// A 16:9 screen gets a scale of 1.7 and a wider one gets more. Both axes take the same factor, so
// the picture is enlarged without being stretched.
TEST(CameraBackGround, ThePictureIsScaledToTheScreen) {
    EXPECT_FLOAT_EQ(CameraBackGroundController::BackgroundScale(1920.0f / 1080, 1.7777778f), 1.7f);
    EXPECT_NEAR(CameraBackGroundController::BackgroundScale(2340.0f / 1080, 1.7777778f), 2.028f, 0.001f);
    Stage s;
    s.follow.aspect = 2340.0f / 1080;
    auto& controller = BackgroundCamera(s);
    ASSERT_NE(controller.background, nullptr);
    EXPECT_NEAR(controller.background->localScale().x, 2.028f, 0.001f);
    EXPECT_NEAR(controller.background->localScale().y, 2.028f, 0.001f);
}

// The target is the background's own 6 plus a third of the follow camera's change from 5, held
// between 5.4 and 8. A zoom to 8 gives 6 + 3/3 = 7, one to 20 gives 6 + 15/3 = 11, cut to 8, and
// one to -10 gives 6 - 15/3 = 1, raised to 5.4.
TEST(CameraBackGround, ZoomsByAThirdOfTheFollowCameraWithinItsLimits) {
    Stage s;
    auto& controller = BackgroundCamera(s);
    Camera* camera = controller._camera;
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
    // The signal carries the follow camera's target size and the seconds the zoom takes.
    s.bus().Fire(ZoomCameraSignal(8, 1));
    s.Frames(70);
    EXPECT_NEAR(camera->orthographicSize, 7, 1e-4f) << "a follow zoom from 5 to 8 moves the background by +1";
    s.bus().Fire(ZoomCameraSignal(20, 0.5f));
    s.Frames(40);
    EXPECT_NEAR(camera->orthographicSize, 8, 1e-4f) << "never above 8";
    s.bus().Fire(ZoomCameraSignal(-10, 0.5f));
    s.Frames(40);
    EXPECT_NEAR(camera->orthographicSize, 5.4f, 1e-4f) << "never below 5.4";
}

// Each zoom aims from the background's own size, so a zoom cut short by the next one (a zone left
// early, a revive's zoom in) or clipped at its limits leaves the background where it started.
TEST(CameraBackGround, AZoomCutShortOrClippedLeavesNoDrift) {
    struct Row {
        const char* what;
        float firstTarget;
        int framesBeforeBack;
    };
    // At 30 frames the 1 s zoom is half done; at 70 it has finished and rests on its limit. If
    // changes were added to the current size instead, a zoom to 20 would gain only 2 of its 5 on
    // the way up and lose all 5 on the way back.
    const Row rows[] = {{"zoom out cut short half way", 8, 30},
                        {"zoom out clipped at the top", 20, 70},
                        {"zoom in clipped at the bottom", -10, 70}};
    for (const Row& row : rows) {
        // A new stage for each row, so drift from one row cannot hide or cause a failure in the
        // next.
        Stage s;
        auto& controller = BackgroundCamera(s);
        s.bus().Fire(ZoomCameraSignal(row.firstTarget, 1));
        s.Frames(row.framesBeforeBack);
        s.bus().Fire(ZoomCameraSignal(5, 1));  // back to the follow camera's own size
        s.Frames(70);
        EXPECT_NEAR(controller._camera->orthographicSize, 6, 1e-4f) << row.what;
        // Zooming out once more shows that the base size itself is unchanged, not just that the
        // camera came to rest at 6.
        s.bus().Fire(ZoomCameraSignal(8, 1));
        s.Frames(70);
        EXPECT_NEAR(controller._camera->orthographicSize, 7, 1e-4f) << row.what << ", then a full zoom out";
    }
}

TEST(CameraBackGround, StartsShiftedByAThirdOfTheFollowCamerasZoom) {
    Stage s;
    // Set before the controller exists, so the shift of (8 - 5) / 3 = 1 must come from its start,
    // with no signal fired.
    s.follow.size = 8;
    auto& controller = BackgroundCamera(s);
    EXPECT_NEAR(controller._camera->orthographicSize, 7, 1e-4f);
}

TEST(CameraBackGround, StopsListeningWhenDestroyed) {
    Stage s;
    auto& controller = BackgroundCamera(s);
    // Kept only as a key for asking the bus; it is not dereferenced after the object is gone.
    const void* receiver = &controller;
    // Without this the check at the end would also pass for a controller that had never
    // subscribed.
    ASSERT_TRUE(s.bus().HasSubscriptionsFor(receiver));
    s.runtime.Destroy(controller.gameObject());
    s.Frames(1);
    EXPECT_FALSE(s.bus().HasSubscriptionsFor(receiver)) << "a later zoom would reach a dead camera";
}

// In the game the zoom may be a signal of the project bus, heard through the level's bus: when the level
// goes, the project bus must keep nothing that calls into the camera.
TEST(CameraBackGround, ASceneUnloadLeavesNothingOfItOnTheProjectBus) {
    Stage s;
    // Here the signal is declared on the project's bus, unlike in the other tests, where the
    // stage's own container holds it.
    SignalBus& project = s.runtime.projectContainer().InstallSignalBus();
    project.DeclareSignal<ZoomCameraSignal>();
    s.runtime.scenes().Register({"Level", "", nullptr});
    s.runtime.scenes().LoadSceneNow("Level");
    GameObject& cam = s.runtime.CreateUnderConstruction("BackgroundCamera");
    cam.AddComponent<Camera>();
    auto& controller = cam.AddComponent<CameraBackGroundController>();
    controller.mvCam = &s.follow;
    // No container is passed, in contrast to BackgroundCamera, so that the controller is tied to
    // the loaded level; the assertion on its bus below confirms this.
    s.runtime.FinishConstruction(cam, nullptr);
    s.Frames(1);
    const void* receiver = &controller;
    ASSERT_NE(controller.signalBus, &project) << "it listens through the level's bus";
    // Listening through the level's bus registers the same receiver on the project bus, and that
    // entry is the one that could outlive the level.
    ASSERT_TRUE(project.HasSubscriptionsFor(receiver));
    s.runtime.scenes().UnloadActive();  // the level's bus ends before the camera object is destroyed
    EXPECT_FALSE(project.HasSubscriptionsFor(receiver));
    // A subscription left behind would now call into a destroyed camera. Nothing is compared
    // afterwards; the test passes by getting through these frames.
    project.Fire(ZoomCameraSignal(8, 1));
    s.Frames(2);
}

// Each candidate place takes one draw, and an even number puts a saw there. With draws alternating
// 4 and 7, places 0, 2, ... 18 of the 19 are filled, which makes 10 saws. Places are one view
// width of 20 apart, so saw k stands at 2k * 20 = 40k.
TEST(FactoryCreateLoopBackGround, AViewWidthOf20GivesNineteenCandidatesOnFactoryMaps) {
    MapType factory(GameStatic::TYPEMAP::Factory);
    Stage s;
    s.follow.width = 20;
    GameObject& strip = s.runtime.CreateUnderConstruction("Strip");
    auto& loop = strip.AddComponent<FactoryCreateLoopBackGround>();
    loop.mvCam = &s.follow;
    int draws = 0;
    loop.randomInt = [&] { return draws++ % 2 == 0 ? 4 : 7; };  // every other draw even
    std::vector<GameObject*> saws;
    loop.createSaw = [&](Transform& parent) {
        GameObject& saw = s.runtime.CreateObject("BgSaw", &parent);
        // Handed over hidden, so finding the saws active later shows that the strip switched them
        // on.
        saw.SetActive(false);
        saws.push_back(&saw);
        return &saw;
    };
    s.runtime.FinishConstruction(strip, &s.container);
    s.Frames(1);
    EXPECT_EQ(draws, 19);
    ASSERT_EQ(saws.size(), 10u);
    for (std::size_t k = 0; k < saws.size(); ++k) {
        EXPECT_FLOAT_EQ(saws[k]->transform().localPosition().x, 40.0f * k);
        EXPECT_FLOAT_EQ(saws[k]->transform().localPosition().y, 3.6f);
        EXPECT_TRUE(saws[k]->activeSelf());
    }
    EXPECT_FLOAT_EQ(loop.SIZE_PER_BG, 20);
}

TEST(FactoryCreateLoopBackGround, GrassMapsGetNoSaws) {
    MapType grass(GameStatic::TYPEMAP::Grass);
    Stage s;
    s.follow.width = 20;
    GameObject& strip = s.runtime.CreateUnderConstruction("Strip");
    auto& loop = strip.AddComponent<FactoryCreateLoopBackGround>();
    loop.mvCam = &s.follow;
    int made = 0;
    // The comma expression counts the call and returns null, so an unwanted request is noticed
    // without any saw being built.
    loop.createSaw = [&](Transform&) { return ++made, nullptr; };
    s.runtime.FinishConstruction(strip, &s.container);
    s.Frames(1);
    EXPECT_EQ(made, 0);
}

TEST(ActiveByTypeMap, ShowsDecorationOfTheLevelsMapTypeOnly) {
    MapType factory(GameStatic::TYPEMAP::Factory);
    Stage s;
    GameObject& pipes = s.runtime.CreateObject("Pipes");
    GameObject& pipe = s.runtime.CreateObject("Pipe", &pipes.transform());
    // Hidden beforehand to show that a matching map type also switches on the children, not just
    // the object holding the component.
    pipe.SetActive(false);
    pipes.AddComponent<ActiveByTypeMap>().typeMapActive = GameStatic::TYPEMAP::Factory;
    GameObject& flowers = s.runtime.CreateObject("Flowers");
    // The type can still be set after the component is added, because the choice is made in the
    // first frame.
    flowers.AddComponent<ActiveByTypeMap>().typeMapActive = GameStatic::TYPEMAP::Grass;
    s.Frames(1);
    EXPECT_TRUE(pipes.activeSelf());
    EXPECT_TRUE(pipe.activeSelf());
    EXPECT_FALSE(flowers.activeSelf());
}

TEST(Parallax, MovesByTheCamerasMovementTimesItsMultiplier) {
    Stage s;
    GameObject& cam = s.runtime.CreateObject("MainCamera");
    // The layer is given no camera, so this tag is what marks the one it should follow.
    cam.SetTag(Camera::MAIN_CAMERA_TAG);
    cam.AddComponent<Camera>();
    GameObject& layer = s.runtime.CreateObject("Hills");
    layer.transform().SetPosition({1, 2, 0});
    auto& parallax = layer.AddComponent<ParallaxController>();
    parallax.parallaxEffectMutiplier = {0.5f, 0.25f};
    // Lets the layer note where the camera starts; only movement after this frame shifts it.
    s.Frames(1);
    cam.transform().SetPosition({2, 1, -10});
    s.Frames(1);
    // The camera moves by (2, 1), so x becomes 1 + 2 * 0.5 = 2 and y becomes 2 + 1 * 0.25 = 2.25.
    // Its move to -10 in depth must leave the layer's z alone.
    EXPECT_NEAR(layer.transform().position().x, 2, 1e-5f);
    EXPECT_NEAR(layer.transform().position().y, 2.25f, 1e-5f);
    EXPECT_FLOAT_EQ(layer.transform().localPosition().z, 0);
}

TEST(SawBackGround, TurnsAtItsSpeedForever) {
    Stage s;
    GameObject& a = s.runtime.CreateObject("SawA");
    a.AddComponent<SawBackGroundController>().speed = 90;
    GameObject& b = s.runtime.CreateObject("SawB");
    b.AddComponent<SawBackGroundController>().speed = -180;
    GameObject& c = s.runtime.CreateObject("SawC");
    c.AddComponent<SawBackGroundController>();
    s.Frames(1);
    // Seconds for one full turn, 360 / 90 = 4; the direction is kept apart as a sign.
    EXPECT_FLOAT_EQ(a.GetComponent<SawBackGroundController>()->timeRotate, 4);
    EXPECT_FLOAT_EQ(b.GetComponent<SawBackGroundController>()->director, -1);
    s.Frames(60);
    // Angles compared the short way round, within a frame's turn.
    auto off = [](float angle, float expected) {
        // The second fmod brings negative differences into 0 to 360. For 359 against 1 the steps
        // are 358, then the shorter way round, 2.
        float d = std::fmod(std::fmod(angle - expected, 360.0f) + 360.0f, 360.0f);
        return std::min(d, 360 - d);
    };
    // One frame turns the saw by 90 / 60 = 1.5 degrees, and the faster one by 3, which the two
    // tolerances just cover.
    EXPECT_LE(off(a.transform().localRotation(), 90), 1.6f);
    EXPECT_LE(off(b.transform().localRotation(), -180), 3.1f);
    s.Frames(60 * 9);  // 10 s: 2.5 turns and 5 turns
    EXPECT_LE(off(a.transform().localRotation(), 900), 1.6f);
    EXPECT_LE(off(b.transform().localRotation(), -1800), 3.1f);
    // A saw whose speed was never set stays still.
    EXPECT_FLOAT_EQ(c.transform().localRotation(), 0);
}

namespace {

// Stands in for a character that can change its render layer and writes down each call in order,
// so the test can compare the whole history at once.
class LayerProbe : public Component, public IChangeRenderLayer {
  public:
    std::vector<std::string> calls;
    void ChangerRender(int layer, int order) override {
        calls.push_back("Changer " + std::to_string(layer) + " " + std::to_string(order));
    }
    void ResetRender() override { calls.push_back("Reset"); }
};

}  // namespace

// The zone reaches 1 unit from the origin each way. The ball crosses it at y = 0.55 and the rock
// at -0.55; their centres pass 1.1 apart, more than the two radii of 0.4, so they never touch. At
// speed 8, 90 frames carry each 12 units, right through and out again. Order 3 less one gives the
// 2 in the expected call.
TEST(ChangeSorttingLayer, MovesWhatEntersToItsLayerOneOrderBelowAndBackWhenItLeaves) {
    Stage s;
    // Works on the stage's runtime, so it is declared after the stage and destroyed before it.
    PhysicsWorld world(s.runtime);
    GameObject& zone = s.runtime.CreateObject("TreeFront");
    zone.transform().SetPosition({0, 0, 0});
    auto& area = zone.AddComponent<BoxCollider2D>();
    area.SetSize({2, 2});
    area.SetTrigger(true);
    auto& changer = zone.AddComponent<ChangeSorttingLayer>();
    changer.sorttingLayerName = "Element";
    changer.orderLayer = 3;
    GameObject& ball = s.runtime.CreateObject("Ball");
    ball.transform().SetPosition({-4, 0.55f, 0});
    auto& body = ball.AddComponent<Rigidbody2D>();
    // Without gravity the ball keeps its height and stays level with the zone.
    body.SetGravityScale(0);
    ball.AddComponent<CircleCollider2D>().SetRadius(0.4f);
    auto& probe = ball.AddComponent<LayerProbe>();
    GameObject& rock = s.runtime.CreateObject("Rock");
    rock.transform().SetPosition({4, -0.55f, 0});
    rock.AddComponent<Rigidbody2D>().SetGravityScale(0);
    rock.AddComponent<CircleCollider2D>().SetRadius(0.4f);
    s.Frames(1);
    EXPECT_EQ(changer.sorttingLayer, s.render.sortingLayers().IdOf("Element"));
    body.SetVelocity({8, 0});
    rock.GetComponent<Rigidbody2D>()->SetVelocity({-8, 0});
    s.Frames(90);
    int element = s.render.sortingLayers().IdOf("Element");
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Changer " + std::to_string(element) + " 2", "Reset"}))
        << "an object without IChangeRenderLayer passing through is left alone";
}

namespace {

// A skeleton reduced to clip names and their lengths in seconds, which is all the effects need to
// know when they end.
std::shared_ptr<const SkeletonData> EffectData() {
    std::string error;
    auto data = SkeletonData::FromJson(
        nlohmann::json::parse(R"({"name": "fx", "animations": {"animation": 0.5, "dead": 1.0}})"), error);
    EXPECT_TRUE(data) << error;
    return data;
}

// Builds an effect with its skeleton on a child, then hides it as if it were waiting in a pool. A
// test starts it by calling SetPosition, which shows it again. The runtime owns the object, so the
// reference holds only as long as the stage and the object's scene do.
template <class T>
T& Effect(Stage& s, const std::string& name) {
    GameObject& root = s.runtime.CreateUnderConstruction(name);
    GameObject& art = s.runtime.CreateObject("Art", &root.transform());
    art.AddComponent<SkeletonAnimation>().SetSkeletonData(EffectData(), false);
    auto& effect = root.AddComponent<T>();
    s.runtime.FinishConstruction(root, &s.container);
    root.SetActive(false);
    return effect;
}

}  // namespace

TEST(DeadEffect, CallsBackOnceWhenItsAnimationEnds) {
    Stage s;
    auto& dead = Effect<DeadEffectController>(s, "DeadEffect");
    int calls = 0;
    dead.SetPosition({3, 4, 0}, [&] { ++calls; });
    EXPECT_TRUE(dead.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(dead.transform().position().x, 3);
    // With the clip lengths from EffectData, the end falls after these 30 frames and before the 70
    // reached below.
    s.Frames(30);
    EXPECT_EQ(calls, 0);
    s.Frames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(dead.gameObject().activeSelf()) << "back to its pool";
    s.Frames(120);
    EXPECT_EQ(calls, 1);
    // A second use brings its own callback. A total of 2 rather than 3 shows that the first one
    // was dropped after it ran.
    dead.SetPosition({0, 0, 0}, [&] { ++calls; });
    s.Frames(70);
    EXPECT_EQ(calls, 2) << "once per use";
}

TEST(DeadEffect, NeverCallsBackWhenPutAwayBeforeItsEnd) {
    Stage s;
    auto& dead = Effect<DeadEffectController>(s, "DeadEffect");
    int calls = 0;
    dead.SetPosition({0, 0, 0}, [&] { ++calls; });
    s.Frames(20);
    dead.gameObject().SetActive(false);
    // Goes well past the moment the clip would have ended, so a callback that was merely delayed
    // would show up.
    s.Frames(80);
    EXPECT_EQ(calls, 0);
}

TEST(DeadEffect, NeverCallsBackWhenItsSceneIsUnloaded) {
    // Declared outside the block because the callback refers to it; it outlives the stage, so even
    // a call made during teardown would be counted.
    int calls = 0;
    {
        Stage s;
        s.runtime.scenes().Register({"Level", "", nullptr});
        s.runtime.scenes().LoadSceneNow("Level");
        auto& dead = Effect<DeadEffectController>(s, "DeadEffect");
        dead.SetPosition({0, 0, 0}, [&] { ++calls; });
        s.Frames(20);
        s.runtime.scenes().UnloadActive();
        s.Frames(80);
    }
    EXPECT_EQ(calls, 0);
}

TEST(JumpEffect, IsMirroredAtRandomOnBothAxes) {
    Stage s;
    auto& jump = Effect<JumpEffectController>(s, "JumpEffect");
    // Each SetPosition takes two draws, x first and then y, where true keeps the axis and false
    // flips it. The first pair gives (1, -1) and the second (-1, 1).
    std::vector<bool> draws{true, false, false, true};
    std::size_t next = 0;
    jump.coin = [&] { return draws[next++ % draws.size()]; };
    jump.SetPosition({1, 1, 0});
    EXPECT_EQ(jump.transform().localScale(), (Vector2{1, -1}));
    s.Frames(40);
    EXPECT_FALSE(jump.gameObject().activeSelf()) << "the puff ends with its animation";
    jump.SetPosition({1, 1, 0});
    EXPECT_EQ(jump.transform().localScale(), (Vector2{-1, 1}));
    std::set<std::pair<float, float>> seen;
    // Clearing the hook returns to the effect's own random draws. With fair draws, 40 tries miss
    // one of the four combinations about once in 25,000 runs.
    jump.coin = nullptr;
    for (int i = 0; i < 40; ++i) {
        jump.SetPosition({0, 0, 0});
        seen.insert({jump.transform().localScale().x, jump.transform().localScale().y});
    }
    EXPECT_EQ(seen.size(), 4u) << "all four mirrorings turn up";
}

TEST(TextCoinEffect, ShowsPlusTheValueRisesFadesAndEnds) {
    Stage s;
    GameObject& root = s.runtime.CreateUnderConstruction("TextCoin");
    auto& text = root.AddComponent<TextRenderer>("", 0.5f);
    auto& effect = root.AddComponent<TextCoinEffectController>();
    s.runtime.FinishConstruction(root, &s.container);
    root.SetActive(false);
    // Stands for the tint and transparency left by an earlier use; starting the effect must reset
    // them.
    text.SetColor({1, 0, 0, 0.2f});
    effect.SetPosition({2, 1, 0}, 25);
    EXPECT_EQ(text.text(), "+25");
    // The text starts 0.4 above the given point and then climbs 2 units in about half a second,
    // from 1.4 to 3.4.
    EXPECT_NEAR(root.transform().position().y, 1.4f, 1e-5f);
    EXPECT_FLOAT_EQ(text.color().a, 1);
    EXPECT_FLOAT_EQ(text.color().g, 1);
    s.Frames(31);
    EXPECT_NEAR(root.transform().position().y, 3.4f, 1e-3f);
    EXPECT_TRUE(root.activeSelf());
    s.Frames(31);
    EXPECT_FALSE(root.activeSelf());
    // The text is hidden while still half opaque, so the next start has to set the alpha back to
    // 1.
    EXPECT_NEAR(text.color().a, 0.5f, 1e-3f);
}

TEST(AutoDisable, TintsByGunTypeAndEndsAfterItsTime) {
    Stage s;
    GameObject& root = s.runtime.CreateUnderConstruction("Explosion");
    auto& particles = root.AddComponent<ParticleSystem>();
    auto& effect = root.AddComponent<AutoDisable>();
    effect.disableTime = 0.5f;
    s.runtime.FinishConstruction(root, &s.container);
    root.SetActive(false);
    // The type is chosen while the effect is hidden, and the colour is checked right after it is
    // shown, before any frame runs.
    effect.SetType(AutoDisable::Type::red);
    root.SetActive(true);
    EXPECT_EQ(particles.startColor, AutoDisable::RED);
    // 0.5 s is 30 frames, so the effect is still on at 25 and gone by 35.
    s.Frames(25);
    EXPECT_TRUE(root.activeSelf());
    s.Frames(10);
    EXPECT_FALSE(root.activeSelf());
    // The same object is used again, and the new colour must replace the one from its first use.
    effect.SetType(AutoDisable::Type::green);
    root.SetActive(true);
    EXPECT_EQ(particles.startColor, AutoDisable::GREEN);
}
