#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace engine {

class CameraSystem;
class VirtualCamera;

// How a brain moves from one live virtual camera to the next.
struct CameraBlend {
    Ease ease = Ease::InOutQuad;
    float time = 2.0f;  // seconds; 0 cuts at once
};

// On the object of a real Camera: shows the live virtual camera, blending when it changes.
// A blend starts from wherever the view is and ends exactly on the new camera's pose.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;

    VirtualCamera* activeVirtualCamera() const { return active_; }
    bool isBlending() const { return blending_; }
    CameraPose output() const { return output_; }

    // One step; called by the CameraSystem after the virtual cameras have moved.
    void ManualUpdate(CameraSystem& system, float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    ~CameraBrain() override;

private:
    friend class CameraSystem;
    void Forget(VirtualCamera& camera);
    void Apply();

    CameraSystem* system_ = nullptr;
    VirtualCamera* active_ = nullptr;
    bool blending_ = false;
    float blendElapsed_ = 0;
    CameraBlend blend_;
    CameraPose from_, output_;
    bool hasOutput_ = false;
};

}  // namespace engine
