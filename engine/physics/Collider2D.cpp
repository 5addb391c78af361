/*
 * Ties collider components to Box2D fixtures. Enabling attaches a collider to the physics world
 * and disabling detaches it, with live_ guarding against doing either twice. Each shape class
 * describes itself through CollectShapes as circles, convex polygons or chains under a given
 * matrix. Setters that change geometry store the value and then call ShapeChanged to rebuild,
 * while material setters update the existing fixtures in place.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>
#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/ContactBuffer.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::OnEnable() {
    if (live_) return;
    world_ = PhysicsWorld::Find(runtime());
    if (!world_) return;
    // Taken once and kept, so the number stays the same through later disabling and enabling.
    if (!serial_) serial_ = world_->NextSerial();
    live_ = true;
    world_->AttachCollider(*this);
}

void Collider2D::OnDisable() {
    if (!live_ || !world_) return;
    live_ = false;
    world_->DetachCollider(*this, true);
}

void Collider2D::OnDestroyRequested() {
    OnDisable();
}

Collider2D::~Collider2D() {
    // Does nothing if OnDisable already ran, since that clears live_.
    if (live_ && world_) {
        live_ = false;
        world_->DetachCollider(*this, false);
    }
}

void Collider2D::ShapeChanged() {
    // Without an anchor there is no body to build on; the new value is simply stored until the
    // collider is attached.
    if (live_ && world_ && anchor_) world_->BuildFixtures(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (live_ && world_ && anchor_) {
        // Old contacts are removed before the fixtures are rebuilt, so none carry over from the
        // solid to the trigger kind or back.
        world_->contacts_->RemoveCollider(*this);
        world_->BuildFixtures(*this);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = std::max(0.0f, density);
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    // Box2D does not recompute a body's mass when a fixture's density changes, so the body has to
    // be told.
    if (Rigidbody2D* rb = attachedRigidbody()) rb->ApplyMass();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

Bounds Collider2D::bounds() const {
    std::vector<ShapeDesc> shapes;
    CollectShapes(gameObject().transform().LocalToWorld(), shapes);
    constexpr float INF = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first point added sets both corners.
    Vector2 lo{INF, INF}, hi{-INF, -INF};
    auto add = [&](Vector2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    for (const ShapeDesc& s : shapes) {
        if (s.kind == ShapeDesc::Kind::Circle)
            add(s.center, s.radius);
        else
            for (Vector2 p : s.points) add(p, 0);
    }
    // Still inside out means no shapes were collected; the result is then an empty box at the
    // object's position.
    if (lo.x > hi.x) return {gameObject().transform().position().XY(), {}};
    return Bounds::FromMinMax(lo, hi);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
    return false;
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::CollectShapes(const Matrix2D& m, std::vector<ShapeDesc>& out) const {
    // Written as a negation so that NaN is rejected along with zero and negative radii.
    if (!(radius_ > 0)) return;
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Circle;
    s.center = m.Apply(offset());
    // One factor scales the radius, so the shape stays a circle even under uneven scale.
    s.radius = radius_ * MaxScale(m);
    if (s.radius > 0) out.push_back(std::move(s));
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::CollectShapes(const Matrix2D& m, std::vector<ShapeDesc>& out) const {
    if (!(size_.x > 0) || !(size_.y > 0)) return;
    Vector2 h = size_ * 0.5f, o = offset();
    ShapeDesc s;
    // Each corner is mapped on its own, so rotation and uneven scale carry over into the polygon.
    s.points = {m.Apply({o.x - h.x, o.y - h.y}), m.Apply({o.x + h.x, o.y - h.y}),
                m.Apply({o.x + h.x, o.y + h.y}), m.Apply({o.x - h.x, o.y + h.y})};
    out.push_back(std::move(s));
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    // Split once here in local space; later pose changes only map the stored pieces. The offset is
    // added when shapes are collected, so changing it needs no new split.
    pieces_ = DecomposeConvex(points_, b2_maxPolygonVertices);
    ShapeChanged();
}

void PolygonCollider2D::CollectShapes(const Matrix2D& m, std::vector<ShapeDesc>& out) const {
    Vector2 o = offset();
    for (const auto& piece : pieces_) {
        ShapeDesc s;
        for (Vector2 p : piece) s.points.push_back(m.Apply(p + o));
        out.push_back(std::move(s));
    }
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetOneSided(bool oneSided) {
    oneSided_ = oneSided;
    ShapeChanged();
}

void EdgeCollider2D::CollectShapes(const Matrix2D& m, std::vector<ShapeDesc>& out) const {
    if (points_.size() < 2) return;
    Vector2 o = offset();
    ShapeDesc forward;
    forward.kind = ShapeDesc::Kind::Chain;
    for (Vector2 p : points_) forward.points.push_back(m.Apply(p + o));
    // Box2D chains collide on the right of their direction; ours on the left, unless mirrored.
    ShapeDesc backward = forward;
    // For points running left to right, the reversed chain runs right to left and has its right
    // side facing up, which is the left of the original direction.
    std::reverse(backward.points.begin(), backward.points.end());
    // A negative determinant means the matrix flips the shape, which swaps left and right, so the
    // unreversed order then faces the intended side.
    bool mirrored = m.Determinant() < 0;
    if (oneSided_) {
        out.push_back(mirrored ? std::move(forward) : std::move(backward));
    } else {
        // Two chains over the same points, facing opposite ways, block from both sides.
        out.push_back(std::move(backward));
        out.push_back(std::move(forward));
    }
}

}  // namespace engine
