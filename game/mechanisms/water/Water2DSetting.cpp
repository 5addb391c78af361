/*
 * Finds the child objects of a water and fits them to its local scale. Awake does the lookups
 * once, and Layout then runs from Awake, Start and the first Update. Any part that was not found
 * is skipped.
 */
#include "game/mechanisms/water/Water2DSetting.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void Water2DSetting::Register(engine::ComponentRegistry& registry) {
    registry.Register<Water2DSetting>("Water2DSetting");
}

void Water2DSetting::FindParts() {
    water2DPhysics = gameObject().FindChild("Water2DPhysics");
    water2DSortingLayer = gameObject().FindChild("Water2DSortingLayer");
    boxCollider = water2DPhysics ? water2DPhysics->GetComponent<engine::BoxCollider2D>() : nullptr;
    buoyancyEffector = water2DPhysics ? water2DPhysics->GetComponent<engine::BuoyancyEffector2D>() : nullptr;
    engine::GameObject* bubbles = gameObject().FindChild("BubbleFX");
    bubbleParticleSystem = bubbles ? bubbles->GetComponent<engine::ParticleSystem>() : nullptr;
}

void Water2DSetting::Awake() {
    // Laid out before anything floats in it, so the first physics step already meets the surface.
    FindParts();
    Layout();
}

void Water2DSetting::Start() {
    Layout();
}

void Water2DSetting::Update() {
    Layout();
    // One pass is enough, so the component switches itself off; a later change of scale needs a
    // call to Layout.
    SetEnabled(false);
}

void Water2DSetting::Layout() {
    engine::Vector2 scale = transform().localScale();
    if (scale.y < MIN_DEFAULT_SCALE) {
        scale.y = MIN_DEFAULT_SCALE;
        transform().SetLocalScale(scale);
    }
    const float sx = scale.x, sy = scale.y;
    // Zero width would divide by zero in 1 / sx; sy is already at least 5 here.
    if (!(sx != 0)) return;
    if (water2DPhysics) {
        // The parent's scale multiplies this offset: at sy = 5 the local -0.1 becomes 0.5 units
        // down.
        water2DPhysics->transform().SetLocalPosition({0, DELTA_DEFAULT_SCALE / sy, 0});
        water2DPhysics->transform().SetLocalScale({1 / sx, 1 / sy});
    }
    if (boxCollider) boxCollider->SetSize({sx, sy});
    // Measured from the physics child, half the depth is the top of the box: 2.5 for a depth of 5.
    if (buoyancyEffector) buoyancyEffector->SetSurfaceLevel(sy / 2);
    if (water2DSortingLayer)
        water2DSortingLayer->transform().SetLocalPosition({0, DELTA_DEFAULT_SCALE / sy, 0});
    if (bubbleParticleSystem) bubbleParticleSystem->radius = sx / 2;
}

}  // namespace game
