#pragma once

#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

// 2D affine matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Matrix2D Trs(Vector2 position, float degrees, Vector2 scale);
    Matrix2D operator*(const Matrix2D& o) const;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Matrix2D Inverse() const;
    float Determinant() const { return a * d - b * c; }
};

// Pose of one object relative to its parent. The hierarchy itself is kept by GameObject; the
// Transform offers the usual hierarchy calls by forwarding to it.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }  // degrees about z
    Vector2 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vector2 s);

    Vector3 position() const;
    float rotation() const;    // world degrees about z
    Vector2 lossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(float worldDegrees);

    Matrix2D LocalToWorld() const;
    Matrix2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().Apply(world); }
    Vector2 TransformDirection(Vector2 local) const;
    // True when an odd number of axes are mirrored along the chain, which flips rotations.
    bool IsMirrored() const { return LocalToWorld().Determinant() < 0; }

    Transform* parent() const;
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Finds a descendant by a name or a slash-separated path of names ("Arm/Hand").
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;

    // Incremented on every change of this transform or an ancestor's, so caches can tell they are stale.
    unsigned long long version() const;
    // The newest version any transform has been given: unchanged means no transform moved.
    static unsigned long long LatestVersion();

private:
    void Touch();

    GameObject& owner_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector2 localScale_{1, 1};
    unsigned long long version_ = 0;
};

}  // namespace engine
