#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class DiContainer;
class TweenManager;
class SceneManager;

// The engine's runtime: clock, objects and their lifecycle, routines, tweens, services and the
// frame loop. One per application; tests make as many as they like.
class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    TweenManager& tweens() { return *tweens_; }
    DiContainer& projectContainer() { return *projectContainer_; }
    SceneManager& scenes() { return *scenes_; }

    // The scene new objects go to by default, and the set of objects that outlive scene changes.
    Scene& activeScene();
    Scene& survivors() { return *survivors_; }

    // A system must outlive the runtime or be removed first: the runtime's teardown still tells it
    // of the objects it removes.
    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);
    // The first added system of a kind (the physics world, the renderer, ...), or null.
    template <class T>
    T* FindSystem() const {
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // One iteration of the frame loop with the given real delta in seconds.
    void Frame(float realDelta);
    // Off by default. On, a frame longer than a physics step runs its updates in slices no longer
    // than a step and draws once, so a game plays the same at any frame rate.
    void SetSliceLongFrames(bool on) { sliceLongFrames_ = on; }
    // Starts the project container's services; called once before the first frame.
    void StartProject();

    // Objects made here are live at once: a component added later gets its hooks immediately.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
    // Objects made here wait, with their whole subtree, until FinishConstruction injects every
    // component and then runs the created and enabled hooks of the active ones.
    GameObject& CreateUnderConstruction(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
    void FinishConstruction(GameObject& root, DiContainer* container);

    // Deferred to the end of the frame; routines, tweens and bodies go at once.
    void Destroy(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);

    // Removes every object of a scene now, running disabled and destroyed hooks.
    void DestroySceneObjects(Scene& scene);
    // Unloads the scene and removes the survivors too, while the systems that watch objects are still
    // there (the destructor does it as well, for runtimes that outlive no system).
    void DestroyAllObjects();

    // Routines of a component (see Component::StartRoutine).
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    std::size_t RunningRoutineCount() const;

    std::size_t LiveComponentCount() const { return live_.size() - liveHoles_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct RoutineEntry {
        Component* owner = nullptr;
        Routine::Handle root;
        bool dead = false;
        bool running = false;
    };

    GameObject& MakeObject(std::string name, Transform* parent, Scene* scene, bool constructing);
    void RefreshActive(GameObject& object);
    void ApplyActiveState(GameObject& object, bool active);
    void ComponentAttached(Component& component);
    void ComponentEnabledChanged(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AddLive(Component& component);
    void RemoveLive(Component& component);
    void CompactLive();
    void RunPendingStarts();
    void ForEachLive(void (Component::*hook)());
    void MarkDestroying(GameObject& object);
    void DestroyNow(GameObject& object);
    void RunDestroyHooks(GameObject& object);
    void RunDeferredDestroys();
    void InjectTree(GameObject& object, DiContainer* container);

    void ResumeRoutine(RoutineEntry& entry);
    void RoutinePass(bool endOfFrame);
    // One frame's worth of the loop, `frameDelta` being the real delta already held to the longest
    // frame; `draw` false skips the render step.
    void Advance(float realDelta, float frameDelta, bool draw);
    void KillRoutine(RoutineEntry& entry);
    void CompactRoutines();
    void ServiceHooks(void (DiContainer::*hook)());

    Time time_;
    double fixedAccumulator_ = 0;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<DiContainer> projectContainer_;
    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Scene> fallbackScene_;
    std::vector<FrameSystem*> systems_;
    bool sliceLongFrames_ = false;

    std::vector<Component*> live_;
    std::size_t liveHoles_ = 0;
    int liveIterating_ = 0;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<ObjectHandle> pendingDestroys_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    int routinePassDepth_ = 0;
    bool projectStarted_ = false;
};

}  // namespace engine
