/*
 * Finds the bullet pool for the configured template and keeps a handle to it, so that later calls
 * skip the lookup.
 */
#include "game/mechanisms/gun/BulletPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/elements/Pool.h"

namespace game {

BulletPool::BulletPool(engine::DiContainer& container) : runtime_(container.Resolve<engine::Runtime>()) {
    if (const Settings* configured = container.TryResolve<Settings>()) settings = *configured;
}

void BulletPool::Initialize() {
    if (settings.bullet) GetPool();
}

Pool* BulletPool::GetPool() {
    if (!settings.bullet) {
        if (!reported_)
            engine::Log::Error("BulletPool: no bullet template (poolSetting.bullet), so guns fire nothing");
        reported_ = true;
        return nullptr;
    }
    Pool* pool = pool_.Get();
    // The kept pool serves only while its handle resolves and its prefab is still the configured
    // template; after a change of settings.bullet the next call fetches another.
    if (pool && pool->prefab() == settings.bullet) return pool;
    pool = Pool::GetPool(runtime_, settings.bullet, false);
    pool_ = pool ? engine::Handle<Pool>(pool, pool->gameObject().Life()) : engine::Handle<Pool>();
    return pool;
}

}  // namespace game
