#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyAnchor.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ShapeDesc.h"

class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Base of every collider. It joins the Rigidbody2D on its object or the nearest one above it, or
// else an implicit static body of its own. Enabling and disabling the component adds and removes
// its fixtures; a disabled or destroyed collider ends its contacts (end and exit are delivered).
class Collider2D : public Component {
  public:
    bool isTrigger() const { return isTrigger_; }
    // A trigger reports enter, stay and exit and does not push bodies; switching ends the old contacts.
    void SetTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // Exact world bounds of the shape at the object's current pose (no Box2D skin or fattening).
    Bounds bounds() const;
    Rigidbody2D* attachedRigidbody() const { return anchor_ ? anchor_->rigidbody : nullptr; }
    // False while disabled or while the size is zero (a zero size removes the fixture).
    bool HasFixtures() const { return !fixtures_.empty(); }
    std::size_t fixtureCount() const { return fixtures_.size(); }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // Whether the world point lies inside the shape.
    bool OverlapPoint(Vector2 point) const;
    std::uint64_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyRequested() override;
    ~Collider2D() override;

  protected:
    // The collider's pieces with its offset, mapped by `m` from the object's local space.
    virtual void CollectShapes(const Matrix2D& m, std::vector<ShapeDesc>& out) const = 0;
    // Derived setters call this after a change of geometry.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class ContactBuffer;

    PhysicsWorld* world_ = nullptr;
    BodyAnchor* anchor_ = nullptr;
    std::unique_ptr<BodyAnchor> implicit_;
    std::vector<b2Fixture*> fixtures_;
    Matrix2D bodyMatrix_;
    unsigned long long version_ = 0;
    int layer_ = 0;
    std::uint64_t serial_ = 0;
    std::size_t listenCount_ = static_cast<std::size_t>(-1);  // component count the flag was taken at
    bool listens_ = false;
    bool live_ = false;
    bool isTrigger_ = false;
    Vector2 offset_;
    float density_ = 1.0f;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
};

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void CollectShapes(const Matrix2D& m, std::vector<ShapeDesc>& out) const override;

  private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

  protected:
    void CollectShapes(const Matrix2D& m, std::vector<ShapeDesc>& out) const override;

  private:
    Vector2 size_{1, 1};
};

// One outline, convex or concave; split into convex pieces of at most 8 corners.
class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    std::size_t pieceCount() const { return pieces_.size(); }

  protected:
    void CollectShapes(const Matrix2D& m, std::vector<ShapeDesc>& out) const override;

  private:
    std::vector<Vector2> points_;
    std::vector<std::vector<Vector2>> pieces_;
};

// An open line of edges (terrain) built as Box2D chains, so bodies slide over joints without ghost
// bumps. Two-sided by default (two one-sided chains facing opposite ways); one-sided collides only
// from the left of the direction of travel, i.e. from above a line drawn left to right.
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    bool oneSided() const { return oneSided_; }
    void SetOneSided(bool oneSided);

  protected:
    void CollectShapes(const Matrix2D& m, std::vector<ShapeDesc>& out) const override;

  private:
    std::vector<Vector2> points_;
    bool oneSided_ = false;
};

}  // namespace engine
