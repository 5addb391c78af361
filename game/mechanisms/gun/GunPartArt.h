#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/SpriteRenderer.h"

namespace engine {
class ComponentRegistry;
class Sprite;
}  // namespace engine

namespace game {

// The small pictures of guns and lasers, painted in code and shared: the glowing green and red
// bullets ("bullet-green", "bullet-red"), the hot spot at a beam's end ("glow") and the laser's emitter
// ("lazer", a steel head whose lens sits on the object's origin, the beam leaving downwards). Lasers wear
// factory steel in both worlds, with a mossy cap on grass maps.
class GunPartArt : public engine::SpriteRenderer {
  public:
    static void Register(engine::ComponentRegistry& registry);
    // The picture of a kind; null for an unknown kind.
    static std::shared_ptr<engine::Sprite> SpriteOf(std::string_view kind, bool factory = false);

    GunPartArt() { RequestSortingLayer("Element"); }

    std::string kind;

    void Start() override;
};

}  // namespace game
