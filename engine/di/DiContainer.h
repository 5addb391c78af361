#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/di/Binding.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Factory.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/ProgrammingError.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TypeKey.h"

namespace engine {

// Owns the services of the application (project container) or of one scene (scene container, whose
// parent is the project container). Lookups try this container, then its parents, so a scene binding
// shadows a project one. A service is built with `T(DiContainer&)` when it has that constructor, where
// the container is the one holding its binding, else with `T()`. The parent must outlive its scenes.
class DiContainer {
public:
    explicit DiContainer(DiContainer* parent = nullptr);
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    DiContainer* Parent() const { return parent_; }
    bool IsStarted() const { return started_; }
    bool IsDisposed() const { return disposed_; }

    // Reachable only as T; lifecycle hooks are not registered.
    template <class T>
    BindingBuilder Bind();
    // Reachable as T and as each I; the lifecycle hooks T implements are registered.
    template <class T, class... I>
    BindingBuilder BindInterfacesAndSelfTo();
    // Reachable only as each I (possibly none, for a service that only needs its hooks to run); the
    // lifecycle hooks T implements are registered.
    template <class T, class... I>
    BindingBuilder BindInterfacesTo();
    // Settings records: whoever resolves T gets this very object.
    template <class T>
    void BindInstance(std::shared_ptr<T> instance);
    template <class T>
    void BindInstance(T value);
    template <class Product, class... Arg>
    void BindFactory(std::type_identity_t<std::function<Product(DiContainer&, Arg...)>> create);

    // There is no reference to hand back on failure, so this throws ProgrammingError after reporting.
    template <class T>
    T& Resolve();
    // Null when nothing binds T; a dependency cycle is still reported.
    template <class T>
    T* TryResolve();

    // Creates this container's bus (child of the nearest ancestor's bus) and binds it as SignalBus.
    SignalBus& InstallSignalBus();
    template <class T>
    void DeclareSignal();

    // Creates non-lazy bindings and those with registered hooks, then runs Initialize hooks.
    void Start();
    void Tick();
    void LateTick();
    void FixedTick();
    // Dispose hooks, LateDispose hooks, then the end of the own signal bus. The instances stay alive,
    // so objects that are destroyed after their scene's services (and unsubscribe or call them on the
    // way out) never touch freed memory; they go in DestroyInstances or with the container.
    void Dispose();
    // Disposes if needed, then destroys the instances in reverse creation order.
    void DestroyInstances();

private:
    using CastFunction = void* (*)(void* concrete);
    struct Contract {
        detail::Binding* binding;
        CastFunction cast;
    };
    struct ContractInfo {
        TypeKey key;
        TypeNameFunction name;
        CastFunction cast;
    };

    template <class T>
    static std::shared_ptr<void> Create(DiContainer& container);
    template <class T>
    static void AttachHooks(detail::Binding& binding);
    template <class T, class As>
    static ContractInfo ContractOf();

    // Null when the binding is refused (reported), so the caller configures nothing.
    detail::Binding* AddBinding(TypeNameFunction typeName, std::initializer_list<ContractInfo> contracts);
    void* ResolveErased(TypeKey contract, TypeNameFunction contractName, bool required);
    void* Instantiate(detail::Binding& binding);
    void CollectTickHooks();

