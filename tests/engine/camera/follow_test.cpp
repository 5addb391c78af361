/*
 * Checks how a virtual camera trails its target: the snap on the first frame, the follow offset,
 * the dead zone, damping and noise. Each test sets up the rig, runs one frame to place the camera,
 * then moves the target or turns on noise and reads the real camera's position. The first test has
 * no such warm-up, since the snap is what it measures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct Rig {
    Runtime runtime;
    CameraSystem cameras{runtime};
    GameObject& target = runtime.CreateObject("Ball");
    GameObject& vcamObject = runtime.CreateObject("Follow");
    VirtualCamera& vcam = vcamObject.AddComponent<VirtualCamera>();
    GameObject& cameraObject = runtime.CreateObject("Main");
    Camera& camera = cameraObject.AddComponent<Camera>();
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();

    // Runs no frame, so that a test can still set offset, damping or dead zone before the first
    // one places the camera.
    Rig() {
        cameraObject.SetTag(Camera::MAIN_CAMERA_TAG);
        vcam.Follow(&target);
        vcam.orthographicSize = 5;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(FRAME);
    }
    Vector2 view() const { return camera.position(); }
};

TEST(Follow, FirstFrameSnapsToTheTargetAndOffset) {
    Rig rig;
    rig.vcam.followOffset = {2, 1};
    rig.target.transform().SetPosition({10, 3});
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.view().x, 12);
    EXPECT_FLOAT_EQ(rig.view().y, 4);
}

TEST(Follow, DeadZoneLetsTheTargetMoveWithoutTheCamera) {
    Rig rig;
    rig.vcam.damping = {0, 0};
    rig.vcam.deadZone = {0.2f, 0.2f};  // zone half width 0.2 × 8.889 = 1.778, half height 0.2 × 5 = 1
    rig.Frames(1);
    rig.target.transform().SetPosition({0.8f, -0.9f});
    // The target is 0.8 across and 0.9 down, inside the 1.778 by 1 zone, so the camera must not
    // move at all.
    rig.Frames(5);
    EXPECT_FLOAT_EQ(rig.view().x, 0);
    EXPECT_FLOAT_EQ(rig.view().y, 0);
    // Leaving the zone drags the camera just far enough to hold the target on the zone's edge.
    rig.target.transform().SetPosition({3, -2});
    rig.Frames(1);
    // 3 - 1.778 = 1.222 across, and -2 + 1 = -1 down.
    EXPECT_NEAR(rig.view().x, 3 - 0.2f * 5 * 1920 / 1080.0f, 1e-4f);
    EXPECT_NEAR(rig.view().y, -2 + 1, 1e-4f);
}

TEST(Follow, DampingCoversNinetyNinePercentInTheDampingTime) {
    Rig rig;
    rig.vcam.damping = {1.0f, 0.5f};
    rig.Frames(1);
    rig.target.transform().SetPosition({10, 10});
    rig.Frames(30);  // 0.5 s: y is done to 1%, x to 10%
    // 4.60517 is ln 100, so the distance left is 100^(-t / damping). Half of x's 1 s leaves 10%,
    // giving 9; all of y's 0.5 s leaves 1%, giving 9.9.
    EXPECT_NEAR(rig.view().x, 10 * (1 - std::exp(-4.60517f * 0.5f)), 0.01f);
    EXPECT_NEAR(rig.view().y, 9.9f, 0.01f);
    rig.Frames(30);
    EXPECT_NEAR(rig.view().x, 9.9f, 0.01f);
    EXPECT_GT(rig.view().x, 9.8f);
}

TEST(Follow, DampingIsTheSameAtAnyFrameRate) {
    Rig a, b;
    for (Rig* r : {&a, &b}) {
        r->vcam.damping = {0.8f, 0.8f};
        r->Frames(1);
        r->target.transform().SetPosition({6, 0});
    }
    // Both rigs run for one second, in 60 and in 30 frames. Closing a fixed share of the distance
    // per frame would put the first one ahead.
    for (int i = 0; i < 60; ++i) a.runtime.Frame(1.0f / 60.0f);
    for (int i = 0; i < 30; ++i) b.runtime.Frame(1.0f / 30.0f);
    EXPECT_NEAR(a.view().x, b.view().x, 1e-3f);
}

TEST(Follow, NoiseShakesAroundTheRestingPlaceAndStopsAtZero) {
    Rig rig;
    rig.vcam.damping = {0, 0};
    rig.Frames(1);
    rig.vcam.noiseAmplitude = 2;
    float maxOffset = 0;
    for (int i = 0; i < 60; ++i) {
        rig.Frames(1);
        maxOffset = std::max(maxOffset, rig.view().Length());
        // The target rests at the origin, so the view's length is the shake itself. The factor 1.5
        // leaves room for both axes at full swing together, 1.414.
        EXPECT_LE(rig.view().Length(), 2 * rig.vcam.noiseScale * 1.5f);
    }
    EXPECT_GT(maxOffset, 0.05f);
    rig.vcam.noiseAmplitude = 0;
    // One frame must bring the camera back exactly, so the shake may not build up in the followed
    // position.
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.view().x, 0);
    EXPECT_FLOAT_EQ(rig.view().y, 0);
}

}  // namespace
