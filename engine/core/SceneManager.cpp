/*
 * Keeps the scene definitions and replaces the one active scene with another. The load calls
 * refuse unknown names, so SwitchTo can look a name up unchecked. LoadSceneNow switches at once,
 * while the other two leave a request for ProcessPending, which makes at most one switch per call.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(SceneDefinition definition) {
    // Copied before the definition is moved from. Registering a name again replaces its
    // definition.
    std::string name = definition.name;
    definitions_[name] = std::move(definition);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("unknown scene '" + name + "'");
        return false;
    }
    // A later request in the same frame replaces this one.
    pendingName_ = name;
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("unknown scene '" + name + "'");
        return false;
    }
    return SwitchTo(name);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("unknown scene '" + name + "'");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->sceneName_ = name;
    loads_.push_back(load);
    return load;
}

void SceneManager::AddLoadedListener(const void* owner, LoadedListener listener) {
    listeners_.emplace_back(owner, std::move(listener));
}

void SceneManager::RemoveLoadedListeners(const void* owner) {
    // Emptied rather than erased, since SwitchTo may be walking the list; it erases the empty ones
    // afterwards.
    for (auto& l : listeners_)
        if (l.first == owner) l.second = nullptr;
}

void SceneManager::ProcessPending() {
    // A load is prepared in the frame after it was asked for and switched in once it is released.
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        auto load = loads_[i];
        if (!load->prepared_) {
            load->prepared_ = true;
            continue;
        }
        // A load held back does not block those behind it.
        if (!load->allowSceneActivation) continue;
        loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
        SwitchTo(load->sceneName_);
        load->done_ = true;
        return;
    }
    if (!pendingName_.empty()) {
        // Taken out first, so a LoadScene made during the switch is kept for the next call.
        std::string name = std::move(pendingName_);
        pendingName_.clear();
        SwitchTo(name);
    }
}

void SceneManager::UnloadActive() {
    if (!active_) return;
    // Services let go first, then the objects, then the container and its signals end.
    container_->Dispose();
    runtime_.DestroySceneObjects(*active_);
    active_.reset();
    container_.reset();
}

bool SceneManager::SwitchTo(const std::string& name) {
    const SceneDefinition& definition = definitions_.at(name);
    UnloadActive();
    active_ = std::make_unique<Scene>(name, runtime_);
    container_ = std::make_unique<DiContainer>(&runtime_.projectContainer());
    active_->SetContainer(container_.get());
    if (runtime_.projectContainer().TryResolve<SignalBus>()) container_->InstallSignalBus();
    if (definition.installer) definition.installer(*container_);
    if (!definition.templatePath.empty()) {
        if (!templateBuilder_) {
            // A missing builder or a failed build is logged, yet the switch goes on and the scene
            // may stay empty.
            Log::Error("scene '" + name + "': no template builder installed");
        } else if (!templateBuilder_(runtime_, *active_, definition.templatePath)) {
            Log::Error("scene '" + name + "': its objects could not be built from " + definition.templatePath);
        }
    }
    // Services start once the scene's objects have been built.
    container_->Start();
    // Listeners added while the notice goes round hear only later loads.
    std::size_t count = listeners_.size();
    // A listener may unload the scene, which ends the round.
    for (std::size_t i = 0; i < count && active_; ++i)
        if (listeners_[i].second) {
            // Copied because the listener may add others, moving the vector's storage, or remove
            // itself while it runs.
            auto listener = listeners_[i].second;
            listener(*active_);
        }
    std::erase_if(listeners_, [](auto& l) { return !l.second; });
    return true;
}

}  // namespace engine