    DiContainer* parent_;
    std::vector<std::unique_ptr<detail::Binding>> bindings_;
    std::unordered_map<TypeKey, Contract> contracts_;
    std::vector<detail::Binding*> creationOrder_;
    std::vector<ITickable*> tickables_;
    std::vector<ILateTickable*> lateTickables_;
    std::vector<IFixedTickable*> fixedTickables_;
    SignalBus* signalBus_ = nullptr;
    bool started_ = false;
    bool disposed_ = false;
    // Set once instances start being destroyed; resolving from then on is refused.
    bool tornDown_ = false;
};

template <class T>
std::shared_ptr<void> DiContainer::Create(DiContainer& container) {
    static_assert(!std::is_abstract_v<T>, "bind a concrete class and list its interfaces");
    if constexpr (std::is_constructible_v<T, DiContainer&>) {
        return std::make_shared<T>(container);
    } else {
        static_assert(std::is_default_constructible_v<T>, "services need T(DiContainer&) or T()");
        return std::make_shared<T>();
    }
}

template <class T>
void DiContainer::AttachHooks(detail::Binding& binding) {
    T* service = static_cast<T*>(binding.instance.get());
    if constexpr (std::is_base_of_v<IInitializable, T>) binding.initializable = service;
    if constexpr (std::is_base_of_v<ITickable, T>) binding.tickable = service;
    if constexpr (std::is_base_of_v<ILateTickable, T>) binding.lateTickable = service;
    if constexpr (std::is_base_of_v<IFixedTickable, T>) binding.fixedTickable = service;
    if constexpr (std::is_base_of_v<IDisposable, T>) binding.disposable = service;
    if constexpr (std::is_base_of_v<ILateDisposable, T>) binding.lateDisposable = service;
}

template <class T, class As>
DiContainer::ContractInfo DiContainer::ContractOf() {
    static_assert(std::is_base_of_v<As, T>, "a listed interface is not a base of the service");
    return {TypeKeyOf<As>(), &TypeNameOf<As>,
            [](void* concrete) -> void* { return static_cast<As*>(static_cast<T*>(concrete)); }};
}

template <class T>
BindingBuilder DiContainer::Bind() {
    detail::Binding* binding = AddBinding(&TypeNameOf<T>, {ContractOf<T, T>()});
    if (binding) binding->create = &Create<T>;
    return BindingBuilder(binding);
}

template <class T, class... I>
BindingBuilder DiContainer::BindInterfacesAndSelfTo() {
    detail::Binding* binding = AddBinding(&TypeNameOf<T>, {ContractOf<T, T>(), ContractOf<T, I>()...});
    if (binding) {
        binding->create = &Create<T>;
        binding->attachHooks = &AttachHooks<T>;
    }
    return BindingBuilder(binding);
}

template <class T, class... I>
BindingBuilder DiContainer::BindInterfacesTo() {
    detail::Binding* binding = AddBinding(&TypeNameOf<T>, {ContractOf<T, I>()...});
    if (binding) {
        binding->create = &Create<T>;
        binding->attachHooks = &AttachHooks<T>;
    }
    return BindingBuilder(binding);
}

template <class T>
void DiContainer::BindInstance(std::shared_ptr<T> instance) {
    if (!instance) {
        ReportProgrammingError("BindInstance with a null instance: " + TypeNameOf<T>());
        return;
    }
    detail::Binding* binding = AddBinding(&TypeNameOf<T>, {ContractOf<T, T>()});
    if (binding) binding->instance = std::move(instance);
}

template <class T>
void DiContainer::BindInstance(T value) {
    BindInstance(std::make_shared<T>(std::move(value)));
}

template <class Product, class... Arg>
void DiContainer::BindFactory(std::type_identity_t<std::function<Product(DiContainer&, Arg...)>> create) {
    BindInstance(std::make_shared<Factory<Product, Arg...>>(*this, std::move(create)));
}

template <class T>
T& DiContainer::Resolve() {
    return *static_cast<T*>(ResolveErased(TypeKeyOf<T>(), &TypeNameOf<T>, true));
}

template <class T>
T* DiContainer::TryResolve() {
    return static_cast<T*>(ResolveErased(TypeKeyOf<T>(), &TypeNameOf<T>, false));
}

template <class T>
void DiContainer::DeclareSignal() {
    if (!signalBus_) {
        ReportProgrammingError("DeclareSignal without an installed signal bus: " + TypeNameOf<T>());
        return;
    }
    signalBus_->DeclareSignal<T>();
}

}  // namespace engine
