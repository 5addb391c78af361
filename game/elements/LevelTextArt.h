#pragma once

#include "engine/render/TextRenderer.h"

namespace engine {
class ComponentRegistry;
class Text;
}  // namespace engine

namespace game {

// Shows in the world what the level markers write into the Text on the same object (they look for
// a Text on a child tagged "txtLevel"); a Text alone only draws on a screen canvas.
class LevelTextArt : public engine::TextRenderer {
  public:
    static void Register(engine::ComponentRegistry& registry);

    LevelTextArt() { RequestSortingLayer("Element"); }

    void Awake() override;
    void LateUpdate() override;

  private:
    void Follow();

    engine::Text* source_ = nullptr;
};

}  // namespace game
