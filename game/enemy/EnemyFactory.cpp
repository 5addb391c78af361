/*
 * Builds an enemy from its template in the active scene, finds or adds its EnemyFactory component,
 * and only then has the runtime finish the whole tree with the given container.
 */
#include "game/enemy/EnemyFactory.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"

namespace game {

void EnemyFactory::Register(engine::ComponentRegistry& registry) {
    registry.Register<EnemyFactory>("EnemyFactory");
}

EnemyFactory* EnemyFactory::Create(engine::DiContainer& container,
                                   std::shared_ptr<const engine::Template> prefab) {
    if (!prefab) {
        engine::Log::Error("EnemyFactory: no enemy template to create");
        return nullptr;
    }
    engine::Runtime& runtime = container.Resolve<engine::Runtime>();
    std::vector<engine::TemplateError> errors;
    engine::GameObject& root = prefab->Build(runtime, runtime.activeScene(), nullptr, errors);
    for (const auto& e : errors) engine::Log::Error(e.ToString());
    EnemyFactory* enemy = root.GetComponent<EnemyFactory>();
    // A template without this component still gives the caller a handle. Adding it before
    // FinishConstruction lets it be finished together with the rest of the tree.
    if (!enemy) enemy = &root.AddComponent<EnemyFactory>();
    runtime.FinishConstruction(root, &container);
    return enemy;
}

}  // namespace game
