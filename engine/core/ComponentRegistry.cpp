/*
 * Keeps component types by name and builds a key that tells one registry state from another.
 * Registrations pass through Store, which raises the generation; Find shares ownership, so a
 * replaced type lives on for its holders.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t NextRegistryId() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

ComponentRegistry::ComponentRegistry() : id_(NextRegistryId()) {}

ComponentRegistry& ComponentRegistry::Default() {
    static ComponentRegistry registry;
    return registry;
}

std::shared_ptr<const ComponentType> ComponentRegistry::Find(std::string_view typeName) const {
    auto it = types_.find(typeName);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    names.reserve(types_.size());
    for (const auto& entry : types_) names.push_back(entry.first);
    return names;
}

std::string ComponentRegistry::CacheKey() const {
    // The id separates registries with equal generations: the second registry created gives
    // "registry 2.3" after three registrations.
    return "registry " + std::to_string(id_) + "." + std::to_string(generation_);
}

void ComponentRegistry::Store(std::string typeName, std::shared_ptr<ComponentType> type) {
    ++generation_;
    // Passing type without a move keeps it usable below when the name already exists.
    auto [it, inserted] = types_.try_emplace(std::move(typeName), type);
    if (!inserted) {
        if (it->second->cppType() != type->cppType())
            Log::Warning("component type '" + it->first + "' registered again; the later registration wins");
        it->second = std::move(type);
    }
}

}  // namespace engine
