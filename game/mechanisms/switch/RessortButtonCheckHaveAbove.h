#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Tells whether anything is standing on a pressure button: a box swept straight up from it.
// Only what can stand on the button counts: loose bodies such as the ball or a crate, and the ball
// while a cut scene holds it. The cast
// reports whatever it starts in, so the button's own colliders and the ground it is set in are
// left out, or they would hold it down for ever.
class RessortButtonCheckHaveAbove : public engine::Component {
  public:
    static constexpr int HIT_SLOTS = 16;
    static constexpr float BOX_WIDTH = 2.5f;
    static constexpr float BOX_HEIGHT = 0.6f;
    static constexpr float CAST_DISTANCE = 2.0f;
    static constexpr const char* BALL_TAG = "Ball";

    static void Register(engine::ComponentRegistry& registry);

    engine::ContactFilter2D contactFilter;
    std::vector<engine::RaycastHit2D> raycastHit2Ds;

    bool IsHave();

    void Awake() override;
};

}  // namespace game
