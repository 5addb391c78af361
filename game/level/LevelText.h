#pragma once

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The first text, active or not, on a child of `object` tagged "txtLevel"; null when there is none.
engine::Text* FindLevelText(engine::GameObject& object);

}  // namespace game
