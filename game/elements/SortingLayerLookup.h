#pragma once

#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

// The id of a named sorting layer of the runtime's renderer. An unknown name is added (with a
// warning), like a renderer given that name would do; without a renderer it is the default layer.
int SortingLayerId(engine::Runtime& runtime, std::string_view name);

}  // namespace game
