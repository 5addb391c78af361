/*
 * Keeps one shared table of factories and makes a behaviour by finding its type name there and
 * passing the JSON entry to the factory.
 */
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

StateBehaviourRegistry& StateBehaviourRegistry::Default() {
    // Built on the first call, so it is ready whenever code registers.
    static StateBehaviourRegistry registry;
    return registry;
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(std::string_view typeName,
                                                                      const nlohmann::json& params) const {
    auto it = factories_.find(typeName);
    if (it == factories_.end()) return nullptr;
    return it->second(params);
}

}  // namespace engine
