#pragma once

namespace engine {

class GameObject;
class Runtime;

// A subsystem that takes part in the frame loop (input, physics, animation, cameras, rendering).
// Systems run in the order they were added; every hook is optional.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void BeginFrame(Runtime&) {}
    // One physics step of fixedDelta; contacts are delivered before this returns.
    virtual void PhysicsStep(Runtime&, float) {}
    virtual void Animate(Runtime&, float) {}
    virtual void UpdateCameras(Runtime&) {}
    virtual void Render(Runtime&) {}
    virtual void EndFrame(Runtime&) {}
    // The object has been asked to be destroyed or is about to be removed with its scene.
    virtual void ObjectDestroying(GameObject&) {}
};

}  // namespace engine
