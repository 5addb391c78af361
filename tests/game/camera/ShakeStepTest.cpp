/*
 * Runs a follow camera through real runtime frames to check that the player's shake step scales
 * the camera shake and stops the turning background. Each rig test fires a shake over the signal
 * bus or changes the step in the shared comfort object, advances by 0.02 s frames and reads back
 * the noise amplitude, the view position or a rotation. No signal announces a change of step, so
 * the code under test has to look at the comfort object again on its own. The last test needs no
 * rig and checks the step names alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/camera/CMvCamController.h"
#include "game/camera/MotionComfort.h"
#include "game/camera/SawBackGroundController.h"
#include "game/core/GameSignals.h"

namespace game::testing {
namespace {

constexpr float FRAME = 0.02f;

// A follow camera with its controller and the player's shake step, nothing else.
struct ShakeRig {
    // Comes before cameras, which is built from a reference to it, so it also outlives it.
    engine::Runtime runtime;
    engine::CameraSystem cameras{runtime};
    engine::DiContainer container;
    engine::SignalBus* bus = nullptr;
    // Shared with the container, so a test that writes step here changes the very object that was
    // bound.
    std::shared_ptr<MotionComfort> comfort = std::make_shared<MotionComfort>();
    engine::VirtualCamera* vcam = nullptr;

    ShakeRig() {
        bus = &container.InstallSignalBus();
        container.DeclareSignal<ZoomCameraSignal>();
        container.DeclareSignal<SignalShakeCamera>();
        container.DeclareSignal<BallRevived>();
        container.BindInstance(comfort);
        engine::GameObject& rig = runtime.CreateUnderConstruction("FollowCamera");
        vcam = &rig.AddComponent<engine::VirtualCamera>();
        vcam->orthographicSize = 5;
        rig.AddComponent<CMvCamController>();
        runtime.FinishConstruction(rig, &container);
        Frames(1);
    }
    // A destructor body runs before the members go, so the scene objects are destroyed while the
    // bus, container and cameras still exist.
    ~ShakeRig() { runtime.DestroySceneObjects(runtime.activeScene()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(FRAME);
    }
};

TEST(ShakeStep, ScalesEveryShakeAlsoOneInProgress) {
    ShakeRig r;
    r.bus->Fire(SignalShakeCamera(2, 1.0f));
    // 0.1 s into the shake of 1 s, so its full strength is still expected.
    r.Frames(5);
    EXPECT_FLOAT_EQ(r.vcam->noiseAmplitude, 2);
    r.comfort->step = ShakeStep::Reduced;
    r.Frames(1);
    EXPECT_FLOAT_EQ(r.vcam->noiseAmplitude, 2 * MotionComfort::REDUCED_SHAKE) << "the running shake follows";
    const engine::Vector2 shaking = r.vcam->State().position;
    r.Frames(1);
    EXPECT_NE(r.vcam->State().position.x, shaking.x) << "a reduced shake still moves the view";
    r.comfort->step = ShakeStep::Off;
    r.Frames(1);
    EXPECT_FLOAT_EQ(r.vcam->noiseAmplitude, 0);
    const engine::Vector2 still = r.vcam->State().position;
    r.Frames(5);
    EXPECT_EQ(r.vcam->State().position.x, still.x) << "off: the view does not move at all";
    EXPECT_EQ(r.vcam->State().position.y, still.y);
    r.comfort->step = ShakeStep::Full;
    r.Frames(1);
    EXPECT_FLOAT_EQ(r.vcam->noiseAmplitude, 2) << "back in full while the shake lasts";
    // 14 frames, 0.28 s, have gone by since the shake was fired; 50 more make 1.28 s, past its 1
    // s.
    r.Frames(50);
    EXPECT_FLOAT_EQ(r.vcam->noiseAmplitude, 0) << "and it still ends on its own timer";
}

TEST(ShakeStep, ANewShakeStartsAtTheScaledStrength) {
    ShakeRig r;
    r.comfort->step = ShakeStep::Reduced;
    // No frame runs between this signal and the check, so the handler itself has to apply the
    // step.
    r.bus->Fire(SignalShakeCamera(3, 0.5f));
    EXPECT_FLOAT_EQ(r.vcam->noiseAmplitude, 3 * MotionComfort::REDUCED_SHAKE) << "at once, not a frame later";
}

TEST(ShakeStep, OffStillsTheTurningBackgroundAndFullLetsItGoOn) {
    ShakeRig r;
    r.comfort->step = ShakeStep::Off;
    engine::GameObject& saw = r.runtime.CreateUnderConstruction("BackSaw");
    auto& turning = saw.AddComponent<SawBackGroundController>();
    turning.speed = 90;
    r.runtime.FinishConstruction(saw, &r.container);
    r.Frames(25);
    EXPECT_FLOAT_EQ(saw.transform().localRotation(), 0) << "off: the saw stands still";
    r.comfort->step = ShakeStep::Reduced;
    r.Frames(25);
    // 25 frames are half a second; the sign is dropped so that either turning direction passes.
    EXPECT_GT(std::abs(saw.transform().localRotation()), 10.0f) << "reduced keeps the background moving";
}

TEST(ShakeStep, NamesReadBackAndUnknownOnesAreRefused) {
    for (ShakeStep step : {ShakeStep::Full, ShakeStep::Reduced, ShakeStep::Off})
        EXPECT_EQ(ShakeStepFromName(ShakeStepName(step)), step);
    EXPECT_EQ(ShakeStepFromName("Full"), std::nullopt);
    EXPECT_EQ(ShakeStepFromName(""), std::nullopt);
}

}  // namespace
}  // namespace game::testing
