#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A marker of an element (its "TargetMove" end point and the like): the first descendant tagged
// `kind`, else a direct child named so; null when there is none.
engine::Transform* FindTargetMarker(engine::GameObject& element, std::string_view kind);

}  // namespace game
