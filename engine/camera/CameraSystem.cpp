/*
 * Holds non-owning lists of the enabled cameras, virtual cameras and brains, which enter and leave
 * through Register and Unregister. Each frame the virtual cameras update first, then the brains
 * read the live one, so a brain shows this frame's pose and not the last. Every listed component
 * points back here through system_, and both sides must be changed together.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"

namespace engine {

CameraSystem::CameraSystem(Runtime& runtime, Vector2 screenSize)
    : runtime_(runtime), screenSize_(screenSize) {
    runtime_.AddSystem(*this);
}

CameraSystem::~CameraSystem() {
    // Components may outlive the system; with a null system_ their destructors skip Unregister.
    for (auto* c : cameras_) c->system_ = nullptr;
    for (auto* v : virtualCameras_) v->system_ = nullptr;
    for (auto* b : brains_) b->system_ = nullptr;
    runtime_.RemoveSystem(*this);
}

void CameraSystem::UpdateCameras(Runtime& runtime) {
    Step(runtime.time().deltaTime);
}

void CameraSystem::Step(float dt) {
    // Works on a copy because an update may change the list. The find skips entries removed
    // meanwhile without dereferencing them, and ones added wait for the next step.
    std::vector<VirtualCamera*> vcams = virtualCameras_;
    for (auto* v : vcams)
        if (std::find(virtualCameras_.begin(), virtualCameras_.end(), v) != virtualCameras_.end())
            v->UpdateState(dt, aspect());
    std::vector<CameraBrain*> brains = brains_;
    for (auto* b : brains)
        if (std::find(brains_.begin(), brains_.end(), b) != brains_.end()) b->ManualUpdate(*this, dt);
}

Camera* CameraSystem::mainCamera() const {
    Camera* best = nullptr;
    for (auto* c : cameras_) {
        // The first tagged camera wins whatever its depth; on equal depths the earlier registered
        // one is kept.
        if (c->isMain()) return c;
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

VirtualCamera* CameraSystem::LiveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    // With priorities 10, 10, 5 and stamps 1, 3, 4, the second wins: stamps only break ties.
    for (auto* v : virtualCameras_)
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationStamp() > best->activationStamp()))
            best = v;
    return best;
}

void CameraSystem::Register(Camera& camera) {
    if (camera.system_ == this) return;
    camera.system_ = this;
    cameras_.push_back(&camera);
}

void CameraSystem::Unregister(Camera& camera) {
    std::erase(cameras_, &camera);
    camera.system_ = nullptr;
}

void CameraSystem::Register(VirtualCamera& camera) {
    // A repeated call neither duplicates the entry nor renews its stamp.
    if (camera.system_ == this) return;
    camera.system_ = this;
    camera.stamp_ = NextActivationStamp();
    virtualCameras_.push_back(&camera);
}

void CameraSystem::Unregister(VirtualCamera& camera) {
    std::erase(virtualCameras_, &camera);
    camera.system_ = nullptr;
    // Brains must let go here, or active_ could dangle once the camera is destroyed.
    for (auto* b : brains_) b->Forget(camera);
}

void CameraSystem::Register(CameraBrain& brain) {
    if (brain.system_ == this) return;
    brain.system_ = this;
    brains_.push_back(&brain);
}

void CameraSystem::Unregister(CameraBrain& brain) {
    std::erase(brains_, &brain);
    brain.system_ = nullptr;
}

}  // namespace engine
