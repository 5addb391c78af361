#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A picture that says it hides all but a square opening around its position, while it is asked to.
class Cover : public SpriteRenderer {
  public:
    using SpriteRenderer::SpriteRenderer;
    bool hides = true;
    float opening = 1;
    Vector2 offset;
    bool HidesAllBut(const Bounds2D&, Bounds2D& out) const override {
        if (!hides) return false;
        out = Bounds2D::FromCenter(transform().position().XY() + offset, {opening, opening});
        return true;
    }
};

struct Stage {
    Runtime runtime;
    CameraSystem cameras{runtime};
    RecordingBackend backend;
    RenderSystem render{runtime, &backend};
    std::shared_ptr<Sprite> dot = Sprite::Create(PixelImage(20, 20, {255, 255, 255, 255}), "dot");

    Stage() {
        render.sortingLayers().Configure({"Default", "Cover", "Front"});
        GameObject& cam = runtime.CreateObject("Main");
        cam.SetTag(Camera::MAIN_CAMERA_TAG);
        cam.AddComponent<Camera>();
    }
    template <class T = SpriteRenderer>
    T& Add(const std::string& name, const std::string& layer, Vector2 at) {
        GameObject& o = runtime.CreateObject(name);
        o.transform().SetPosition({at.x, at.y, 0});
        auto& r = o.AddComponent<T>(dot);
        r.SetSortingLayerName(layer);
        return r;
    }
    std::vector<std::string> Frame() {
        runtime.Frame(1.0f / 60.0f);
        return backend.DrawnObjects();
    }
};

// What lies under a cover is drawn only where it meets the opening; what is drawn over the cover,
// and everything once the cover no longer hides, is drawn wherever it is.
TEST(Cover, WhatItHidesIsNotDrawnAndTheRestIs) {
    Stage s;
    s.Add("inside", "Default", {0.2f, 0});
    s.Add("edge", "Default", {0.55f, 0});  // 20 px at 100 a unit: reaches into the opening
    s.Add("outside", "Default", {4, 2});
    Cover& cover = s.Add<Cover>("cover", "Cover", {0, 0});
    s.Add("front", "Front", {4, 2});
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"inside", "edge", "cover", "front"}));
    cover.hides = false;
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"inside", "edge", "outside", "cover", "front"}));
    // An opening the camera does not see: nothing under the cover is drawn.
    cover.hides = true;
    cover.offset = {40, 0};
    EXPECT_EQ(s.Frame(), (std::vector<std::string>{"cover", "front"}));
}

}  // namespace
