/*
 * Computes buoyancy and drag by clipping shapes against water. The component only registers itself
 * with the physics world and holds the settings; PhysicsWorld::ApplyEffectors does the work. It
 * turns fixtures into world-space polygons, cuts them by the water shape and the surface line, and
 * sums the submerged area and its moment per body. Forces are applied after all water colliders of
 * an effector are gathered, so a body made of several fixtures gets one push at its common
 * centroid.
 */
#include "engine/physics/BuoyancyEffector2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void BuoyancyEffector2D::OnEnable() {
    world_ = PhysicsWorld::Find(runtime());
    if (world_) world_->AddEffector(*this);
}

void BuoyancyEffector2D::OnDisable() {
    if (world_) world_->RemoveEffector(*this);
    // Clearing the pointer makes repeated calls harmless: the destroy request and the destructor
    // both come through here, possibly after a normal disable.
    world_ = nullptr;
}

void BuoyancyEffector2D::OnDestroyRequested() {
    OnDisable();
}

BuoyancyEffector2D::~BuoyancyEffector2D() {
    OnDisable();
}

namespace {
using Poly = std::vector<b2Vec2>;
// With 24 corners, the equal-area radius used below is about 0.6 percent larger than the circle's
// own.
constexpr int CIRCLE_SEGMENTS = 24;

// Corners of a polygon or circle fixture in world space. Other shapes, such as chains, enclose no
// area and give an empty result, which callers skip.
Poly WorldPolygon(const b2Fixture& f) {
    Poly out;
    const b2Transform& xf = f.GetBody()->GetTransform();
    const b2Shape* shape = f.GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
        auto* p = static_cast<const b2PolygonShape*>(shape);
        for (int32 i = 0; i < p->m_count; ++i) out.push_back(b2Mul(xf, p->m_vertices[i]));
    } else if (shape->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(shape);
        b2Vec2 center = b2Mul(xf, c->m_p);
        // The polygon keeps the circle's area, so floating depths match the true circle.
        float r = c->m_radius *
                  std::sqrt((2.0f * b2_pi / CIRCLE_SEGMENTS) / std::sin(2.0f * b2_pi / CIRCLE_SEGMENTS));
        for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
            float a = 2.0f * b2_pi * static_cast<float>(i) / CIRCLE_SEGMENTS;
            out.emplace_back(center.x + r * std::cos(a), center.y + r * std::sin(a));
        }
    }
    return out;
}

// Keeps the part of `poly` on the left of the directed line a -> b (Sutherland-Hodgman, one edge).
Poly ClipLeft(const Poly& poly, b2Vec2 a, b2Vec2 b) {
    Poly out;
    if (poly.empty()) return out;
    // Positive on the left of the line, zero on it, negative on the right; the size grows with
    // distance from the line.
    auto side = [&](const b2Vec2& p) { return b2Cross(b - a, p - a); };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const b2Vec2& p = poly[i];
        const b2Vec2& q = poly[(i + 1) % poly.size()];
        float sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) {
            // The side values change linearly along the edge, so their ratio finds the crossing:
            // sp = 3 and sq = -1 give t = 0.75. The signs differ here, so the divisor is not zero.
            float t = sp / (sp - sq);
            out.push_back(p + t * (q - p));
        }
    }
    return out;
}

// Splits the polygon into a fan of triangles around its first corner and weights each triangle's
// centroid by its signed area. Returns the area without sign. When it returns 0, `centroid` is
// left unset, so callers check the area first.
float AreaCentroid(const Poly& poly, b2Vec2& centroid) {
    float area = 0;
    b2Vec2 c(0, 0);
    if (poly.size() < 3) return 0;
    // Working relative to a corner keeps the products small, which limits rounding error far from
    // the world origin.
    b2Vec2 o = poly[0];
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        b2Vec2 e1 = poly[i] - o, e2 = poly[i + 1] - o;
        float a = 0.5f * b2Cross(e1, e2);
        area += a;
        c += a * (1.0f / 3.0f) * (e1 + e2);
    }
    if (std::fabs(area) < 1e-9f) return 0;
    centroid = o + (1.0f / area) * c;
    return std::fabs(area);
}

// Puts the corners in counter-clockwise order and returns the area. ClipLeft depends on that order
// in the water polygon, whose inside must lie left of each edge.
float CounterClockwise(Poly& poly) {
    b2Vec2 c;
    float signedArea = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) signedArea += b2Cross(poly[i], poly[(i + 1) % poly.size()]);
    if (signedArea < 0) std::reverse(poly.begin(), poly.end());
    return AreaCentroid(poly, c);
}
}  // namespace

