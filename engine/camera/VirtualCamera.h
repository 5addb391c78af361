#pragma once

#include <cstdint>

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"

namespace engine {

class CameraSystem;

// A camera placement that a CameraBrain can show: it follows a target with damping and a dead
// zone, stays inside an optional CameraConfiner2D on the same object, and shakes with noise.
// The live virtual camera is the enabled one with the highest priority (the latest enabled wins ties).
class VirtualCamera : public Component {
public:
    // Damping times reach 99% of the way to the wanted place.
    static constexpr float DAMPING_RESIDUAL_LOG = 4.60517f;  // -ln(0.01)

    float orthographicSize = 5.4f;  // the lens
    ObjectHandle follow;            // none: the camera stays where its transform is
    Vector2 followOffset{0, 0};
    Vector2 damping{0.5f, 0.5f};  // seconds per axis; 0 follows at once
    Vector2 deadZone{0, 0};       // fraction of the view per axis in which the target may move freely
    float noiseAmplitude = 0;     // gain; 1 shakes by about noiseScale world units
    float noiseFrequency = 1;     // gain on the shake's speed
    float noiseScale = 0.12f;

    int priority() const { return priority_; }
    // A new priority also counts as a new activation, so it wins ties.
    void SetPriority(int priority);
    void Follow(GameObject* target);

    // The pose a brain shows: followed, confined, then shaken.
    CameraPose State() const { return {corrected_ + noise_, orthographicSize}; }
    // The pose without shake.
    Vector2 correctedPosition() const { return corrected_; }
    std::uint64_t activationStamp() const { return stamp_; }

    // Jumps to a place at once (no damping), e.g. when the target is teleported.
    void ForceCameraPosition(Vector2 position);
    // Moves with a teleported target without damping.
    void OnTargetObjectWarped(Vector2 delta);

    // One step; called by the CameraSystem in the loop's camera step.
    void UpdateState(float deltaTime, float aspect);

    void OnEnable() override;
    void OnDisable() override;
    ~VirtualCamera() override;

private:
    friend class CameraSystem;
    CameraSystem* system_ = nullptr;
    int priority_ = 10;
    std::uint64_t stamp_ = 0;
    bool initialised_ = false;
    Vector2 raw_, corrected_, noise_;
    double noiseTime_ = 0;
};

}  // namespace engine
