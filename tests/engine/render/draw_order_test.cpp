/*
 * Checks the order in which renderers are drawn, and what reaches the back end, by running whole
 * frames against a RecordingBackend. Each test puts renderers on a Stage, runs a frame and
 * compares the recorded object names or quads with what it expects. Sorting goes by sorting layer,
 * then order in layer, then distance, then age. Camera depth and culling masks, hidden renderers,
 * and line, tiled and custom drawing are covered as well.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A runtime with a main camera and a recording back end. The member order matters: cameras and
// render are initialised from runtime, and render also takes the address of backend, so both must
// be declared before them.
struct Stage {
    Runtime runtime;
    CameraSystem cameras{runtime};
    RecordingBackend backend;
    RenderSystem render{runtime, &backend};
    std::shared_ptr<Sprite> dot = Sprite::Create(PixelImage(20, 20, {255, 255, 255, 255}), "dot");

    // The tag is what lets tests reach this camera through cameras.mainCamera().
    Stage() {
        render.sortingLayers().Configure({"Background", "Default", "Element", "FrontCharacter"});
        GameObject& cam = runtime.CreateObject("Main");
        cam.SetTag(Camera::MAIN_CAMERA_TAG);
        cam.AddComponent<Camera>();
    }
    // Creates an object holding the 20 px dot and returns its renderer for later changes. The
    // order of calls matters to tests, because renderers equal in everything else are drawn oldest
    // first.
    SpriteRenderer& Add(const std::string& name, const std::string& layer, int order, float z = 0) {
        GameObject& o = runtime.CreateObject(name);
        o.transform().SetPosition({0, 0, z});
        auto& r = o.AddComponent<SpriteRenderer>(dot);
        r.SetSortingLayerName(layer);
        r.SetSortingOrder(order);
        return r;
    }
    // Advances the runtime by one step and returns the names drawn in that frame alone, so a test
    // can call it again after a change.
    std::vector<std::string> Frame() {
        runtime.Frame(1.0f / 60.0f);
        return backend.DrawnObjects();
    }
};

TEST(DrawOrder, SortingLayerFirstThenOrderInLayer) {
    Stage s;
    s.Add("ballFront", "FrontCharacter", 0);
    s.Add("water", "Element", 3);
    // An order of 100 does not lift the sky above other layers: order counts only within one
    // layer.
    s.Add("sky", "Background", 100);
    s.Add("boatBack", "Element", -1);
    s.Add("tree", "Default", 5);
    s.Add("ballInBoat", "Element", 2);
    EXPECT_EQ(s.Frame(),
              (std::vector<std::string>{"sky", "tree", "boatBack", "ballInBoat", "water", "ballFront"}));
}

TEST(DrawOrder, SameLayerAndOrderDrawsFarthestFirstThenOldestFirst) {
    Stage s;
    // Created first but drawn last, which shows that distance is compared before age. A larger z
    // is farther away.
    s.Add("near", "Default", 0, -1);
    s.Add("far", "Default", 0, 5);
    s.Add("first", "Default", 0, 0);
    s.Add("second", "Default", 0, 0);
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"far", "first", "second", "near"}));
}

TEST(DrawOrder, LayerAndOrderChangesAtRunTimeApplyNextFrame) {
    Stage s;
    auto& ball = s.Add("ball", "FrontCharacter", 0);
    s.Add("water", "Element", 3);
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"water", "ball"}));
    // A sorting-layer zone puts the ball behind the water: layer "Element", order 3 - 1.
    int element = s.render.sortingLayers().IdOf("Element");
    // Layer and order both have to change: the layer brings the ball level with the water, and
    // order 2 against 3 puts it underneath.
    ball.SetSortingLayerID(element);
    ball.SetSortingOrder(2);
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"ball", "water"}));
    EXPECT_EQ(ball.sortingLayerName(), "Element");
    // Reordering the layers themselves.
    ball.SetSortingLayerName("Background");
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"ball", "water"}));
    // The ball's own settings stay as they are; its layer moves from first to last, so it now
    // covers the water.
    s.render.sortingLayers().Configure({"Default", "Element", "Background"});
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"water", "ball"}));
}

TEST(DrawOrder, LayerIdsStayFixedWhenTheOrderChanges) {
    Stage s;
    int element = s.render.sortingLayers().IdOf("Element");
    // An id names a layer for good while its rank is its place in the list: Element moves to rank
    // 0 and keeps its id. Layers left out of the new list are not removed but follow the named
    // ones in their earlier order, here Default and then FrontCharacter.
    s.render.sortingLayers().Configure({"Element", "Background"});
    EXPECT_EQ(s.render.sortingLayers().IdOf("Element"), element);
    EXPECT_EQ(s.render.sortingLayers().RankOf(element), 0);
    EXPECT_EQ(s.render.sortingLayers().Names(),
              (std::vector<std::string>{"Element", "Background", "Default", "FrontCharacter"}));
}

TEST(DrawOrder, CamerasDrawInDepthOrderOnlyTheirObjectLayers) {
    Stage s;
    GameObject& bg = s.runtime.CreateObject("BackgroundCamera");
    auto& bgCamera = bg.AddComponent<Camera>();
    bgCamera.depth = -1;
    // The masks split the object layers: 1 << 8 is layer 8 alone and its complement is all the
    // others, so no object is drawn twice.
    bgCamera.cullingMask = 1u << 8;
    s.cameras.mainCamera()->cullingMask = ~(1u << 8);
    // The main camera draws second, so clearing its background would wipe out the hills.
    s.cameras.mainCamera()->clearBackground = false;
    s.Add("ball", "FrontCharacter", 0);
    auto& hills = s.Add("hills", "Default", 0);
    // This is the object layer tested by the culling masks, separate from the sorting layer
    // "Default" given above.
    hills.gameObject().SetLayer(8);
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"hills", "ball"}));
    EXPECT_EQ(s.backend.clears().size(), 2u);  // the frame, then the background camera
}

TEST(DrawOrder, HiddenAndOffscreenRenderersAreNotDrawn) {
    Stage s;
    s.Add("shown", "Default", 0);
    // Four ways to stay undrawn follow: an inactive object, a position out of view, zero alpha and
    // a disabled component. At 100 px a unit the view ends 9.6 units from its centre, far short of
    // x = 100.
    s.Add("hidden", "Default", 1).gameObject().SetActive(false);
    s.Add("off", "Default", 2).transform().SetPosition({100, 0});
    auto& faded = s.Add("faded", "Default", 3);
    faded.SetAlpha(0);
    auto& disabled = s.Add("disabled", "Default", 4);
    disabled.SetEnabled(false);
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"shown"}));
}

TEST(DrawOrder, TintAndAlphaReachTheBackEnd) {
    Stage s;
    auto& r = s.Add("coin", "Default", 0);
    r.SetColor({1, 0.5f, 0, 1});
    // Set after the colour, whose own alpha is 1; the tint must carry 0.25 and the unchanged red,
    // green and blue.
    r.SetAlpha(0.25f);
    s.Frame();
    ASSERT_EQ(s.backend.records().size(), 1u);
    EXPECT_EQ(s.backend.records()[0].tint, (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_EQ(s.backend.records()[0].texture, "dot");
    // At the view's centre: the middle of the 1920×1080 target.
    EXPECT_NEAR(s.backend.records()[0].center.x, 960, 1e-3);
    EXPECT_NEAR(s.backend.records()[0].center.y, 540, 1e-3);
}

TEST(DrawOrder, LineRendererDrawsOneQuadPerSegmentBetweenItsPoints) {
    Stage s;
    GameObject& laser = s.runtime.CreateObject("laser");
    auto& line = laser.AddComponent<LineRenderer>();
    // The ends share y = 1, so the single quad is centred on (0, 1), which is pixel (960, 440)
    // because screen y grows downwards.
    line.SetPosition(0, {-2, 1});
    line.SetPosition(1, {2, 1});
    line.startWidth = line.endWidth = 0.2f;
    s.Frame();
    ASSERT_EQ(s.backend.records().size(), 1u);
    EXPECT_NEAR(s.backend.records()[0].center.x, 960, 1e-2);
    EXPECT_NEAR(s.backend.records()[0].center.y, 540 - 100, 1e-2);  // 1 unit up at 100 px per unit
}

}  // namespace

namespace {

TEST(DrawOrder, TiledSpritesRepeatAtTheirOwnSize) {
    // Stage is the one defined above, since all unnamed namespaces in a source file are the same
    // namespace.
    Stage s;
    auto& chain = s.Add("chain", "Default", 0);
    chain.drawMode = SpriteDrawMode::Tiled;
    chain.SetSize({0.2f, 0.5f});  // the dot is 0.2 × 0.2 units: 3 rows, the top one cut to half
    s.Frame();
    // The 50 px high area spans y 515 to 565 and is filled from the bottom: rows at 545 to 565,
    // 525 to 545 and a cut one at 515 to 525. Their centres are 555, 535 and 520.
    ASSERT_EQ(s.backend.records().size(), 3u);
    EXPECT_NEAR(s.backend.records()[0].center.y, 540 + 15, 1e-2);  // bottom row: 20 px high, 25 px below centre
    EXPECT_NEAR(s.backend.records()[2].center.y, 540 - 20, 1e-2);  // top row: 10 px high
}

}  // namespace

#include "engine/render/CustomRenderer.h"

namespace {

TEST(DrawOrder, CustomRenderersSortWithTheOthers) {
    Stage s;
    s.Add("front", "FrontCharacter", 0);
    GameObject& figure = s.runtime.CreateObject("figure");
    auto& custom = figure.AddComponent<CustomRenderer>();
    custom.SetSortingLayerName("Element");
    // The bounds match the quad drawn below. Both callbacks receive the renderer, so they need no
    // captures and follow the object if it moves.
    custom.measure = [](const CustomRenderer& r) { return Bounds2D::FromCenter(r.transform().position().XY(), {1, 1}); };
    custom.draw = [](DrawContext& context, const CustomRenderer& r) {
        Vector2 p = r.transform().position().XY();
        // Corners run from top left to top right, bottom right and bottom left, with y upwards in
        // world units.
        Vector2 corners[4] = {p + Vector2{-0.5f, 0.5f}, p + Vector2{0.5f, 0.5f}, p + Vector2{0.5f, -0.5f},
                              p + Vector2{-0.5f, -0.5f}};
        Color white{1, 1, 1, 1};
        Color colors[4] = {white, white, white, white};
        // No texture is passed, and the record is still listed under the object's name.
        context.Quad(nullptr, corners, colors);
    };
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"figure", "front"}));
    EXPECT_TRUE(custom.isVisible());
}

}  // namespace