void PhysicsWorld::ApplyEffectors() {
    struct Push {
        b2Body* body;
        float area = 0;
        b2Vec2 moment{0, 0};
    };
    // Kept between calls to reuse its storage, and emptied for each effector.
    static thread_local std::vector<Push> pushes;
    for (BuoyancyEffector2D* effector : effectors_) {
        pushes.clear();
        // The surface is a level line in world space, whatever the rotation of the object.
        float surface = effector->transform().position().y + effector->surfaceLevel_;
        for (Collider2D* water : effector->gameObject().GetComponents<Collider2D>()) {
            if (!water->live_) continue;
            for (b2Fixture* wf : water->fixtures_) {
                Poly waterPoly = WorldPolygon(*wf);
                if (CounterClockwise(waterPoly) <= 0) continue;
                struct Query : b2QueryCallback {
                    PhysicsWorld* world = nullptr;
                    Collider2D* water = nullptr;
                    std::vector<b2Fixture*> found;
                    bool ReportFixture(b2Fixture* f) override {
                        Collider2D* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
                        if (!c || f->IsSensor() || f->GetBody()->GetType() != b2_dynamicBody) return true;
                        // The body that carries the water is not pushed by its own water.
                        if (f->GetBody() == water->fixtures_.front()->GetBody()) return true;
                        if (!world->ShouldCollide(*water, *c)) return true;
                        // A fixture with several broad-phase proxies can be reported more than
                        // once, and a duplicate would count its area again.
                        if (std::find(found.begin(), found.end(), f) == found.end()) found.push_back(f);
                        return true;
                    }
                } query;
                query.world = this;
                query.water = water;
                // The query only compares bounding boxes; the clipping below finds the real
                // overlap and drops near misses.
                world_->QueryAABB(&query, wf->GetAABB(0));
                for (b2Fixture* f : query.found) {
                    Poly piece = WorldPolygon(*f);
                    if (piece.size() < 3) continue;
                    CounterClockwise(piece);
                    for (std::size_t i = 0; i < waterPoly.size() && !piece.empty(); ++i)
                        piece = ClipLeft(piece, waterPoly[i], waterPoly[(i + 1) % waterPoly.size()]);
                    // The line runs towards negative x, so its left side is the part below the
                    // surface.
                    piece = ClipLeft(piece, b2Vec2(1, surface), b2Vec2(0, surface));  // below the surface
                    b2Vec2 centroid;
                    float area = AreaCentroid(piece, centroid);
                    if (area <= 0) continue;
                    auto it = std::find_if(pushes.begin(), pushes.end(),
                                           [&](auto& p) { return p.body == f->GetBody(); });
                    if (it == pushes.end()) {
                        pushes.push_back({f->GetBody()});
                        it = pushes.end() - 1;
                    }
                    it->area += area;
                    // Area-weighted sum of centroids; dividing by the total area later gives the
                    // common centroid.
                    it->moment += area * centroid;
                }
            }
        }
        b2Vec2 g = world_->GetGravity();
        for (Push& p : pushes) {
            b2Body* body = p.body;
            b2Vec2 centroid = (1.0f / p.area) * p.moment;
            // Points against gravity: density 1, area 2 and gravity (0, -10) give (0, 20).
            body->ApplyForce(-effector->density_ * p.area * g, centroid, true);
            float total = 0;
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                if (f->IsSensor()) continue;
                Poly poly = WorldPolygon(*f);
                total += CounterClockwise(poly);
            }
            // Submerged share of the body's solid area, which scales the drag: 1 of 4 gives 0.25.
            // The cap covers overlapping water pieces, whose areas are summed.
            float fraction = total > 0 ? std::min(1.0f, p.area / total) : 1.0f;
            b2Vec2 v = body->GetLinearVelocityFromWorldPoint(centroid);
            // Uses the velocity at the submerged centroid, so spin contributes too. Scaling by
            // mass makes the slowdown the same for light and heavy bodies.
            body->ApplyForce(-effector->linearDrag_ * fraction * body->GetMass() * v, centroid, true);
            body->ApplyTorque(
                -effector->angularDrag_ * fraction * body->GetInertia() * body->GetAngularVelocity(), true);
        }
    }
}

}  // namespace engine
