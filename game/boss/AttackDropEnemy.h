#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/boss/BossAttackController.h"
#include "game/enemy/EnemyFactory.h"

namespace engine {
class Template;
}

namespace game {

class EnemyController;

// The boss calls in enemies: they fall in from high above at random places between the arena's
// walls, then chase the ball.
class AttackDropEnemy : public BossAttackController {
  public:
    static constexpr float DROP_HEIGHT = 12;

    static void Register(engine::ComponentRegistry& registry);

    void Constructor(EnemyFactory::Factory* enemyFactory);
    void Inject(engine::DiContainer& container) override;
    void Setup() override;
    void DoAttack() override;

    int numberEnemy = 2;
    // Enemy templates by path ("Elements/SquareEnemy").
    std::vector<std::string> enemyPrefabNames;
    std::vector<std::shared_ptr<const engine::Template>> enemyPrefabs;
    EnemyFactory::Factory* enemyFactory = nullptr;
    // The drop's randomness: the same seed drops the same enemies at the same places.
    std::uint32_t seed = 24;
    // The enemies of the last drop, for tests and the look.
    std::vector<engine::Handle<EnemyController>> dropped;

  private:
    std::minstd_rand random_;
};

}  // namespace game
