#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/di/Factory.h"

namespace engine {
class ComponentRegistry;
class DiContainer;
class Template;
}  // namespace engine

namespace game {

// The mark of an enemy template, and the factory that makes enemies from one at run time (a boss
// dropping them into the level). The enemy is built in the active scene, at its template's place, and
// injected by the container that bound the factory; the caller places it and, for a dropped enemy,
// calls GenerateFromBoss before the enemy's first frame.
class EnemyFactory : public engine::Component {
  public:
    using Factory = engine::Factory<EnemyFactory*, std::shared_ptr<const engine::Template>>;

    static void Register(engine::ComponentRegistry& registry);

    // The create function bound for EnemyFactory::Factory; null (with the reason logged) when there is
    // no template or it cannot be built.
    static EnemyFactory* Create(engine::DiContainer& container,
                                std::shared_ptr<const engine::Template> prefab);
};

}  // namespace game
