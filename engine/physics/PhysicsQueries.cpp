/*
 * Answers spatial questions about the Box2D world: what a ray meets, what a swept box meets, and
 * which colliders overlap a circle, a box or a point. A query turns away unusable input, brings
 * the bodies up to date through SyncTransforms if autoSyncTransforms is set, and lets Box2D's tree
 * propose fixtures. PhysicsWorld::Passes then applies the filter, and an exact test decides.
 * Results are per collider, not per fixture, and ties go to the lower serial, so the tree's inner
 * order does not decide them. BoxCast, OverlapCircle and OverlapBox take the first entry of their
 * All forms, while Raycast and OverlapPoint keep their own best candidate.
 */
#include <box2d/b2_distance.h>
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// An infinite distance passes the checks below and is cut to this value, which keeps the end point
// of the cast finite.
constexpr float MAX_QUERY_DISTANCE = 1e6f;
// Box2D keeps shapes apart by this skin; a cast box this close at its start is touching.
constexpr float CAST_TOUCH = 2.0f * b2_polygonRadius + 0.001f;

// PhysicsWorld::BuildFixtures stores the collider's address in the fixture's user data, and this
// reads it back. A fixture without one gives null, which Passes turns away before the callbacks
// here use the pointer.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Only a circle's m_radius belongs to its outline. For polygons and chains the same field holds
// Box2D's skin, so it counts as zero here.
float CoreRadius(const b2Shape* shape) {
    return shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0.0f;
}

// Distance between the true outlines of two shapes (Box2D's polygon skin left out); <= 0 means overlap.
float Gap(const b2Shape* a, int32 childA, const b2Transform& xa, const b2Shape* b, int32 childB,
          const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA.Set(a, childA);
    input.proxyB.Set(b, childB);
    input.transformA = xa;
    input.transformB = xb;
    // Without radii b2Distance measures between the cores, and the core of a circle is its centre.
    // The radii come off at the end: circles of radius 0.5 and 1 with centres 2 apart give 2 - 0.5
    // - 1 = 0.5.
    input.useRadii = false;
    // The cache must start with a count of zero, or b2Distance would take its contents for the
    // simplex of an earlier call.
    b2SimplexCache cache{};
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance - CoreRadius(a) - CoreRadius(b);
}

bool Normalize(Vector2 direction, Vector2& out) {
    float len = direction.Length();
    // Written as a negation so that a NaN length fails too. On false, out is left untouched.
    if (!(len > 1e-9f) || !std::isfinite(len)) return false;
    out = direction / len;
    return true;
}

void SortHits(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->serial() < y.collider->serial();
    });
}

// Keeps the nearest hit of each collider (pieces of one polygon or both sides of an edge chain).
void AddHit(std::vector<RaycastHit2D>& hits, const RaycastHit2D& hit) {
    for (auto& h : hits)
        if (h.collider == hit.collider) {
            // At equal distance the hit found first stays.
            if (hit.distance < h.distance) h = hit;
            return;
        }
    hits.push_back(hit);
}
}  // namespace

// A result without a collider stands for a miss, so it has no object either.
GameObject* RaycastHit2D::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   ContactFilter2D filter) {
    std::vector<RaycastHit2D> hits;
    Vector2 dir;
    // The negated comparison also turns away a NaN distance, which `distance <= 0` would let
    // through.
    if (!Normalize(direction, dir) || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
        return hits;
    if (settings_.autoSyncTransforms) SyncTransforms();
    distance = std::min(distance, MAX_QUERY_DISTANCE);
    struct Callback : b2RayCastCallback {
        PhysicsWorld* world = nullptr;
        ContactFilter2D filter;
        float distance = 0;
        std::vector<RaycastHit2D>* hits = nullptr;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            // To Box2D, -1 means that this fixture is ignored and the ray goes on at its present
            // length.
            if (!world->Passes(*f, filter)) return -1.0f;
            Collider2D* c = ColliderOf(f);
            // Box2D reports a fraction of the ray, so it is scaled back to units: 0.25 of a ray 8
            // long is a distance of 2.
            AddHit(*hits, {c,
                           c->attachedRigidbody(),
                           {point.x, point.y},
                           {normal.x, normal.y},
                           fraction * distance,
                           fraction});
            // Returning 1 leaves the ray at full length, so fixtures behind this one are still
            // reported. They come in tree order, hence the sort afterwards.
            return 1.0f;
        }
    } cb;
    cb.world = this;
    cb.filter = filter;
    cb.distance = distance;
    cb.hits = &hits;
    Vector2 end = origin + dir * distance;
    // Far from the origin a short ray can round to no length at all, which Box2D cannot cast.
    if (end == origin) return {};
    world_->RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    SortHits(hits);
    return hits;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                   ContactFilter2D filter) {
    Vector2 dir;
    if (!Normalize(direction, dir) || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
        return {};
    if (settings_.autoSyncTransforms) SyncTransforms();
    distance = std::min(distance, MAX_QUERY_DISTANCE);
    // Finds the nearest hit without collecting the others. The fraction returned for a hit cuts
    // the ray there, so Box2D can skip what lies farther away.
    struct Callback : b2RayCastCallback {
        PhysicsWorld* world = nullptr;
        ContactFilter2D filter;
        float distance = 0;
        RaycastHit2D best;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            if (!world->Passes(*f, filter)) return -1.0f;
            Collider2D* c = ColliderOf(f);
            // Equal fractions are settled by serial so the answer never depends on tree order.
            if (best.collider && fraction == best.fraction && best.collider->serial() < c->serial())
                return fraction;
            // No comparison of distances is needed: the ray was cut at the last hit, so a new
            // report is at most as far away.
            best = {c,
                    c->attachedRigidbody(),
                    {point.x, point.y},
                    {normal.x, normal.y},
                    fraction * distance,
                    fraction};
            return fraction;
        }
    } cb;
    cb.world = this;
    cb.filter = filter;
    cb.distance = distance;
    Vector2 end = origin + dir * distance;
    // Far from the origin a short ray can round to no length at all, which Box2D cannot cast.
    if (end == origin) return {};
    world_->RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    return cb.best;
}

