#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

// A beam cast every frame from the laser along its local down direction. It stops at the first
// solid collider the laser's layer meets (looking through `ditecTransForm` and its own spark) and
// puts its hurting spark, the child "Particle", there; with nothing in the way it ends at the child
// "Impact" and shows no spark. A child "Core" with a line of its own is drawn along the same beam.
class Lazer : public engine::Component {
  public:
    static constexpr int raycastHit2DLenght = 16;
    static constexpr const char* IMPACT_NAME = "Impact";
    static constexpr const char* PARTICLE_NAME = "Particle";
    static constexpr const char* CORE_NAME = "Core";

    static void Register(engine::ComponentRegistry& registry);

    engine::LineRenderer* _lineRenderer = nullptr;
    engine::LineRenderer* coreLine = nullptr;
    engine::Transform* impact = nullptr;
    engine::Transform* particle = nullptr;
    engine::GameObject* particleObjec = nullptr;
    std::vector<engine::RaycastHit2D> raycastHit2Ds;
    engine::ContactFilter2D contactFilter;
    engine::Transform* ditecTransForm = nullptr;
    bool isHit = false;
    engine::Transform* _transform = nullptr;

    // A laser lacking "Impact" or "Particle" says so once and draws no beam.
    bool refused() const { return refused_; }
    // Where the beam ends now.
    engine::Vector3 End() const;

    void Start() override;
    void Update() override;

  private:
    bool Ignored(const engine::RaycastHit2D& hit) const;
    void Draw(engine::Vector3 from, engine::Vector3 to);

    bool refused_ = false;
    engine::Vector3 end_;
};

}  // namespace game
