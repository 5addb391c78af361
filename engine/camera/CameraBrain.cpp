/*
 * Drives the transform and size of the camera on this object from whichever virtual camera is
 * live. Each step first detects a change of live camera, then works out the output pose, then
 * applies it. The last output is kept between steps, as it is where the next blend starts.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

void CameraBrain::ManualUpdate(CameraSystem& system, float dt) {
    VirtualCamera* live = system.LiveVirtualCamera();
    if (live != active_) {
        // The first camera ever shown is cut to, since there is no earlier output to blend from.
        if (live && hasOutput_ && defaultBlend.time > 0) {
            // Starting from output_ rather than the old camera's pose avoids a jump when a blend
            // is interrupted halfway.
            from_ = output_;
            blend_ = defaultBlend;
            blendElapsed_ = 0;
            blending_ = true;
        } else {
            blending_ = false;
        }
        active_ = live;
    }
    if (!active_) return;
    // Read anew each step, so a blend tracks a target that is still moving.
    CameraPose target = active_->State();
    if (blending_) {
        blendElapsed_ += dt;
        float t = blend_.time > 0 ? blendElapsed_ / blend_.time : 1.0f;
        if (t >= 1) {
            blending_ = false;
            output_ = target;
        } else {
            float e = Evaluate(blend_.ease, t);
            output_.position = Lerp(from_.position, target.position, e);
            output_.orthographicSize = Lerp(from_.orthographicSize, target.orthographicSize, e);
        }
    } else {
        output_ = target;
    }
    hasOutput_ = true;
    Apply();
}

void CameraBrain::Apply() {
    Vector3 p = transform().position();
    // Keeps z, which the 2D pose does not carry.
    transform().SetPosition({output_.position.x, output_.position.y, p.z});
    if (auto* camera = gameObject().GetComponent<Camera>())
        camera->orthographicSize = output_.orthographicSize;
}

void CameraBrain::Forget(VirtualCamera& camera) {
    // Drops the pointer but keeps output_, so the view holds still until another camera is live,
    // then blends from there.
    if (active_ == &camera) active_ = nullptr;
}

void CameraBrain::OnEnable() {
    if (auto* s = runtime().FindSystem<CameraSystem>()) s->Register(*this);
}

void CameraBrain::OnDisable() {
    if (system_) system_->Unregister(*this);
}

CameraBrain::~CameraBrain() {
    if (system_) system_->Unregister(*this);
}

}  // namespace engine
