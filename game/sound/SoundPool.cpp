/*
 * Supplies the pool that sound players come from. The constructor needs a Runtime but takes a
 * configured template only if the container has one; GetPool uses that template or falls back to
 * DefaultPrefab, which registers the components and parses a small built-in description.
 */
#include "game/sound/SoundPool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "game/elements/Pool.h"
#include "game/sound/SoundComponents.h"

namespace game {

SoundPool::SoundPool(engine::DiContainer& container) : runtime_(container.Resolve<engine::Runtime>()) {
    if (const Settings* settings = container.TryResolve<Settings>()) settings_ = *settings;
}

void SoundPool::RegisterComponents() {
    RegisterSoundComponents(engine::ComponentRegistry::Default());
}

std::shared_ptr<const engine::Template> SoundPool::DefaultPrefab() {
    RegisterComponents();
    // Parsed on the first call and kept for the whole run; a failure is logged once and not tried
    // again.
    static std::shared_ptr<const engine::Template> prefab = [] {
        engine::TemplateLoader loader(engine::Resources::Default(), engine::ComponentRegistry::Default());
        auto result =
            loader.Parse({{"name", "SoundController"},
                          {"components", {{{"type", "AudioSource"}}, {{"type", "SoundController"}}}}},
                         "SoundPool");
        if (!result) engine::Log::Error(result.ErrorText());
        return result.value;
    }();
    return prefab;
}

Pool* SoundPool::GetPool() {
    return Pool::GetPool(runtime_, settings_.prefab ? settings_.prefab : DefaultPrefab(), true);
}

}  // namespace game
