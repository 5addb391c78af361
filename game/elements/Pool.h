#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "game/elements/PooledMonobehaviour.h"

namespace engine {
class Runtime;
class Template;
}  // namespace engine

namespace game {

// Keeps reusable instances of one template on a holder object named "Pool-<template>". Instances
// are handed out inactive; a caller returns one by deactivating it. Nothing is created while an
// instance is available, and growth comes in whole batches of the template's initialPoolSize.
class Pool : public engine::Component {
  public:
    // The pool of a template, made (with its first batch) on the first request and handed out again
    // for as long as it lives; a pool that went with its scene is replaced by a fresh one.
    static Pool* GetPool(engine::Runtime& runtime, std::shared_ptr<const engine::Template> prefab,
                         bool isDontDestroyOnLoad);
    // How many instances one growth step of `prefab` makes: its root's pooled component decides.
    static int BatchSizeOf(const engine::Template& prefab);
    static std::size_t RegistrySize();

    // The oldest available instance, still inactive, as a T; null when it is not a T or when the
    // pool could not grow (the log says why).
    template <class T>
    T* Get(bool isDontDestroyOnLoad) {
        return dynamic_cast<T*>(Take(isDontDestroyOnLoad));
    }

    const std::shared_ptr<const engine::Template>& prefab() const { return prefab_; }
    std::size_t availableCount() const { return objects_.size(); }
    std::size_t disabledCount() const { return disabledObjects_.size(); }

    void Update() override;

  private:
    using Entry = engine::Handle<PooledMonobehaviour>;

    PooledMonobehaviour* Take(bool isDontDestroyOnLoad);
    void Grow(bool isDontDestroyOnLoad);
    void MakeAvailable(const Entry& instance);

    static std::map<const engine::Template*, engine::Handle<Pool>>& pools();

    std::deque<Entry> objects_;
    std::vector<Entry> disabledObjects_;
    std::shared_ptr<const engine::Template> prefab_;
    bool seenFirstFrame_ = false;
};

}  // namespace game
