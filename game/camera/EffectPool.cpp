/*
 * Turns configured effect templates into pools and places effects taken from them. Settings::Read
 * loads the templates, the constructor copies them from the container, so they must be bound
 * before it runs, and Initialize builds the pools ahead of use. Requests for a pool all go through
 * PoolOf, which returns the remembered pool or fetches one. The placing methods then take an
 * effect from the pool and position it, which also activates it.
 */
#include "game/camera/EffectPool.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/camera/EffectControllers.h"
#include "game/core/GameSignals.h"
#include "game/core/SettingsFile.h"
#include "game/elements/Pool.h"

namespace game {

// Problems are added to the file's errors and the loop goes on, so one read reports the faults of
// several fields. A field that fails leaves its member of `out` as it was.
void EffectPool::Settings::Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                                Settings& out) {
    // Pairs each JSON name with the member it fills, so one loop serves them all. A new effect
    // needs an entry here as well as a Slot in the pool.
    static const std::pair<const char*, std::shared_ptr<const engine::Template> Settings::*> FIELDS[] = {
        {"prefabJump", &Settings::prefabJump},
        {"prefabDie", &Settings::prefabDie},
        {"prefabCoin", &Settings::prefabCoin},
        {"prefabTextCoin", &Settings::prefabTextCoin},
        {"prefabBulletExplosion", &Settings::prefabBulletExplosion},
    };
    for (const auto& [field, member] : FIELDS) {
        std::string templatePath;
        file.Read(object, path, field, templatePath);
        if (templatePath.empty()) continue;
        engine::TemplateLoader loader(engine::Resources::Default(), engine::ComponentRegistry::Default());
        engine::TemplateResult result = loader.Load(templatePath);
        if (!result) {
            file.AddError(path + "." + field, result.ErrorText());
        } else if (Pool::BatchSizeOf(*result.value) <= 0) {
            // A template may load well and still be unusable here, because the pool takes its
            // batch size from it; catching that now names the field at fault.
            file.AddError(path + "." + field,
                          "'" + templatePath + "' has no pooled effect with a pool size above 0");
        } else {
            out.*member = result.value;
        }
    }
}

// The runtime is required, while the signal bus and the settings may be absent: without a bus
// there is no death shake, and without settings the templates stay empty.
EffectPool::EffectPool(engine::DiContainer& container)
    : runtime_(container.Resolve<engine::Runtime>()), signalBus_(container.TryResolve<engine::SignalBus>()) {
    if (const Settings* configured = container.TryResolve<Settings>()) settings = *configured;
}

void EffectPool::Initialize() {
    // Unconfigured effects are skipped before PoolOf, so their error is logged only if something
    // really asks for them.
    for (Slot* slot : {&jump_, &dead_, &coin_, &textCoin_, &bulletExplosion_})
        if (settings.*(slot->prefab)) PoolOf(*slot);
}

Pool* EffectPool::PoolOf(Slot& slot) {
    const std::shared_ptr<const engine::Template>& prefab = settings.*(slot.prefab);
    if (!prefab) {
        // Said once: the ball asks for its puff at every jump.
        if (!slot.reported)
            engine::Log::Error(std::string("EffectPool: no template for ") + slot.field +
                               ", so that effect is not shown");
        slot.reported = true;
        return nullptr;
    }
    // Kept rather than asked for again: the registry is emptied at a new pool's first frame, and a
    // second request would build a second pool of the same effect.
    Pool* pool = slot.pool.Get();
    // The remembered pool serves only while it is alive and was built from the current template,
    // so replacing a template in `settings` leads to a different pool at the next request.
    if (pool && pool->prefab() == prefab) return pool;
    pool = Pool::GetPool(runtime_, prefab, false);
    // The handle is bound to the life of the pool's object. When no pool came back it stays empty,
    // so the next call tries again.
    slot.pool = pool ? engine::Handle<Pool>(pool, pool->gameObject().Life()) : engine::Handle<Pool>();
    return pool;
}

Pool* EffectPool::GetJumpPool() {
    return PoolOf(jump_);
}
Pool* EffectPool::GetDeadPool() {
    return PoolOf(dead_);
}
Pool* EffectPool::GetCoinEffectPool() {
    return PoolOf(coin_);
}
Pool* EffectPool::GetTextCoinEffectPool() {
    return PoolOf(textCoin_);
}
Pool* EffectPool::GetBulletExplosionEffectPool() {
    return PoolOf(bulletExplosion_);
}

void EffectPool::ShowCoinText(engine::Vector3 position, int amount) {
    Pool* pool = GetTextCoinEffectPool();
    // Nothing is logged here, since PoolOf has already reported the lack of a template.
    if (pool == nullptr) return;
    if (auto* text = pool->Get<TextCoinEffectController>(false))
        text->SetPosition(position, amount);
    else
        engine::Log::Error("EffectPool: the prefabTextCoin pool gave no TextCoinEffectController");
}

void EffectPool::PlaceJumpEffect(engine::Vector3 position) {
    Pool* pool = GetJumpPool();
    if (!pool) return;
    if (auto* effect = pool->Get<JumpEffectController>(false)) {
        effect->SetPosition(position);
    } else {
        engine::Log::Error("EffectPool: the prefabJump pool gave no JumpEffectController");
    }
}

// False means that no effect was placed and callBack will not be called, so the caller must carry
// on by itself. True means the burst has taken the callback over and calls it when its animation
// ends.
bool EffectPool::PlaceDeadEffect(engine::Vector3 position, std::function<void()> callBack) {
    Pool* pool = GetDeadPool();
    if (!pool) return false;
    auto* effect = pool->Get<DeadEffectController>(false);
    if (!effect) {
        engine::Log::Error("EffectPool: the prefabDie pool gave no DeadEffectController");
        return false;
    }
    bool outOfSight = false;
    // InView sets outOfSight while the arguments are evaluated, so the flag can be read only after
    // this call.
    effect->SetPosition(InView(position, outOfSight), std::move(callBack));
    if (outOfSight && signalBus_)
        signalBus_->Fire(SignalShakeCamera(DEATH_SHAKE_INTENSITY, DEATH_SHAKE_TIME));
    return true;
}

// A ball that dies out of sight, down a pit, bursts at the edge of the view where it left it, and the
// view gives a short shake: the player sees what happened before the revive.
engine::Vector3 EffectPool::InView(engine::Vector3 position, bool& moved) const {
    moved = false;
    auto* cameras = runtime_.FindSystem<engine::CameraSystem>();
    const engine::Camera* camera = cameras ? cameras->mainCamera() : nullptr;
    // With no camera there is no view to compare with, so the position is kept and no shake
    // follows.
    if (!camera) return position;
    const engine::Vector2 centre = camera->transform().position().XY();
    const engine::Vector2 half = camera->viewSize() * 0.5f;
    // The edge itself still counts as in view, and such a position is returned untouched, even
    // within the margin.
    if (std::fabs(position.x - centre.x) <= half.x && std::fabs(position.y - centre.y) <= half.y)
        return position;
    const float m = DEATH_EDGE_MARGIN;
    moved = true;
    // With the view centred on (0, 0) and half sizes 8 and 4.5, a death at (3, -20) is shown at
    // (3, -3.7); z is kept. std::clamp needs its lower bound not above its upper one, so the view
    // must be at least twice the margin, 1.6 units, in both directions.
    return {std::clamp(position.x, centre.x - half.x + m, centre.x + half.x - m),
            std::clamp(position.y, centre.y - half.y + m, centre.y + half.y - m), position.z};
}

}  // namespace game
