/*
 * Checks that a sprite's visible flag and the callbacks OnBecameVisible and OnBecameInvisible
 * follow the camera's view. Most tests build a World, place a crate in it, run frames and compare
 * isVisible with the messages that a probe on the crate wrote into the shared trace. Take empties
 * the trace, so a comparison covers only what happened since the one before.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Trace.h"

using namespace engine;
using testing_support::Trace;

namespace {

class VisibilityProbe : public Component {
public:
    explicit VisibilityProbe(Trace& trace) : trace_(trace) {}
    void OnBecameVisible() override { trace_.Add(gameObject().name() + ":Visible"); }
    void OnBecameInvisible() override { trace_.Add(gameObject().name() + ":Invisible"); }

private:
    Trace& trace_;
};

// The members are built in the order they stand in: the systems and the camera object need the
// runtime, and the camera component needs its object.
struct World {
    Runtime runtime;
    CameraSystem cameras{runtime};
    RenderSystem render{runtime};
    Trace trace;
    GameObject& cameraObject = runtime.CreateObject("Main");
    Camera& camera = cameraObject.AddComponent<Camera>();
    std::shared_ptr<Sprite> box =
        Sprite::Create(ArtCanvas(100, 100, {1, 1, 1, 1}).TakeImage(), "box");  // 1×1 unit

    World() {
        cameraObject.SetTag(Camera::MAIN_CAMERA_TAG);
        camera.orthographicSize = 5;  // view: x in ±8.889, y in ±5
    }
    GameObject& Crate(Vector2 at) {
        // All crates bear one name, so messages from two of them in the same World could not be
        // told apart.
        GameObject& o = runtime.CreateObject("Crate");
        o.transform().SetPosition(at);
        o.AddComponent<SpriteRenderer>(box);
        o.AddComponent<VisibilityProbe>(trace);
        return o;
    }
    void Frame() { runtime.Frame(1.0f / 60.0f); }
};

TEST(Visibility, SpriteCrossingTheViewEdgeIsToldOnEnterAndExit) {
    World w;
    // The crate spans x 11.5 to 12.5, past the view's edge at 8.889. Starting out of view is no
    // change, so no Invisible message is due.
    GameObject& crate = w.Crate({12, 0});
    auto* renderer = crate.GetComponent<SpriteRenderer>();
    w.Frame();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_TRUE(w.trace.Take().empty());

    crate.transform().SetPosition({9.3f, 0});  // left edge at 8.8: just inside
    w.Frame();
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(w.trace.Take(), std::vector<std::string>{"Crate:Visible"});

    w.Frame();
    EXPECT_TRUE(w.trace.Take().empty());  // told once, not every frame

    crate.transform().SetPosition({9.45f, 0});  // left edge at 8.95: out
    w.Frame();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(w.trace.Take(), std::vector<std::string>{"Crate:Invisible"});
}

TEST(Visibility, TheCameraMovingCountsToo) {
    World w;
    GameObject& crate = w.Crate({0, 0});
    auto* renderer = crate.GetComponent<SpriteRenderer>();
    w.Frame();
    EXPECT_EQ(w.trace.Take(), std::vector<std::string>{"Crate:Visible"});
    // The view now spans y 1 to 11, while the crate, which has not moved, ends at y 0.5.
    w.cameraObject.transform().SetPosition({0, 6});
    w.Frame();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(w.trace.Take(), std::vector<std::string>{"Crate:Invisible"});
}

TEST(Visibility, DeactivatingAVisibleSpriteMakesItInvisible) {
    World w;
    GameObject& crate = w.Crate({0, 0});
    w.Frame();
    w.trace.Take();
    crate.SetActive(false);
    // The flag has to drop at once, before another frame runs; the message is looked for only
    // after the next frame.
    EXPECT_FALSE(crate.GetComponent<SpriteRenderer>()->isVisible());
    w.Frame();
    EXPECT_EQ(w.trace.Take(), std::vector<std::string>{"Crate:Invisible"});
    crate.SetActive(true);
    w.Frame();
    EXPECT_EQ(w.trace.Take(), std::vector<std::string>{"Crate:Visible"});
}

TEST(Visibility, HandlersMayDeactivateTheirObject) {
    class HideWhenOff : public Component {
      public:
        void OnBecameInvisible() override { gameObject().SetActive(false); }
    };
    World w;
    GameObject& bullet = w.Crate({0, 0});
    bullet.AddComponent<HideWhenOff>();
    w.Frame();
    bullet.transform().SetPosition({30, 0});
    w.Frame();
    EXPECT_FALSE(bullet.activeSelf());
    // One more frame shows that the handler's own deactivation brings no second Invisible: the
    // trace, not emptied until here, holds one message of each kind.
    w.Frame();
    EXPECT_EQ(w.trace.Take(), (std::vector<std::string>{"Crate:Visible", "Crate:Invisible"}));
}

// World is not used here because it always brings a camera.
TEST(Visibility, NothingIsVisibleWithoutACamera) {
    Runtime runtime;
    CameraSystem cameras{runtime};
    RenderSystem render{runtime};
    GameObject& o = runtime.CreateObject("Lonely");
    auto& r = o.AddComponent<SpriteRenderer>(Sprite::Create(PixelImage(10, 10), "dot"));
    runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(r.isVisible());
}

}  // namespace