// Works in two stages. A tree query with the bounds of the whole sweep gathers candidate fixtures.
// Each child shape of these is then tested for touching at the start and, if it is clear, cast
// against.
std::vector<RaycastHit2D> PhysicsWorld::BoxCastAll(Vector2 origin, Vector2 size, float angle,
                                                   Vector2 direction, float distance,
                                                   ContactFilter2D filter) {
    std::vector<RaycastHit2D> hits;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(angle)) return hits;
    if (settings_.autoSyncTransforms) SyncTransforms();
    Vector2 dir;
    // An unusable direction or distance does not fail as it does for rays: the cast becomes an
    // overlap test at the origin, whose hits have distance 0 and a zero normal.
    if (!Normalize(direction, dir) || !(distance > 0)) {
        dir = {};
        distance = 0;
    }
    distance = std::min(distance, MAX_QUERY_DISTANCE);
    // The sign of the size does not matter, and a flat box gets a minimum half extent: -3 gives
    // 1.5, and 0 gives b2_linearSlop. Without the minimum a size of 0 would make a degenerate
    // polygon.
    float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop);
    float hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    b2Transform xb(b2Vec2(origin.x, origin.y), b2Rot(angle * DEG2RAD));
    b2Vec2 translation(dir.x * distance, dir.y * distance);
    // The bounds of the start and end boxes together cover the path between. A box spanning -1 to
    // 1 in x that moves by 5 gives a range of -1 to 6.
    b2AABB start, finish, swept;
    box.ComputeAABB(&start, xb, 0);
    finish.lowerBound = start.lowerBound + translation;
    finish.upperBound = start.upperBound + translation;
    swept.Combine(start, finish);

    struct Callback : b2QueryCallback {
        PhysicsWorld* world = nullptr;
        ContactFilter2D filter;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            // Box2D calls this once per child proxy, so a chain with several segments in range
            // comes up repeatedly. The search keeps one entry per fixture.
            if (world->Passes(*f, filter) && std::find(found.begin(), found.end(), f) == found.end())
                found.push_back(f);
            return true;
        }
    } cb;
    cb.world = this;
    cb.filter = filter;
    world_->QueryAABB(&cb, swept);

    for (b2Fixture* f : cb.found) {
        Collider2D* c = ColliderOf(f);
        const b2Transform& xa = f->GetBody()->GetTransform();
        for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k) {
            // One child in range brings in the whole fixture, so children outside the sweep are
            // dropped here before the costlier tests.
            if (!b2TestOverlap(swept, f->GetAABB(k))) continue;
            // A moving box counts as touching within CAST_TOUCH, while a standing one must really
            // meet the shape, give or take 1e-6. Such a hit has no computed contact point, so it
            // carries the origin and a normal against the motion.
            if (Gap(f->GetShape(), k, xa, &box, 0, xb) <= (distance > 0 ? CAST_TOUCH : 1e-6f)) {
                AddHit(hits, {c, c->attachedRigidbody(), origin, -dir, 0.0f, 0.0f});
                continue;
            }
            if (distance <= 0) continue;
            b2ShapeCastInput input;
            input.proxyA.Set(f->GetShape(), k);
            input.proxyB.Set(&box, 0);
            input.transformA = xa;
            input.transformB = xb;
            // Only the box moves. The translation of proxy A is left at Box2D's default of zero,
            // so the struck shape stands still during the cast.
            input.translationB = translation;
            b2ShapeCastOutput output;
            if (!b2ShapeCast(&output, &input)) continue;
            // Lambda is the share of the path covered before contact: 0.4 of a distance of 10
            // gives 4. The clamp keeps the reported distance between 0 and the requested one.
            float lambda = std::clamp(output.lambda, 0.0f, 1.0f);
            AddHit(hits, {c,
                          c->attachedRigidbody(),
                          {output.point.x, output.point.y},
                          {output.normal.x, output.normal.y},
                          lambda * distance,
                          lambda});
        }
    }
    SortHits(hits);
    return hits;
}

