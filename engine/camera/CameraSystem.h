#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class VirtualCamera;
class CameraBrain;
class Runtime;

// Keeps the runtime's cameras, virtual cameras and brains, and moves them once a frame in the
// loop's camera step: every enabled virtual camera first, then every brain.
class CameraSystem : public FrameSystem {
public:
    static constexpr Vector2 DEFAULT_SCREEN{1920, 1080};

    explicit CameraSystem(Runtime& runtime, Vector2 screenSize = DEFAULT_SCREEN);
    ~CameraSystem() override;
    CameraSystem(const CameraSystem&) = delete;
    CameraSystem& operator=(const CameraSystem&) = delete;

    // The screen the views are shaped for (the virtual screen, letterboxed in the window).
    Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    float aspect() const { return screenSize_.x / screenSize_.y; }

    void UpdateCameras(Runtime& runtime) override;
    // Runs the camera step now with the given delta (tests, and a brain's manual updates).
    void Step(float deltaTime);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The enabled camera tagged "MainCamera", else the deepest enabled camera, else null.
    Camera* mainCamera() const;
    const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }
    // Highest priority; among equals the one enabled (or prioritised) last.
    VirtualCamera* LiveVirtualCamera() const;

    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    void Register(CameraBrain& brain);
    void Unregister(CameraBrain& brain);
    std::uint64_t NextActivationStamp() { return ++activationStamp_; }

private:
    Runtime& runtime_;
    Vector2 screenSize_;
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<CameraBrain*> brains_;
    std::uint64_t activationStamp_ = 0;
};

}  // namespace engine
