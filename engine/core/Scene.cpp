/*
 * Finds objects by name or slash path and counts them, walking down from the scene's roots.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& root : roots_)
        if (root->name() == name) return root.get();
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    // "Canvas/Panel/Button" looks up the root "Canvas" and hands "Panel/Button" to its transform;
    // with no slash the whole path is the root name. The first root with that name wins.
    GameObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

std::size_t Scene::ObjectCount() const {
    std::size_t count = 0;
    auto visit = [&](auto& self, const GameObject& o) -> void {
        ++count;
        for (auto& c : o.children()) self(self, *c);
    };
    for (auto& root : roots_) visit(visit, *root);
    return count;
}

}  // namespace engine
