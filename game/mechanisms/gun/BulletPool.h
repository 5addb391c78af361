#pragma once

#include <memory>

#include "engine/core/ObjectHandle.h"
#include "engine/di/Lifecycle.h"

namespace engine {
class DiContainer;
class Runtime;
class Template;
}  // namespace engine

namespace game {

class Pool;

// The gameplay scene's pool of bullets, fetched once and kept (the pool registry forgets its entries
// at a new pool's first frame).
class BulletPool : public engine::IInitializable {
  public:
    struct Settings {
        // The pooled bullet; none means the guns of this build fire nothing (said once).
        std::shared_ptr<const engine::Template> bullet;
    };

    explicit BulletPool(engine::DiContainer& container);
    // Makes the first batch while the scene loads, so the first shot does not pay for it.
    void Initialize() override;

    Pool* GetPool();

    Settings settings;

  private:
    engine::Runtime& runtime_;
    engine::Handle<Pool> pool_;
    bool reported_ = false;
};

}  // namespace game
