#include "game/elements/Pool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"

namespace game {

namespace {

std::string PrefabName(const engine::Template& prefab) {
    return prefab.root().name;
}

}  // namespace

std::map<const engine::Template*, engine::Handle<Pool>>& Pool::pools() {
    static std::map<const engine::Template*, engine::Handle<Pool>> registry;
    return registry;
}

std::size_t Pool::RegistrySize() {
    return pools().size();
}

int Pool::BatchSizeOf(const engine::Template& prefab) {
    // The size is a field of the root's pooled component; reading it on a loose copy of that
    // component avoids building an instance only to learn that none should be built.
    for (const auto& described : prefab.root().components) {
        std::unique_ptr<engine::Component> component = described.type->Create();
        auto* pooled = dynamic_cast<PooledMonobehaviour*>(component.get());
        if (!pooled) continue;
        std::vector<engine::PendingRef> refs;
        engine::FieldContext context{nullptr, &refs};
        for (const auto& apply : described.fields) {
            engine::FieldError error;
            apply(*component, context, error);
        }
        return pooled->initialPoolSize;
    }
    return 0;
}

Pool* Pool::GetPool(engine::Runtime& runtime, std::shared_ptr<const engine::Template> prefab,
                    bool isDontDestroyOnLoad) {
    if (!prefab) {
        engine::Log::Error("Pool: no template to pool");
        return nullptr;
    }
    auto& registry = pools();
    if (auto found = registry.find(prefab.get()); found != registry.end()) {
        Pool* pool = found->second.Get();
        if (pool && &pool->runtime() == &runtime) return pool;
        registry.erase(found);
    }
    engine::GameObject& holder = runtime.CreateObject("Pool-" + PrefabName(*prefab));
    Pool& pool = holder.AddComponent<Pool>();
    pool.prefab_ = prefab;
    pool.Grow(isDontDestroyOnLoad);
    if (isDontDestroyOnLoad) runtime.DontDestroyOnLoad(holder);
    registry[prefab.get()] = engine::Handle<Pool>(&pool, holder.Life());
    return &pool;
}

void Pool::Grow(bool isDontDestroyOnLoad) {
    const engine::Template& prefab = *prefab_;
    const int size = BatchSizeOf(prefab);
    if (size <= 0) {
        engine::Log::Error(gameObject().name() + ": the template's pool size is " + std::to_string(size) +
                           ", so the pool cannot grow");
        return;
    }
    if (!prefab.root().active) {
        // Instances of an inactive template are never deactivated, so they would never come back;
        // building them would only fill the scene with unreachable objects.
        engine::Log::Error(gameObject().name() + ": the template is inactive, so the pool cannot grow");
        return;
    }
    engine::Runtime& rt = runtime();
    engine::Handle<Pool> self(this, gameObject().Life());
    for (int i = 0; i < size; ++i) {
        std::vector<engine::TemplateError> errors;
        engine::GameObject& object = prefab.Instantiate(rt, rt.activeScene(), nullptr, nullptr, errors);
        for (const auto& error : errors) engine::Log::Error(error.ToString());
        object.SetName(object.name() + " " + std::to_string(i));
        auto* pooled = object.GetComponent<PooledMonobehaviour>();
        if (!pooled) {
            engine::Log::Error(gameObject().name() + ": the template has no pooled component");
            rt.Destroy(object);
            return;
        }
        Entry entry(pooled, object.Life());
        pooled->OnDestroyEvent.push_back([self, entry] {
            if (Pool* pool = self.Get()) pool->MakeAvailable(entry);
        });
        if (isDontDestroyOnLoad) rt.DontDestroyOnLoad(object);
        object.SetActive(false);
    }
}

void Pool::MakeAvailable(const Entry& instance) {
    disabledObjects_.push_back(instance);
    objects_.push_back(instance);
}

PooledMonobehaviour* Pool::Take(bool isDontDestroyOnLoad) {
    // Instances destroyed behind the pool's back (with a scene, by a caller) are dropped, never lent.
    auto dropDead = [this] {
        while (!objects_.empty() && !objects_.front()) objects_.pop_front();
    };
    dropDead();
    if (objects_.empty()) {
        Grow(isDontDestroyOnLoad);
        dropDead();
    }
    if (objects_.empty()) {
        engine::Log::Error(gameObject().name() + ": no instance to give, growing added none");
        return nullptr;
    }
    PooledMonobehaviour* instance = objects_.front().Get();
    objects_.pop_front();
    return instance;
}

void Pool::Update() {
    if (!seenFirstFrame_) {
        seenFirstFrame_ = true;
        // Entries of pools that went with an old scene are dropped; live pools keep theirs, so a
        // template has one pool for as long as that pool lives.
        std::erase_if(pools(), [](const auto& entry) { return !entry.second; });
    }
    auto moved = std::move(disabledObjects_);
    disabledObjects_.clear();
    for (const Entry& entry : moved) {
        PooledMonobehaviour* instance = entry.Get();
        if (!instance || instance->gameObject().activeInHierarchy()) continue;
        // One that went out with its parent is still active itself and would wake up, queued, under
        // the holder; it is switched off first so that it waits for its next borrower.
        instance->gameObject().SetActive(false);
        instance->transform().SetParent(&transform(), true);
    }
}

}  // namespace game
