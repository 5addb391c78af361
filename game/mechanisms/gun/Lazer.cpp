/*
 * Casts a ray each frame and draws one or two lines from the laser to where the ray is stopped, or
 * to a marker when nothing stops it. Start must come first: it finds the lines, the marker and the
 * spark by child name, builds the collision filter and sizes the hit slots. Update then picks the
 * hit, moves and switches the spark, and leaves the drawing to Draw, which also records the end
 * that End returns.
 */
#include "game/mechanisms/gun/Lazer.h"

#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace game {

void Lazer::Register(engine::ComponentRegistry& registry) {
    registry.Register<Lazer>("Lazer").Ref("ditecTransForm", &Lazer::ditecTransForm);
}

void Lazer::Start() {
    _transform = &transform();
    _lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
    if (engine::GameObject* core = gameObject().FindChild(CORE_NAME))
        coreLine = core->GetComponent<engine::LineRenderer>();
    if (engine::GameObject* o = gameObject().FindChild(IMPACT_NAME)) impact = &o->transform();
    // A map may place the far end as a marker of the whole laser.
    if (engine::GameObject* parent = gameObject().parent(); !impact && parent)
        if (engine::GameObject* o = parent->FindChild(IMPACT_NAME)) impact = &o->transform();
    if (engine::GameObject* o = gameObject().FindChild(PARTICLE_NAME)) {
        particle = &o->transform();
        particleObjec = o;
    }
    if (!impact || !particle) {
        engine::Log::Error("Lazer '" + gameObject().name() + "' has no child " +
                           (impact ? PARTICLE_NAME : IMPACT_NAME) + "; it shows no beam");
        // Update returns at once when this is set, which is what lets it use impact, particle and
        // particleObjec without null checks.
        refused_ = true;
        if (_lineRenderer) _lineRenderer->SetEnabled(false);
        if (coreLine) coreLine->SetEnabled(false);
        if (particleObjec) particleObjec->SetActive(false);
        return;
    }
    // The layer is read once here, so a later change of the object's layer does not reach the
    // filter.
    if (auto* world = engine::PhysicsWorld::Find(runtime()))
        contactFilter =
            engine::ContactFilter2D::CollisionsOf(world->collisionMatrix(), gameObject().layer(), false);
    raycastHit2Ds.assign(raycastHit2DLenght, {});
}

// Reads the hit's collider, so call it only for a hit that tested true, as Update does. Besides
// ditecTransForm itself, everything below it in the hierarchy is looked through.
bool Lazer::Ignored(const engine::RaycastHit2D& hit) const {
    engine::GameObject& object = hit.collider->gameObject();
    if (ditecTransForm &&
        (&object.transform() == ditecTransForm || object.transform().IsChildOf(*ditecTransForm)))
        return true;
    // The spark sits on the beam's end; it must not cut the beam short.
    return &object == particleObjec;
}

void Lazer::Update() {
    if (refused_) return;
    // Old hits must go first: after 5 hits last frame and 2 now, slots 3 to 5 would still hold
    // stale ones.
    for (auto& slot : raycastHit2Ds) slot = {};
    const engine::Vector3 from = _transform->position();
    isHit = false;
    if (auto* world = engine::PhysicsWorld::Find(runtime())) {
        const engine::Vector2 down = _transform->TransformDirection({0, -1});
        std::vector<engine::RaycastHit2D> hits =
            world->RaycastAll(from.XY(), down, std::numeric_limits<float>::infinity(), contactFilter);
        // Hits beyond the 16 slots are dropped, and ignored ones take up slots too.
        for (std::size_t i = 0; i < hits.size() && i < raycastHit2Ds.size(); ++i) raycastHit2Ds[i] = hits[i];
    }
    // The first hit that is not ignored ends the beam, so this relies on the hits coming nearest
    // first.
    for (const auto& hit : raycastHit2Ds) {
        if (!hit || Ignored(hit)) continue;
        // The beam stays at the laser's depth, while the spark keeps its own.
        Draw(from, {hit.point.x, hit.point.y, from.z});
        particle->SetPosition({hit.point.x, hit.point.y, particle->position().z});
        isHit = true;
        break;
    }
    // Switched only on a change, not every frame.
    if (particleObjec->activeSelf() != isHit) particleObjec->SetActive(isHit);
    if (!isHit) {
        const engine::Vector3 at = impact->position();
        Draw(from, {at.x, at.y, from.z});
    }
}

void Lazer::Draw(engine::Vector3 from, engine::Vector3 to) {
    end_ = to;
    for (engine::LineRenderer* line : {_lineRenderer, coreLine}) {
        if (!line) continue;
        // Both points are world positions; read as local ones, they would be shifted and turned
        // again by the object's own transform.
        line->useWorldSpace = true;
        line->SetPositions({from, to});
    }
}

engine::Vector3 Lazer::End() const {
    return end_;
}

}  // namespace game
