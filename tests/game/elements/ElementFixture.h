#pragma once

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "game/elements/IChangeRenderLayer.h"

namespace game::testing {

constexpr int LAYER_BALL = 9;
constexpr int LAYER_TERRAIN = 10;
constexpr int LAYER_ELEMENT = 11;

// A headless runtime with physics and a renderer's sorting layers; each frame is one fixed step.
struct ElementScene {
    engine::Runtime runtime;
    engine::PhysicsWorld world{runtime};
    engine::RenderSystem render{runtime};

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Frame(engine::Time::FIXED_DELTA);
    }
    engine::GameObject& Object(const std::string& name, engine::Vector2 at, int layer = 0,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& o = runtime.CreateObject(name, parent);
        o.transform().SetPosition({at.x, at.y, 0});
        o.SetLayer(layer);
        return o;
    }
    engine::BoxCollider2D& Box(engine::GameObject& o, engine::Vector2 size, bool trigger = false) {
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    // A dynamic ball of radius 0.5 tagged "Ball" on the ball's layer.
    engine::GameObject& Ball(engine::Vector2 at, const std::string& name = "Ball") {
        engine::GameObject& o = Object(name, at, LAYER_BALL);
        o.SetTag("Ball");
        o.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
        o.AddComponent<engine::Rigidbody2D>();
        return o;
    }
    engine::GameObject& Ground(float top = 0, float width = 40) {
        engine::GameObject& g = Object("Ground", {0, top - 0.5f}, LAYER_TERRAIN);
        g.SetTag("Terrain");
        Box(g, {width, 1});
        return g;
    }
};

// Stands in for the ball's drawing: records what the zones ask of it.
class RenderLayerProbe : public engine::Component, public IChangeRenderLayer {
  public:
    std::vector<std::string> calls;
    void ChangerRender(int sortingLayer, int sortingOrder) override {
        calls.push_back("Changer " + std::to_string(sortingLayer) + " " + std::to_string(sortingOrder));
    }
    void ResetRender() override { calls.push_back("Reset"); }
};

}  // namespace game::testing
