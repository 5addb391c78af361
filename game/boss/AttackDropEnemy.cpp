/*
 * Drops a batch of enemies in one go. Setup loads the templates named in the fields and seeds the
 * generator, and DoAttack, reached through the base timeline, draws a template and a place for
 * each enemy and has the injected factory build it. Without a factory or a loaded template the
 * attack only logs a warning, and the timeline still runs on to its end.
 */
#include "game/boss/AttackDropEnemy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "game/boss/BossAttackControllerFields.h"
#include "game/enemy/EnemyController.h"

namespace game {

void AttackDropEnemy::Register(engine::ComponentRegistry& registry) {
    auto& fields = registry.Register<AttackDropEnemy>("AttackDropEnemy");
    RegisterTimeline(fields, false);
    fields.Field("numberEnemy", &AttackDropEnemy::numberEnemy)
        .Field("enemyPrefabs", &AttackDropEnemy::enemyPrefabNames)
        .Field("seed", &AttackDropEnemy::seed);
}

void AttackDropEnemy::Constructor(EnemyFactory::Factory* enemyFactory_) {
    enemyFactory = enemyFactory_;
}

void AttackDropEnemy::Inject(engine::DiContainer& container) {
    BossAttackController::Inject(container);
    Constructor(container.TryResolve<EnemyFactory::Factory>());
}

void AttackDropEnemy::Setup() {
    BossAttackController::Setup();
    // GetRangeTerrian pulls each wall it finds in by this much, so a wall 8 units away ends the
    // drop range 7 units from the boss.
    offsetBound = 1;
    // Seeding belongs here and not in DoAttack: successive drops carry the sequence on and differ,
    // while another Setup starts it over.
    random_.seed(seed);
    enemyPrefabs.clear();
    engine::TemplateLoader loader(engine::Resources::Default(), engine::ComponentRegistry::Default());
    for (const std::string& name : enemyPrefabNames) {
        engine::TemplateResult result = loader.Load(name);
        if (!result) {
            engine::Log::Error("AttackDropEnemy on '" + gameObject().name() + "': " + result.ErrorText());
            // One bad path costs only its own enemy kind, so enemyPrefabs can be shorter than
            // enemyPrefabNames and their indices need not match.
            continue;
        }
        enemyPrefabs.push_back(result.value);
    }
}

void AttackDropEnemy::DoAttack() {
    // Cleared before the early return, so a drop that yields nothing does not leave the last
    // drop's enemies listed.
    dropped.clear();
    if (enemyPrefabs.empty() || !enemyFactory) {
        engine::Log::Warning("AttackDropEnemy on '" + gameObject().name() +
                             (enemyFactory ? "': no enemy templates; it drops nothing"
                                           : "': no enemy factory; it drops nothing"));
        return;
    }
    const auto [min, max] = GetRangeTerrian();
    const float y = GetYPositionTerrian();
    engine::Transform* parent = transform().parent();
    std::uniform_int_distribution<int> pick(0, 9998);
    std::uniform_real_distribution<float> place(0.0f, 1.0f);
    for (int i = 0; i < numberEnemy; ++i) {
        const int r = pick(random_);
        // The remainder maps the draw onto the loaded list: a draw of 7 with 3 templates picks
        // index 1.
        const auto& prefab = enemyPrefabs[static_cast<std::size_t>(r) % enemyPrefabs.size()];
        EnemyFactory* made = enemyFactory->Create(prefab);
        // An enemy the factory fails to make has used its template draw but no place draw, which
        // shifts the draws of those after it.
        if (!made) continue;
        engine::Transform& t = made->transform();
        t.SetParent(parent, true);
        // The draw from 0 to 1 is stretched over the range: with min -4, max 6 and a draw of 0.25,
        // x is -1.5.
        t.SetPosition({min + (max - min) * place(random_), y + DROP_HEIGHT, 0});
        t.SetLocalScale({1, 1});
        if (auto* enemy = made->gameObject().GetComponent<EnemyController>()) {
            enemy->GenerateFromBoss();
            dropped.push_back({enemy, made->gameObject().Life()});
        }
    }
}

}  // namespace game