RaycastHit2D PhysicsWorld::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                   float distance, ContactFilter2D filter) {
    // The list is sorted by distance, so its front is the nearest hit. This costs as much as the
    // full cast.
    auto hits = BoxCastAll(origin, size, angle, direction, distance, filter);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

namespace {
// Shared by the circle and box overlaps. The caller must set world, filter, shape, xf, box and
// passes before the query runs, since ReportFixture uses them all unchecked.
struct OverlapQuery : b2QueryCallback {
    PhysicsWorld* world = nullptr;
    ContactFilter2D filter;
    const b2Shape* shape = nullptr;
    b2Transform xf;
    b2AABB box;
    bool first = false;
    std::vector<Collider2D*> found;
    bool (PhysicsWorld::*passes)(b2Fixture&, const ContactFilter2D&) const = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        if (!(world->*passes)(*f, filter)) return true;
        Collider2D* c = ColliderOf(f);
        // A collider may own several fixtures. One that is already in the list needs no further
        // distance test.
        if (std::find(found.begin(), found.end(), c) != found.end()) return true;
        for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k) {
            if (!b2TestOverlap(box, f->GetAABB(k))) continue;
            // Child 0 is enough for the query shape, because circles and boxes have a single
            // child.
            if (Gap(shape, 0, xf, f->GetShape(), k, f->GetBody()->GetTransform()) <= 1e-6f) {
                found.push_back(c);
                return true;
            }
        }
        return true;
    }
};
}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius,
                                                        ContactFilter2D filter) {
    // The negated comparison turns away negative and NaN radii. Zero is allowed and becomes a tiny
    // circle below.
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !(radius >= 0)) return {};
    if (settings_.autoSyncTransforms) SyncTransforms();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 1e-6f);
    OverlapQuery q;
    q.world = this;
    q.filter = filter;
    q.shape = &circle;
    q.xf = b2Transform(b2Vec2(center.x, center.y), b2Rot(0));
    q.passes = &PhysicsWorld::Passes;
    circle.ComputeAABB(&q.box, q.xf, 0);
    world_->QueryAABB(&q, q.box);
    // Tree order changes as bodies move, so the result is put in serial order, which OverlapCircle
    // relies on when it takes the front.
    std::sort(q.found.begin(), q.found.end(), [](auto* x, auto* y) { return x->serial() < y->serial(); });
    return q.found;
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 center, float radius, ContactFilter2D filter) {
    auto all = OverlapCircleAll(center, radius, filter);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                     ContactFilter2D filter) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(angle)) return {};
    if (settings_.autoSyncTransforms) SyncTransforms();
    b2PolygonShape box;
    // Same treatment as in BoxCastAll: negative sizes are mirrored and flat ones get a minimum
    // thickness.
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop),
                 std::max(std::fabs(size.y) * 0.5f, b2_linearSlop));
    OverlapQuery q;
    q.world = this;
    q.filter = filter;
    q.shape = &box;
    q.xf = b2Transform(b2Vec2(center.x, center.y), b2Rot(angle * DEG2RAD));
    q.passes = &PhysicsWorld::Passes;
    box.ComputeAABB(&q.box, q.xf, 0);
    world_->QueryAABB(&q, q.box);
    std::sort(q.found.begin(), q.found.end(), [](auto* x, auto* y) { return x->serial() < y->serial(); });
    return q.found;
}

Collider2D* PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angle, ContactFilter2D filter) {
    // The front is the overlapping collider with the lowest serial, not the one nearest to the
    // centre.
    auto all = OverlapBoxAll(center, size, angle, filter);
    return all.empty() ? nullptr : all.front();
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, ContactFilter2D filter) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    if (settings_.autoSyncTransforms) SyncTransforms();
    struct Callback : b2QueryCallback {
        PhysicsWorld* world = nullptr;
        ContactFilter2D filter;
        b2Vec2 p;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            // TestPoint is false for Box2D's chain shapes, which have no inside, so a collider
            // made only of chains is not found here.
            if (!world->Passes(*f, filter) || !f->TestPoint(p)) return true;
            Collider2D* c = ColliderOf(f);
            if (!best || c->serial() < best->serial()) best = c;
            return true;
        }
    } cb;
    cb.world = this;
    cb.filter = filter;
    cb.p.Set(point.x, point.y);
    // The small box only gathers candidates from the tree. Whether the point is inside is left to
    // TestPoint, so this margin does not widen the colliders.
    b2AABB box;
    box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&cb, box);
    return cb.best;
}

}  // namespace engine
