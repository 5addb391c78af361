#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/di/Factory.h"
#include "game/core/GameStatic.h"

namespace engine {
class ComponentRegistry;
class DiContainer;
class GameObject;
class Runtime;
class Scene;
}  // namespace engine

namespace game {

// The component at the root of every level template.
class MapFactory : public engine::Component {
public:
    // The world whose look and music the level has (the map property `world`); without one the level
    // number decides.
    std::optional<GameStatic::TYPEMAP> world;

    // Reads `world` as "Grass" or "Factory".
    static void Register(engine::ComponentRegistry& registry);

    // The template factory: builds the object of a level template ("Map/level_3"), injects
    // its components and returns the root's MapFactory.
    using Factory = engine::Factory<MapFactory*, std::string>;

    // Builds the object tree of a template under construction in `scene` and returns its root, or null
    // when the template cannot be built (the reason is logged). By default a level template is the map
    // file assets/Map/<name>.tmj, read from the default resources and registry.
    using TemplateBuilder =
        std::function<engine::GameObject*(engine::Runtime&, engine::Scene&, const std::string& templatePath)>;
    // An empty builder puts the map-file builder back.
    static void SetTemplateBuilder(TemplateBuilder builder);

    // The create function bound for MapFactory::Factory: never fails, a template that cannot be built
    // gives an empty level root named after it.
    static MapFactory* Create(engine::DiContainer& container, const std::string& templatePath);
};

}  // namespace game
