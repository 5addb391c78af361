#include <gtest/gtest.h>

#include <functional>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"
#include "game/camera/CMvCamController.h"
#include "support/GameFixture.h"

namespace game::testing {
namespace {

// The gameplay scene as the game wires it: the shipped zoom speed reaches a follow camera built in
// the scene, whose zooms go out on the scene's bus, and level templates can name the components.
TEST_F(GameTest, GameplaySceneWiresTheFollowCamera) {
    PlayLevel(1, 1);
    EXPECT_FLOAT_EQ(scene().Resolve<CMvCamController::Setting>().speedZoom, 2.0f);
    for (const char* name :
         {"CMvCamController", "CameraBoundController", "ZoomCameraArea", "ZoomCameraInBarrow", "LimitCamera",
          "DameController", "SensorController", "ChildInParent", "ChangerRenderLayer", "ChangeSorttingLayer",
          "Boat", "TreeFrontOfBall", "SpineElement", "Ellement"})
        EXPECT_TRUE(engine::ComponentRegistry::Default().IsRegistered(name)) << name;

    engine::GameObject& rig = runtime().CreateUnderConstruction("FollowCamera");
    rig.AddComponent<engine::VirtualCamera>().orthographicSize = 5;
    auto& cam = rig.AddComponent<CMvCamController>();
    runtime().FinishConstruction(rig, &scene());
    EXPECT_FLOAT_EQ(cam.timeZoom, 1.0f);
    float announced = 0;
    bus().Subscribe<ZoomCameraSignal>(&announced,
                                      std::function<void(const ZoomCameraSignal&)>(
                                          [&](const ZoomCameraSignal& s) { announced = s.TimeZoom; }));
    cam.ZoomOut(6);
    EXPECT_FLOAT_EQ(announced, 1.0f);
    bus().UnsubscribeAll(&announced);
}

}  // namespace
}  // namespace game::testing
