#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Runtime;
class DiContainer;

// The objects of one loaded scene (or of the survivor set) and the container that serves them.
class Scene {
public:
    Scene(std::string name, Runtime& runtime) : name_(std::move(name)), runtime_(runtime) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }
    DiContainer* container() const { return container_; }
    void SetContainer(DiContainer* container) { container_ = container; }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(std::string_view name) const;
    // Finds an object by a slash-separated path from a root ("Canvas/Panel/Button").
    GameObject* Find(std::string_view path) const;
    std::size_t ObjectCount() const;

private:
    friend class Runtime;
    friend class Transform;

    std::string name_;
    Runtime& runtime_;
    DiContainer* container_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
