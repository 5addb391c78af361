#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Scene;
class DiContainer;
class Collider2D;
struct Collision2D;
struct TweenOwner;

// Base of every behaviour attached to an object. All hooks are empty by default.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    // Type name used by templates and logs; registered components set it.
    const std::string& typeName() const { return typeName_; }

    // Routines are stopped when the object is deactivated or destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Owner token for tweens and delayed calls: they die with this component.
    TweenOwner Owner() const;
    Handle<Component> SelfHandle() const;

    // Called once by the container after the object is built and before any other hook.
    virtual void Inject(DiContainer&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Engine-internal: the object was asked to be destroyed; systems drop their state at once
    // (a body leaves the physics world) even though the hooks run at the end of the frame.
    virtual void OnDestroyRequested() {}

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* owner_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool liveListed_ = false;  // in the runtime's list of components that get updates
    bool enabledHookCalled_ = false;
    bool destroyed_ = false;
    std::size_t liveIndex_ = 0;
};

}  // namespace engine
