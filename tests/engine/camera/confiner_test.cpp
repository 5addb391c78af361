/*
 * Checks that a view rectangle is kept inside a level outline, first on the shape alone and then
 * through a virtual camera that follows a target out of bounds. The shape tests pass a wanted
 * centre and half the view's size to Confine and judge the answer with Fits or by distance. The
 * last test runs whole frames and judges the rectangle the real camera ends up showing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner2D.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/ConfinerShape.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

constexpr float ASPECT = 1920.0f / 1080.0f;

// A level outline with a step: low ceiling on the left, a tall room on the right (not convex).
std::vector<Vector2> StepPolygon() {
    // The corridor spans x -10 to 25 and is 12 high; the room spans x 25 to 60 and is 20 high.
    // Both share the floor at y = -6.
    return {{-10, -6}, {60, -6}, {60, 14}, {25, 14}, {25, 6}, {-10, 6}};
}

// Half the view's width and height: size 5.4 gives 9.6 by 5.4.
Vector2 Half(float size) {
    return {size * ASPECT, size};
}

class ConfinerAtSize : public testing::TestWithParam<float> {};

TEST_P(ConfinerAtSize, KeepsTheWholeViewInsideTheStepPolygon) {
    ConfinerShape shape;
    shape.SetPolygon(StepPolygon());
    Vector2 half = Half(GetParam());
    for (float x = -30; x <= 80; x += 1.7f)
        for (float y = -20; y <= 30; y += 1.3f) {
            Vector2 wanted{x, y};
            Vector2 got = shape.Confine(wanted, half);
            ASSERT_TRUE(shape.Fits(got, half))
                << "wanted " << x << "," << y << " got " << got.x << "," << got.y;
            // A centre that already fits must come back unchanged, or the camera would drift
            // inside the bounds.
            if (shape.Fits(wanted, half)) {
                EXPECT_FLOAT_EQ(got.x, wanted.x);
                EXPECT_FLOAT_EQ(got.y, wanted.y);
            }
        }
}

TEST_P(ConfinerAtSize, ChoosesTheNearestPlaceThatFits) {
    ConfinerShape shape;
    shape.SetPolygon(StepPolygon());
    Vector2 half = Half(GetParam());
    for (Vector2 wanted :
         {Vector2{-40, 0}, Vector2{40, 40}, Vector2{0, 20}, Vector2{70, -20}, Vector2{24, 12}}) {
        Vector2 got = shape.Confine(wanted, half);
        float best = 1e9f;
        // Searches a 0.25 grid for the closest centre that fits. The confiner may beat the grid
        // but must not be farther away; 1e-3 allows for rounding.
        for (float x = -20; x <= 70; x += 0.25f)
            for (float y = -10; y <= 20; y += 0.25f)
                if (shape.Fits({x, y}, half)) best = std::min(best, (Vector2{x, y} - wanted).Length());
        EXPECT_LE((got - wanted).Length(), best + 1e-3f) << wanted.x << "," << wanted.y;
    }
}

// 5.4 is the default view (10.8 high); 6.9 is zoomed out to nearly the low corridor's limit (12 high).
INSTANTIATE_TEST_SUITE_P(DefaultAndZoomedOut, ConfinerAtSize, testing::Values(5.4f, 6.9f));

TEST(Confiner, ViewTallerThanTheCorridorStaysInTheTallRoom) {
    ConfinerShape shape;
    shape.SetPolygon(StepPolygon());
    // Half is 14.2 by 8 here, so the view is about 28.4 by 16: too high for the corridor, but
    // within the room's 35 by 20.
    Vector2 half = Half(8.0f);  // 16 high: only the right room (20 high, 35 wide) can hold it... not 28 wide
    Vector2 got = shape.Confine({-10, 0}, half);
    EXPECT_TRUE(shape.Contains(got));
    EXPECT_GT(got.x, 25.0f);
}

TEST(Confiner, ViewLargerThanThePolygonSettlesInsideIt) {
    ConfinerShape shape;
    shape.SetPolygon({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
    // The view is 19.2 by 10.8 and the box 10 by 4, so no centre fits; the answer must settle at
    // the middle, (5, 2).
    Vector2 got = shape.Confine({100, 100}, Half(5.4f));
    EXPECT_NEAR(got.x, 5.0f, 0.05f);
    EXPECT_NEAR(got.y, 2.0f, 0.05f);
}

TEST(Confiner, VirtualCameraFollowingOutOfBoundsKeepsTheViewInside) {
    Runtime runtime;
    CameraSystem cameras(runtime);
    GameObject& target = runtime.CreateObject("Ball");
    GameObject& rig = runtime.CreateObject("Rig");
    auto& vcam = rig.AddComponent<VirtualCamera>();
    vcam.damping = {0, 0};
    vcam.Follow(&target);
    auto& confiner = rig.AddComponent<CameraConfiner2D>();
    confiner.SetBoundingShape(StepPolygon());
    GameObject& cam = runtime.CreateObject("Main");
    cam.SetTag(Camera::MAIN_CAMERA_TAG);
    auto& camera = cam.AddComponent<Camera>();
    cam.AddComponent<CameraBrain>();
    for (float size : {5.4f, 6.9f}) {
        vcam.orthographicSize = size;
        for (int i = 0; i < 240; ++i) {
            float t = i / 240.0f * 2 * PI;
            // An ellipse with x from -25 to 75 and y from -16 to 24, well past the outline on each
            // side. Without damping the camera asks for these places at once.
            target.transform().SetPosition({25 + 50 * std::cos(t), 4 + 20 * std::sin(t)});
            runtime.Frame(1.0f / 60.0f);
            Bounds2D view = camera.viewRect();
            // The confiner has to move the view, not shrink it to make it fit.
            ASSERT_NEAR(camera.orthographicSize, size, 1e-6f);
            ASSERT_TRUE(confiner.Fits(view.center(), view.size() * 0.5f))
                << "frame " << i << " size " << size;
        }
    }
}

}  // namespace
