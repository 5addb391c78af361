/*
 * Keeps bindings in the order they were added, finds them by contract through this container and
 * its parents, and creates instances on first request. The life of a container runs in one
 * direction: bind, Start, ticks, Dispose, DestroyInstances. Start closes the container for new
 * bindings, creates what has to exist, fills the tick lists once and runs the Initialize hooks.
 * Dispose runs the closing hooks but leaves the instances alive; DestroyInstances frees them, the
 * last created first.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Bindings under construction on this thread, outermost first; spans containers so a cycle message
// names the whole chain.
thread_local std::vector<const detail::Binding*> creationStack;

// Marks a binding as under construction for the length of a scope. The destructor also runs when
// the service's constructor throws, so neither the flag nor the stack entry outlives the attempt.
class CreationScope {
public:
    explicit CreationScope(detail::Binding& binding) : binding_(binding) {
        binding_.creating = true;
        creationStack.push_back(&binding_);
    }
    ~CreationScope() {
        creationStack.pop_back();
        binding_.creating = false;
    }
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

private:
    detail::Binding& binding_;
};

// Starts at the repeated binding and drops what led to it: with Main, A and B on the stack and A
// requested again, the chain reads "A -> B -> A".
std::string DescribeCycle(const detail::Binding& repeated) {
    std::string chain;
    auto first = std::find(creationStack.begin(), creationStack.end(), &repeated);
    for (auto it = first; it != creationStack.end(); ++it) chain += (*it)->typeName() + " -> ";
    return "Circular dependency: " + chain + repeated.typeName();
}

}  // namespace

DiContainer::DiContainer(DiContainer* parent) : parent_(parent) {}

DiContainer::~DiContainer() { DestroyInstances(); }

detail::Binding* DiContainer::AddBinding(TypeNameFunction typeName, std::initializer_list<ContractInfo> contracts) {
    if (disposed_) {
        ReportProgrammingError("Bind on a disposed container: " + typeName());
        return nullptr;
    }
    // Hooks are collected at Start, so a later binding would silently miss them.
    if (started_) {
        ReportProgrammingError("Bind after Start: " + typeName());
        return nullptr;
    }
    // All contracts are checked before anything is stored, so a refused binding leaves no partial
    // entries behind.
    for (const ContractInfo& contract : contracts) {
        if (contracts_.contains(contract.key)) {
            ReportProgrammingError("Already bound: " + contract.name());
            return nullptr;
        }
    }
    detail::Binding* binding = bindings_.emplace_back(std::make_unique<detail::Binding>()).get();
    binding->typeName = typeName;
    for (const ContractInfo& contract : contracts) contracts_.emplace(contract.key, Contract{binding, contract.cast});
    return binding;
}

void* DiContainer::ResolveErased(TypeKey contract, TypeNameFunction contractName, bool required) {
    for (DiContainer* container = this; container; container = container->parent_) {
        if (container->tornDown_) {
            const std::string message = "Resolve from a disposed container: " + contractName();
            ReportProgrammingError(message);
            if (required) throw ProgrammingError(message);
            return nullptr;
        }
        auto found = container->contracts_.find(contract);
        if (found == container->contracts_.end()) continue;
        // The container that holds the binding creates it, so a project service gets its own
        // dependencies from the project container even when a scene asked for it. The cast adjusts
        // the pointer from the concrete type to the requested base.
        if (void* concrete = container->Instantiate(*found->second.binding)) return found->second.cast(concrete);
        // Instantiate has already reported the cycle, so this only throws.
        if (required) throw ProgrammingError("Cannot create: " + contractName());
        return nullptr;
    }
    if (!required) return nullptr;
    const std::string message = "Not inject: " + contractName();
    ReportProgrammingError(message);
    throw ProgrammingError(message);
}

void* DiContainer::Instantiate(detail::Binding& binding) {
    // Bindings given a ready instance always leave here, which is why their null create function
    // is never called.
    if (binding.instance) return binding.instance.get();
    if (binding.creating) {
        ReportProgrammingError(DescribeCycle(binding));
        return nullptr;
    }
    {
        CreationScope scope(binding);
        binding.instance = binding.create(*this);
    }
    // Recorded after construction, so whatever the constructor resolved stands earlier in the list
    // and is destroyed later.
    creationOrder_.push_back(&binding);
    if (binding.attachHooks) binding.attachHooks(binding);
    return binding.instance.get();
}

SignalBus& DiContainer::InstallSignalBus() {
    if (signalBus_) {
        ReportProgrammingError("Signal bus already installed");
        return *signalBus_;
    }
    SignalBus* parentBus = nullptr;
    // Looks for the nearest ancestor bus that exists right now, so a parent container's bus has to
    // be installed before this one to be linked.
    for (DiContainer* ancestor = parent_; ancestor && !parentBus; ancestor = ancestor->parent_) {
        parentBus = ancestor->signalBus_;
    }
    auto bus = std::make_shared<SignalBus>(parentBus);
    detail::Binding* binding = AddBinding(&TypeNameOf<SignalBus>, {ContractOf<SignalBus, SignalBus>()});
    if (!binding) throw ProgrammingError("InstallSignalBus refused");
    signalBus_ = bus.get();
    // Set directly instead of through Instantiate, so the bus is not in creationOrder_ and
    // outlives the services created by the container.
    binding->instance = std::move(bus);
    return *signalBus_;
}

void DiContainer::Start() {
    if (disposed_) {
        ReportProgrammingError("Start on a disposed container");
        return;
    }
    if (started_) {
        ReportProgrammingError("Start called twice");
        return;
    }
    started_ = true;
    // Bindings cannot be added from here on, so indexing stays valid while constructors resolve others.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        detail::Binding& binding = *bindings_[i];
        // A plain Bind without NonLazy stays lazy. Bindings with hooks must exist now, because the
        // tick lists are filled only once, right after this loop.
        if (!binding.instance && (binding.nonLazy || binding.attachHooks)) Instantiate(binding);
    }
    CollectTickHooks();
    // Runs in binding order after the creation loop, so an Initialize hook can count on the other
    // services with hooks being constructed.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (IInitializable* hook = bindings_[i]->initializable) hook->Initialize();
    }
}

void DiContainer::CollectTickHooks() {
    for (const std::unique_ptr<detail::Binding>& binding : bindings_) {
        if (binding->tickable) tickables_.push_back(binding->tickable);
        if (binding->lateTickable) lateTickables_.push_back(binding->lateTickable);
        if (binding->fixedTickable) fixedTickables_.push_back(binding->fixedTickable);
    }
}

// Index loops re-read the size so a hook that disposes the container ends the pass instead of crashing it.

void DiContainer::Tick() {
    for (std::size_t i = 0; i < tickables_.size(); ++i) tickables_[i]->Tick();
}

void DiContainer::LateTick() {
    for (std::size_t i = 0; i < lateTickables_.size(); ++i) lateTickables_[i]->LateTick();
}

void DiContainer::FixedTick() {
    for (std::size_t i = 0; i < fixedTickables_.size(); ++i) fixedTickables_[i]->FixedTick();
}

void DiContainer::Dispose() {
    if (disposed_) return;
    // Set before the hooks run, so a hook that calls Dispose again returns at once and new
    // bindings are refused.
    disposed_ = true;
    // Emptying the lists also ends a tick pass that is still running, when a tick hook is what
    // disposed the container.
    tickables_.clear();
    lateTickables_.clear();
    fixedTickables_.clear();
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (IDisposable* hook = bindings_[i]->disposable) hook->Dispose();
    }
    // A separate pass, so each LateDispose runs after all Dispose hooks, whatever the binding
    // order.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (ILateDisposable* hook = bindings_[i]->lateDisposable) hook->LateDispose();
    }
    // Set after both passes, so the hooks can still resolve services. From here on, a lookup from
    // a child container that reaches this one is refused as well.
    tornDown_ = true;
    if (signalBus_) signalBus_->Dispose();
}

void DiContainer::DestroyInstances() {
    Dispose();
    // Destroys a service before those its constructor resolved, so its destructor can still use
    // them.
    for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) (*it)->instance.reset();
    creationOrder_.clear();
    contracts_.clear();
    // Bound instances (settings, factories, the bus) go last since the services may have used them.
    bindings_.clear();
    signalBus_ = nullptr;
}

}  // namespace engine
