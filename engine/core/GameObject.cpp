/*
 * Implements the parts of a scene object that touch its scene or runtime. Changes to the active
 * flag, the parent or the component list first update the object's own state and then notify the
 * runtime, which is reached through the scene pointer. That order matters, because the runtime is
 * handed the object or component itself and reads it as it is now.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), scene_(&scene), transform_(*this), life_(std::make_shared<ObjectLife>()) {}

GameObject::~GameObject() {
    // Children go first so that handles to them die before the parent's.
    children_.clear();
    // Cleared explicitly so components are destroyed while the transform and name still exist.
    components_.clear();
    life_->alive = false;
}

Runtime& GameObject::runtime() const { return scene_->runtime(); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer " + std::to_string(layer) + " out of range on " + name_);
        return;
    }
    // Setting the same layer again doesn't count as a change.
    if (layer != layer_) ++LayerChangeCounter();
    layer_ = layer;
}

unsigned long long& GameObject::LayerChangeCounter() {
    static unsigned long long counter = 0;
    return counter;
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the object inactive.
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime().RefreshActive(*this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, std::string typeName) {
    Component& ref = *component;
    if (!typeName.empty()) ref.typeName_ = std::move(typeName);
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set before the runtime hears of the component.
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    runtime().ComponentAttached(ref);
}

void GameObject::ParentChanged() {
    // The scene moves first because runtime() goes through it.
    if (parent_ && parent_->scene_ != scene_) SetSceneRecursive(*parent_->scene_);
    runtime().RefreshActive(*this);
}

void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace engine
