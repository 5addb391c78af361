#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class DiContainer;
class Runtime;

// A scene is code that binds its services plus a template for its objects.
struct SceneDefinition {
    std::string name;
    std::string templatePath;  // resource path of the object tree; empty for an empty scene
    std::function<void(DiContainer&)> installer;
};

// A background load: prepared over the following frames, switched in only once activation is allowed.
class SceneLoad {
public:
    const std::string& sceneName() const { return sceneName_; }
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : prepared_ ? 0.9f : 0.0f; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
    bool prepared_ = false;
    bool done_ = false;
    bool cancelled_ = false;
};

class SceneManager {
public:
    using TemplateBuilder = std::function<bool(Runtime&, Scene&, const std::string& templatePath)>;
    using LoadedListener = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    void Register(SceneDefinition definition);
    bool IsRegistered(const std::string& name) const { return definitions_.count(name) != 0; }
    // Builds a scene's objects from its template; installed by the template layer.
    void SetTemplateBuilder(TemplateBuilder builder) { templateBuilder_ = std::move(builder); }

    // Replaces the current scene at the end of this frame.
    bool LoadScene(const std::string& name);
    // Replaces the current scene now (start-up and tests).
    bool LoadSceneNow(const std::string& name);
    // Prepares the scene in the background; the switch waits for allowSceneActivation.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);

    Scene* activeScene() const { return active_.get(); }
    DiContainer* activeContainer() const { return container_.get(); }

    // The notice that a scene has been loaded, told to listeners in the order they were added.
    // Listeners are keyed by owner so a destroyed owner can remove its own.
    void AddLoadedListener(const void* owner, LoadedListener listener);
    void RemoveLoadedListeners(const void* owner);

    // Called by the frame loop after deferred destroys.
    void ProcessPending();
    void UnloadActive();

private:
    bool SwitchTo(const std::string& name);

    Runtime& runtime_;
    std::map<std::string, SceneDefinition> definitions_;
    TemplateBuilder templateBuilder_;
    std::unique_ptr<DiContainer> container_;
    std::unique_ptr<Scene> active_;
    std::string pendingName_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::vector<std::pair<const void*, LoadedListener>> listeners_;
};

}  // namespace engine
