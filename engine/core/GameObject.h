/*
 * Defines the scene object that owns its components and its child objects, forming a tree. Parent
 * and scene are plain back pointers, while outside code can keep a handle built on the shared life
 * token, which the destructor marks dead. Component lookups test types with dynamic_cast, so
 * asking for a base class also finds derived components. Searches down the tree skip inactive
 * objects unless told otherwise; searches up do not look at the active flag.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Runtime;

// A node of a scene: name, tag, layer, active flag, transform, components and owned children.
class GameObject {
public:
    GameObject(std::string name, Scene& scene);
    // The transform keeps a link to this object and handles store its address, so copying would
    // leave them pointing at the wrong one.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Counts layer changes of every object, so systems can tell that none happened.
    static unsigned long long LayerChanges() { return LayerChangeCounter(); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* FindChild(std::string_view name) const;

    ObjectHandle Handle() { return ObjectHandle(this, life_); }
    // A weak reference, so holding it doesn't keep the token alive.
    std::weak_ptr<ObjectLife> Life() const { return life_; }
    bool IsDestroying() const { return destroying_; }
    // Still being built from a template: hooks wait until the whole tree is ready.
    bool IsUnderConstruction() const { return constructing_; }

    // Constructs the component in place and attaches it. The returned reference is owned by this
    // object.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds an already made component (templates build components by type name).
    Component& AddComponent(std::unique_ptr<Component> component, std::string typeName = {});

    // Returns the earliest added match, or null. The object keeps ownership.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, in child order, starting with this object.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // The check includes the ancestors, so an active object under an inactive parent finds
        // nothing, not even its own component.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts with this object itself, then walks up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    static unsigned long long& LayerChangeCounter();
    friend class Transform;
    friend class Scene;
    friend class Runtime;

    // Appends to one shared list through the recursion, in the same depth-first order as
    // GetComponentInChildren, so no lists are merged on the way up.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // Has to run after parent_ has been changed, since it takes the new scene from there.
    void ParentChanged();
    void SetSceneRecursive(Scene& scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool constructing_ = false;
    // Whether the object's components have seen the enabled state; tracks real state changes.
    bool hierarchyActiveCache_ = false;
    // Not owned. Set from a reference in the constructor, and dereferenced without a check.
    Scene* scene_;
    // Not owned; null for an object without a parent.
    GameObject* parent_ = nullptr;
    // Initialised after scene_ and parent_ but before the members below, so while it is being
    // built from this object it can't use the components, the children or the life token.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    // Shared with handles, so they can still read the alive flag after the object is gone.
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
