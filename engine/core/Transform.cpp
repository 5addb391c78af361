/*
 * Keeps each pose relative to the parent and works out world values on demand by walking up the
 * hierarchy; no world value is cached. World setters go the other way: they turn the wanted value
 * into a local one against the current parent and pass it to the local setters. Those stamp the
 * transform from one counter shared by all transforms, which version() reads back. The links live
 * in GameObject and the scene's root list, so reparenting and reordering move the owning
 * unique_ptr between or within those lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
unsigned long long& VersionCounter() {
    static unsigned long long counter = 0;
    return counter;
}
unsigned long long NextVersion() { return ++VersionCounter(); }
}  // namespace

// Scales first, then rotates, then moves: with 90 degrees and scale (2, 1), the point (1, 0)
// becomes (0, 2) before the position is added.
Matrix2D Matrix2D::Trs(Vector2 position, float degrees, Vector2 scale) {
    float r = degrees * DEG2RAD, c = std::cos(r), s = std::sin(r);
    return {c * scale.x, s * scale.x, -s * scale.y, c * scale.y, position.x, position.y};
}

// The right operand is applied first, so parent * local takes a point from local space through the
// parent to the world.
Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Matrix2D Matrix2D::Inverse() const {
    float det = Determinant();
    // A zero scale on either axis makes the determinant 0. Only the translation is undone then,
    // which avoids a division by zero.
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};
    float inv = 1.0f / det;
    Matrix2D m{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}

void Transform::SetLocalScale(Vector2 s) {
    localScale_ = s;
    Touch();
}

Matrix2D Transform::LocalToWorld() const {
    Matrix2D local = Matrix2D::Trs(localPosition_.XY(), localRotation_, localScale_);
    if (auto* p = parent()) return p->LocalToWorld() * local;
    return local;
}

Vector3 Transform::position() const {
    Vector2 p = LocalToWorld().Apply({0, 0});
    // World z is a plain sum along the chain; rotation and scale do not affect it.
    float z = localPosition_.z;
    for (auto* t = parent(); t; t = t->parent()) z += t->localPosition_.z;
    return {p.x, p.y, z};
}

float Transform::rotation() const {
    // A mirrored parent turns its children the other way: under an unrotated parent with scale
    // (-1, 1), a local 30 reads as -30.
    if (auto* p = parent()) return p->rotation() + (p->IsMirrored() ? -localRotation_ : localRotation_);
    return localRotation_;
}

Vector2 Transform::lossyScale() const {
    Vector2 s = localScale_;
    for (auto* t = parent(); t; t = t->parent()) s = {s.x * t->localScale_.x, s.y * t->localScale_.y};
    return s;
}

void Transform::SetPosition(Vector3 world) {
    float parentZ = 0;
    Vector2 local = world.XY();
    if (auto* p = parent()) {
        local = p->InverseTransformPoint(world.XY());
        parentZ = p->position().z;
    }
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

void Transform::SetRotation(float worldDegrees) {
    if (auto* p = parent()) {
        float delta = worldDegrees - p->rotation();
        // Undoes the sign rule of rotation(): for a mirrored parent at 20 and a wanted 50, -30 is
        // stored and reads back as 20 + 30.
        SetLocalRotation(p->IsMirrored() ? -delta : delta);
    } else {
        SetLocalRotation(worldDegrees);
    }
}

Vector2 Transform::TransformDirection(Vector2 local) const { return Rotate(local, rotation()); }

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* target = newParent ? &newParent->owner_ : nullptr;
    if (target == owner_.parent_) return;
    // A parent may not become a child of its own descendant.
    if (newParent && newParent->IsChildOf(*this)) return;

    // Sampled before the relinking, because these getters go through the current parent.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector2 worldScale = lossyScale();

    auto& from = owner_.parent_ ? owner_.parent_->children_ : owner_.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &owner_; });
    // Holds ownership while the object is in neither list; erasing the entry without this would
    // destroy the object and this transform with it.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    owner_.parent_ = target;
    if (target) {
        target->children_.push_back(std::move(self));
    } else {
        owner_.scene_->roots_.push_back(std::move(self));
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector2 parentScale = newParent ? newParent->lossyScale() : Vector2{1, 1};
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
        // World scale 2 under parent scale 4 gives local 0.5. Where the parent's scale is almost
        // zero, the world scale is stored as it is.
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y)});
    }
    // Needed when the pose is not restored: the new chain may hold only older stamps, and
    // version() would then not show the change.
    Touch();
    owner_.ParentChanged();
}

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children_[static_cast<std::size_t>(index)]->transform_;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "Arm//Hand" equals "Arm/Hand" and an empty path returns this
        // transform. Going above the root with ".." gives null.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current->parent();
            continue;
        }
        GameObject* child = current->owner_.FindChild(part);
        current = child ? &child->transform_ : nullptr;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const auto& list = owner_.parent_ ? owner_.parent_->children_ : owner_.scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = owner_.parent_ ? owner_.parent_->children_ : owner_.scene_->roots_;
    int current = GetSiblingIndex();
    if (current < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    // The index is the final one, counted after the removal: moving A to 2 in A B C D gives B C A
    // D.
    list.insert(list.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
    const auto& list = owner_.parent_ ? owner_.parent_->children_ : owner_.scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as its own child and SetParent refuses to
    // put it under itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

unsigned long long Transform::version() const {
    unsigned long long v = version_;
    // Stamps only grow, so the largest one marks the latest change: own stamp 5 and a parent moved
    // later at 8 give 8.
    for (auto* t = parent(); t; t = t->parent()) v = std::max(v, t->version_);
    return v;
}

void Transform::Touch() { version_ = NextVersion(); }

unsigned long long Transform::LatestVersion() { return VersionCounter(); }

}  // namespace engine
