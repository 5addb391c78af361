/*
 * Checks how the brain moves the real camera from one virtual camera to another. A shared scene
 * holds an active follow camera at the origin and an inactive end camera at (30, 8) with a higher
 * priority. Tests switch objects, priorities or blend time, step the runtime at 60 frames a
 * second, then read the pose and size that reached the real camera.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Members are built in declaration order, so the runtime must stay first: the camera system and
// the objects take it. The end camera is a pointer because it is added later, in the constructor
// body.
struct Scene {
    Runtime runtime;
    CameraSystem cameras{runtime};
    GameObject& followObject = runtime.CreateObject("Follow");
    VirtualCamera& follow = followObject.AddComponent<VirtualCamera>();
    GameObject& endObject = runtime.CreateObject("End");
    VirtualCamera* end = nullptr;
    GameObject& cameraObject = runtime.CreateObject("Main");
    Camera& camera = cameraObject.AddComponent<Camera>();
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();

    Scene() {
        cameraObject.SetTag(Camera::MAIN_CAMERA_TAG);
        follow.orthographicSize = 5;
        endObject.transform().SetPosition({30, 8});
        // Switched off before its camera is added, so that the follow camera is the live one after
        // the first frame despite the higher priority set below.
        endObject.SetActive(false);
        end = &endObject.AddComponent<VirtualCamera>();
        end->orthographicSize = 7;
        end->SetPriority(20);
        brain.defaultBlend = {Ease::InOutQuad, 1.0f};
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(FRAME);
    }
};

TEST(Blend, ActivatingAHigherPriorityCameraBlendsToItAndEndsOnIt) {
    Scene s;
    EXPECT_EQ(s.brain.activeVirtualCamera(), &s.follow);
    s.endObject.SetActive(true);
    // 30 frames are half of the 1 s blend: x should be near 15 of 30, and the size near 6, between
    // 5 and 7. The 31 frames further down carry it just past the end.
    s.Frames(30);
    EXPECT_TRUE(s.brain.isBlending());
    EXPECT_EQ(s.brain.activeVirtualCamera(), s.end);
    // InOutQuad is at one half at the half-way time.
    EXPECT_NEAR(s.camera.position().x, 15, 0.6f);
    EXPECT_GT(s.camera.orthographicSize, 5.5f);
    EXPECT_LT(s.camera.orthographicSize, 6.5f);
    s.Frames(31);
    EXPECT_FALSE(s.brain.isBlending());
    EXPECT_NEAR(s.camera.position().x, 30, 0.01f);
    EXPECT_NEAR(s.camera.position().y, 8, 0.01f);
    EXPECT_NEAR(s.camera.orthographicSize, 7, 0.01f);
}

TEST(Blend, DeactivatingTheCameraBlendsBackToTheFollowCamera) {
    Scene s;
    s.endObject.SetActive(true);
    s.Frames(70);
    s.endObject.SetActive(false);
    s.Frames(1);
    EXPECT_TRUE(s.brain.isBlending());
    EXPECT_EQ(s.brain.activeVirtualCamera(), &s.follow);
    s.Frames(60);
    EXPECT_NEAR(s.camera.position().x, 0, 0.01f);
    EXPECT_NEAR(s.camera.position().y, 0, 0.01f);
    EXPECT_NEAR(s.camera.orthographicSize, 5, 0.01f);
}

TEST(Blend, ABlendToAMovingTargetEndsOnItsCurrentPose) {
    Scene s;
    s.endObject.SetActive(true);
    for (int i = 0; i < 80; ++i) {
        // The target ends at 30 + 79 × 0.1 = 37.9. The blend is over after about 60 frames, so a
        // blend that aimed at the pose it saw at the start would miss.
        s.endObject.transform().SetPosition({30 + i * 0.1f, 8});
        s.Frames(1);
    }
    EXPECT_NEAR(s.camera.position().x, s.endObject.transform().position().x, 0.01f);
}

TEST(Blend, InterruptedBlendStartsFromWhereTheViewIs) {
    Scene s;
    s.endObject.SetActive(true);
    s.Frames(30);
    Vector2 midway = s.camera.position();
    s.endObject.SetActive(false);
    s.Frames(1);
    EXPECT_LT((s.camera.position() - midway).Length(), 0.1f);  // no jump back to the start
    s.Frames(60);
    EXPECT_NEAR(s.camera.position().x, 0, 0.01f);
}

TEST(Blend, EqualPrioritiesGoToTheLatestEnabled) {
    Scene s;
    GameObject& other = s.runtime.CreateObject("Other");
    other.transform().SetPosition({-5, 0});
    auto& third = other.AddComponent<VirtualCamera>();
    s.Frames(1);
    EXPECT_EQ(s.brain.activeVirtualCamera(), &third);
    s.follow.SetPriority(10);
    s.Frames(1);
    EXPECT_EQ(s.brain.activeVirtualCamera(), &s.follow);
}

TEST(Blend, ZeroTimeCutsAtOnce) {
    Scene s;
    // With no blend time a single frame must bring the whole change, so the values are compared
    // without the blend tolerance.
    s.brain.defaultBlend.time = 0;
    s.endObject.SetActive(true);
    s.Frames(1);
    EXPECT_FLOAT_EQ(s.camera.position().x, 30);
    EXPECT_FLOAT_EQ(s.camera.orthographicSize, 7);
}

}  // namespace
