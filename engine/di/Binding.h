#pragma once

#include <memory>

#include "engine/di/Lifecycle.h"
#include "engine/di/TypeKey.h"

namespace engine {

class DiContainer;

namespace detail {

// One bound object of a container: how to make it, the instance once made, and its registered hooks.
struct Binding {
    using CreateFunction = std::shared_ptr<void> (*)(DiContainer&);
    using AttachHooksFunction = void (*)(Binding&);

    TypeNameFunction typeName = nullptr;
    // Null for bindings given a ready instance.
    CreateFunction create = nullptr;
    // Null when the binding's lifecycle hooks are not registered.
    AttachHooksFunction attachHooks = nullptr;
    std::shared_ptr<void> instance;
    bool nonLazy = false;
    bool creating = false;

    IInitializable* initializable = nullptr;
    ITickable* tickable = nullptr;
    ILateTickable* lateTickable = nullptr;
    IFixedTickable* fixedTickable = nullptr;
    IDisposable* disposable = nullptr;
    ILateDisposable* lateDisposable = nullptr;
};

}  // namespace detail
}  // namespace engine
