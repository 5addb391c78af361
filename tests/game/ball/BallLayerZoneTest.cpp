#include "BallFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/elements/ChangeSorttingLayer.h"

namespace game::testing {
namespace {

// The ball rolls through a sorting-layer zone: its picture is drawn on the zone's layer, one order
// behind the zone's, while inside, and goes back to its own layer when it leaves.
TEST_F(BallTest, ASortingLayerZoneRedrawsTheBallWhileItIsInside) {
    engine::RenderSystem render(stage->runtime());
    render.sortingLayers().Configure({"Terrain", "Element", "FrontCharacter"});
    Load({0, 0.5f}, [](BallStage& s, engine::Scene&) {
        s.Ground(0, 200);
        engine::GameObject& bush = s.Box("Bush", {4, 1.5f}, {2, 3}, BallStage::LAYER_ELEMENT, "Element", true);
        auto& zone = bush.AddComponent<ChangeSorttingLayer>();
        zone.sorttingLayerName = "Element";
        zone.orderLayer = -5;
    });
    // The ball's picture, in place before the ball starts, as the gameplay scene builds it.
    engine::GameObject* display = ball().dataBiding();
    ASSERT_NE(display, nullptr);
    auto& picture = display->AddComponent<engine::SpriteRenderer>();
    picture.SetSortingLayerName("FrontCharacter");
    Step(10);
    const int own = picture.sortingLayerID();
    input().SetHorizontal(1);
    stage->StepUntil([this] { return position().x > 3.5f; }, 300);
    Step(2);
    EXPECT_EQ(picture.sortingLayerID(), render.sortingLayers().IdOf("Element"));
    EXPECT_EQ(picture.sortingOrder(), -6);
    stage->StepUntil([this] { return position().x > 6.5f; }, 300);
    Step(2);
    EXPECT_EQ(picture.sortingLayerID(), own) << "back on its own layer";
}

}  // namespace
}  // namespace game::testing
