#pragma once

#include <memory>

#include "engine/render/FigureRenderer.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The gun's figure painted in code from its pose: a steel housing on a wall plate with a band and
// lamp in the gun's colour (the figure's skin, "green" or "red") and a barrel. "shoot" kicks the
// barrel back behind a muzzle flash; "lock" slides a striped shutter over the muzzle, "lock-idle"
// keeps it shut and "unlock" opens it (their rotated variants look the same: the figure's own turn
// does the rest); "idle" pulses the lamp. The barrel points along +x, or +y when barrelUp.
class GunArt : public engine::FigureRenderer {
  public:
    static constexpr float LENGTH = 1.4f;  // along the barrel, world units
    static constexpr float WIDTH = 1.0f;   // across it
    static constexpr float BACK = 0.45f;   // from the object's origin back to the wall plate

    static void Register(engine::ComponentRegistry& registry);

    GunArt() { RequestSortingLayer("Element"); }

    bool barrelUp = false;

    void Awake() override;
    void Start() override;

    // How far the shutter covers the muzzle in a pose, 0 to 1.
    static float ShutterOf(const engine::FigurePose& pose);
};

}  // namespace game
