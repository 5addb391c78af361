/*
 * Drives the frame loop and carries objects, components and routines from creation to removal.
 * Frame splits a long delta into Advance calls, and Advance runs fixed steps, updates, routines,
 * tweens, systems and deferred work in a set order. Enabled components sit in a live list, and
 * their first Start waits in a queue drained ahead of the updates. Hooks may create, disable or
 * destroy things in the middle of a walk, so the lists here rely on handles, nulled slots and dead
 * flags. Destroy follows the same idea: it marks at once, and the hooks and the freeing come at
 * the end of the frame.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Keeps accumulated float deltas from dropping a step that is due (0.1 + 0.1 + ... in floats).
constexpr double STEP_EPSILON = 1e-7;
constexpr double WAIT_EPSILON = 1e-9;

// Follows the child links down to the coroutine that holds the current wait: if A awaits B and B
// awaits C, the result is C. A null handle comes back as null.
Routine::Handle Innermost(Routine::Handle h) {
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

std::string Describe(const Component& c) {
    std::string type = c.typeName().empty() ? "component" : c.typeName();
    return type + " on '" + c.gameObject().name() + "'";
}
}  // namespace

Runtime::Runtime()
    : tweens_(std::make_unique<TweenManager>()),
      projectContainer_(std::make_unique<DiContainer>()),
      survivors_(std::make_unique<Scene>("DontDestroyOnLoad", *this)),
      scenes_(std::make_unique<SceneManager>(*this)) {
    // Survivors belong to no loaded scene, so their components are injected from the project
    // container.
    survivors_->SetContainer(projectContainer_.get());
}

// Objects go first, while the tweens, the scene manager and the project container that their
// teardown reaches still exist. Routine entries hold bare handles, so the coroutine frames must be
// destroyed by hand before the list is cleared.
Runtime::~Runtime() {
    DestroyAllObjects();
    projectContainer_->Dispose();
    for (auto& entry : routines_) KillRoutine(*entry);
    routines_.clear();
}

// With the active scene gone, activeScene() hands out the fallback scene, so whatever the
// survivors' hooks create by default lands there. That is why the fallback is emptied last.
void Runtime::DestroyAllObjects() {
    scenes_->UnloadActive();
    DestroySceneObjects(*survivors_);
    if (fallbackScene_) DestroySceneObjects(*fallbackScene_);
}

// Made on first need, the fallback stays for the life of the runtime. Loading a real scene later
// does not unload the objects already in it.
Scene& Runtime::activeScene() {
    if (Scene* scene = scenes_->activeScene()) return *scene;
    if (!fallbackScene_) {
        fallbackScene_ = std::make_unique<Scene>("Untitled", *this);
        fallbackScene_->SetContainer(projectContainer_.get());
    }
    return *fallbackScene_;
}

// A second add is ignored, or the system would get every phase twice. The order of adding is the
// order of calling within a phase.
void Runtime::AddSystem(FrameSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Runtime::RemoveSystem(FrameSystem& system) { std::erase(systems_, &system); }

void Runtime::StartProject() {
    if (projectStarted_) return;
    // Set before Start so that a nested call returns at once; ServiceHooks also skips the project
    // container until this is true.
    projectStarted_ = true;
    projectContainer_->Start();
}

// Project services run before those of the active scene in each phase.
void Runtime::ServiceHooks(void (DiContainer::*hook)()) {
    if (projectStarted_) (projectContainer_.get()->*hook)();
    if (DiContainer* scene = scenes_->activeContainer()) (scene->*hook)();
}

void Runtime::Frame(float realDelta) {
    // Written as a negation so that NaN also becomes 0, which a plain "<= 0" test would let
    // through.
    if (!(realDelta > 0)) realDelta = 0;
    // With slicing on, a frame longer than a physics step is lived as several shorter ones, drawn
    // once: what per-frame updates, tweens, routines and animations do then lands between the same
    // steps as at any higher frame rate.
    const float clamped = std::min(realDelta, Time::MAX_FRAME_DELTA);
    const float scaled = clamped * (time_.timeScale > 0 ? time_.timeScale : 0.0f);
    const float step = time_.fixedDeltaTime;
    // With a step of 0.02, a scaled delta of 0.05 gives 2.5, so 3 slices. The small subtraction
    // stops rounding from adding a slice: 2.00001 still gives 2.
    const int slices = sliceLongFrames_ && step > 0 && scaled > step
                           ? static_cast<int>(std::ceil(scaled / step - 1e-4f))
                           : 1;
    const float share = 1.0f / static_cast<float>(slices);
    for (int i = 1; i < slices; ++i) Advance(realDelta * share, clamped * share, false);
    Advance(realDelta * share, clamped * share, true);
}

// The frame count rises once per slice, so a routine waiting for the next frame resumes in the
// next slice, even if nothing was drawn between. Unscaled time takes the unclamped delta, game
// time the clamped and scaled one.
void Runtime::Advance(float realDelta, float frameDelta, bool draw) {
    Time& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;
    float scale = t.timeScale > 0 ? t.timeScale : 0.0f;
    float scaled = frameDelta * scale;
    t.deltaTime = scaled;
    t.time += scaled;

    for (auto* s : systems_) s->BeginFrame(*this);

    // The part that does not fill a step is carried over: with a step of 0.02, a delta of 0.05
    // from empty runs two steps and leaves 0.01. A step of zero or less runs none, as the loop
    // would never end.
    fixedAccumulator_ += scaled;
    while (t.fixedDeltaTime > 0 && fixedAccumulator_ + STEP_EPSILON >= t.fixedDeltaTime) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        ++t.fixedStepCount;
        t.inFixedStep = true;
        // Drained in every step, so a component enabled during one step gets Start before its
        // first FixedUpdate in the next.
        RunPendingStarts();
        ServiceHooks(&DiContainer::FixedTick);
        ForEachLive(&Component::FixedUpdate);
        for (auto* s : systems_) s->PhysicsStep(*this, t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    // The epsilon lets a step run a hair early, which can leave a tiny negative remainder.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    RunPendingStarts();
    ServiceHooks(&DiContainer::Tick);
    ForEachLive(&Component::Update);
    // Routines resume after Update but ahead of tweens, animation and LateUpdate, so LateUpdate
    // sees the result of all three.
    RoutinePass(false);
    tweens_->Update(scaled, realDelta);
    for (auto* s : systems_) s->Animate(*this, scaled);
    ForEachLive(&Component::LateUpdate);
    ServiceHooks(&DiContainer::LateTick);
    for (auto* s : systems_) s->UpdateCameras(*this);
    if (draw)
        for (auto* s : systems_) s->Render(*this);
    RoutinePass(true);
    for (auto* s : systems_) s->EndFrame(*this);
    // Objects destroyed this frame are removed before a pending scene switch. Routine entries are
    // dropped last, since both of these steps can kill routines.
    RunDeferredDestroys();
    scenes_->ProcessPending();
    CompactRoutines();
}

GameObject& Runtime::CreateObject(std::string name, Transform* parent, Scene* scene) {
    return MakeObject(std::move(name), parent, scene, false);
}

GameObject& Runtime::CreateUnderConstruction(std::string name, Transform* parent, Scene* scene) {
    return MakeObject(std::move(name), parent, scene, true);
}

// A parent decides the scene and overrides the scene argument. The new object is owned by its
// parent's child list, or by the scene's root list if it has no parent.
GameObject& Runtime::MakeObject(std::string name, Transform* parent, Scene* scene, bool constructing) {
    Scene& target = parent ? parent->gameObject().scene() : scene ? *scene : activeScene();
    auto object = std::make_unique<GameObject>(std::move(name), target);
    GameObject& ref = *object;
    if (parent) {
        GameObject& p = parent->gameObject();
        ref.parent_ = &p;
        // A child of an unfinished or dying parent shares that state, so no hooks run on it early
        // and it is finished or removed together with the parent.
        ref.constructing_ = constructing || p.constructing_;
        ref.destroying_ = p.destroying_;
        p.children_.push_back(std::move(object));
    } else {
        ref.constructing_ = constructing;
        target.roots_.push_back(std::move(object));
    }
    // ComponentAttached reads this cache to decide whether a component added later wakes at once.
    if (!ref.constructing_) ref.hierarchyActiveCache_ = ref.activeInHierarchy() && !ref.destroying_;
    return ref;
}

void Runtime::InjectTree(GameObject& object, DiContainer* container) {
    object.constructing_ = false;
    // Walked by index, because an Inject that adds a component or child may reallocate the vector.
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        if (container) object.components_[i]->Inject(*container);
    for (std::size_t i = 0; i < object.children_.size(); ++i) InjectTree(*object.children_[i], container);
}

// The whole tree is injected before RefreshActive calls the first Awake, so an Awake can use any
// other component of the tree with its services in place.
void Runtime::FinishConstruction(GameObject& root, DiContainer* container) {
    if (!container) container = root.scene().container();
    InjectTree(root, container);
    RefreshActive(root);
}

// Injects, then calls Awake, then enables. Under construction all of it is left to
// FinishConstruction; on an inactive object only the injection happens, and Awake waits for
// ApplyActiveState.
void Runtime::ComponentAttached(Component& component) {
    GameObject& object = *component.owner_;
    if (object.constructing_ || object.destroying_) return;
    if (DiContainer* container = object.scene().container()) component.Inject(*container);
    if (!object.hierarchyActiveCache_) return;
    component.awoken_ = true;
    component.Awake();
    // Awake may have disabled the component or deactivated or destroyed its object, so the flags
    // are read again.
    if (component.enabled_ && object.hierarchyActiveCache_ && !object.destroying_) EnableComponent(component);
}

void Runtime::ComponentEnabledChanged(Component& component) {
    GameObject& object = *component.owner_;
    if (object.constructing_ || object.destroying_ || !object.hierarchyActiveCache_ || !component.awoken_) return;
    if (component.enabled_)
        EnableComponent(component);
    else
        DisableComponent(component);
}

// The enabledHookCalled_ flag pairs each OnEnable with one OnDisable and makes repeated calls
// harmless. All bookkeeping comes before the hook, so an OnEnable that disables its own component
// is undone correctly. A component that has already started is not queued for Start again.
void Runtime::EnableComponent(Component& component) {
    if (component.enabledHookCalled_) return;
    component.enabledHookCalled_ = true;
    AddLive(component);
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(component.SelfHandle());
    }
    component.OnEnable();
}

void Runtime::DisableComponent(Component& component) {
    if (!component.enabledHookCalled_) return;
    component.enabledHookCalled_ = false;
    RemoveLive(component);
    component.OnDisable();
}

void Runtime::RefreshActive(GameObject& object) {
    if (object.constructing_) return;
    // Handles are gathered up front because the hooks below may remove or move objects. Each
    // object's state is worked out when its turn comes, so a parent switched off again by a hook
    // keeps its children from waking.
    std::vector<ObjectHandle> subtree;
    auto collect = [&](auto& self, GameObject& o) -> void {
        subtree.push_back(o.Handle());
        for (auto& child : o.children_) self(self, *child);
    };
    collect(collect, object);
    for (auto& handle : subtree) {
        GameObject* o = handle.Get();
        if (!o || o->destroying_ || o->constructing_) continue;
        bool active = o->activeInHierarchy();
        if (active != o->hierarchyActiveCache_) ApplyActiveState(*o, active);
    }
}

void Runtime::ApplyActiveState(GameObject& object, bool active) {
    object.hierarchyActiveCache_ = active;
    ObjectHandle handle = object.Handle();
    if (active) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            // If a hook has removed the object or switched it back, the nested call has already
            // dealt with the new state and this walk must stop.
            if (!handle || !object.hierarchyActiveCache_ || object.destroying_) return;
            if (c.enabled_) EnableComponent(c);
            if (!handle || !object.hierarchyActiveCache_ || object.destroying_) return;
        }
    } else {
        // Routines of all components stop before the first OnDisable runs.
        for (auto& c : object.components_) StopRoutines(*c);
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            DisableComponent(*object.components_[i]);
            if (!handle || object.hierarchyActiveCache_) return;
        }
    }
}

void Runtime::AddLive(Component& component) {
    if (component.liveListed_) return;
    component.liveListed_ = true;
    component.liveIndex_ = live_.size();
    live_.push_back(&component);
}

// Nulls the slot instead of erasing it, so the index of a running ForEachLive and the stored index
// of other components stay valid.
void Runtime::RemoveLive(Component& component) {
    if (!component.liveListed_) return;
    component.liveListed_ = false;
    live_[component.liveIndex_] = nullptr;
    ++liveHoles_;
    CompactLive();
}

void Runtime::CompactLive() {
    if (liveIterating_ > 0 || liveHoles_ == 0) return;
    // Compacting only when holes pile up (64 and a quarter of the list) keeps removing many
    // components linear overall.
    if (liveHoles_ < 64 || liveHoles_ * 4 < live_.size()) return;
    // In a list of 1000 slots, 249 holes are left alone and the 250th triggers this pass. Order is
    // kept, and each component learns its new index.
    std::size_t out = 0;
    for (auto* c : live_) {
        if (!c) continue;
        c->liveIndex_ = out;
        live_[out++] = c;
    }
    live_.resize(out);
    liveHoles_ = 0;
}

void Runtime::ForEachLive(void (Component::*hook)()) {
    ++liveIterating_;
    // The count is taken up front, so components enabled by a hook wait for the next walk. The
    // depth counter holds off compaction until the outermost walk has ended.
    std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->started_) (c->*hook)();
    }
    --liveIterating_;
    CompactLive();
}

void Runtime::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        // Start may enable further components, which queue into the emptied list; the outer loop
        // starts those in the same drain.
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& handle : batch) {
            Component* c = handle.Get();
            if (!c) continue;
            // Cleared even when Start is skipped below, so a component disabled before its turn is
            // queued again when next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->enabledHookCalled_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// Children are marked with their parent, so destroying one of them afterwards adds no second
// entry.
void Runtime::Destroy(GameObject& object) {
    if (object.destroying_) return;
    MarkDestroying(object);
    pendingDestroys_.push_back(object.Handle());
}

void Runtime::MarkDestroying(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    tweens_->ForgetOwner(&object);
    for (auto& c : object.components_) {
        StopRoutines(*c);
        tweens_->ForgetOwner(c.get());
        scenes_->RemoveLoadedListeners(c.get());
        // Updates stop at once, but enabledHookCalled_ stays set so that RunDestroyHooks still
        // owes the component its OnDisable.
        RemoveLive(*c);
        c->OnDestroyRequested();
    }
    for (auto* s : systems_) s->ObjectDestroying(object);
    for (std::size_t i = 0; i < object.children_.size(); ++i) MarkDestroying(*object.children_[i]);
}

void Runtime::RunDestroyHooks(GameObject& object) {
    // Disabled hooks of the whole subtree first, then destroyed hooks, as a scene unload does.
    std::vector<ObjectHandle> subtree;
    auto collect = [&](auto& self, GameObject& o) -> void {
        subtree.push_back(o.Handle());
        for (auto& child : o.children_) self(self, *child);
    };
    collect(collect, object);
    for (auto& h : subtree) {
        GameObject* o = h.Get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.enabledHookCalled_) continue;
            c.enabledHookCalled_ = false;
            c.OnDisable();
        }
        o->hierarchyActiveCache_ = false;
    }
    for (auto& h : subtree) {
        GameObject* o = h.Get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            c.destroyed_ = true;
            // A component that never woke gets no OnDestroy, while destroyed_ keeps the hook from
            // running twice.
            if (c.awoken_) c.OnDestroy();
        }
    }
}

// Marking does nothing for objects queued by Destroy; it matters for those coming straight from
// DestroySceneObjects.
void Runtime::DestroyNow(GameObject& object) {
    MarkDestroying(object);
    ObjectHandle handle = object.Handle();
    RunDestroyHooks(object);
    // The hooks may have freed the object already. The owning list is looked up only now because
    // they may also have moved it; erasing the entry frees the subtree.
    if (!handle) return;
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it != list.end()) list.erase(it);
}

void Runtime::RunDeferredDestroys() {
    while (!pendingDestroys_.empty()) {
        // Objects destroyed by hooks form a new batch handled in the same call. If a parent and
        // its child are both queued, freeing the parent empties the child's handle.
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& handle : batch)
            if (GameObject* o = handle.Get()) DestroyNow(*o);
    }
}

void Runtime::DestroySceneObjects(Scene& scene) {
    // Hooks may create objects in the scene they are leaving; a few rounds catch those.
    for (int round = 0; round < 8 && !scene.roots_.empty(); ++round) {
        std::vector<ObjectHandle> roots;
        for (auto& r : scene.roots_) roots.push_back(r->Handle());
        for (auto& h : roots)
            if (GameObject* o = h.Get()) DestroyNow(*o);
    }
    // Whatever is left after eight rounds is freed without another round of hooks.
    scene.roots_.clear();
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    if (&object.scene() == survivors_.get() && !object.parent_) return;
    // Only roots can move between scene lists, so a child is detached first.
    if (object.parent_) object.transform().SetParent(nullptr, true);
    auto& from = object.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &object; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    survivors_->roots_.push_back(std::move(self));
    object.SetSceneRecursive(*survivors_);
}

// Runs the routine up to its first wait before returning.
void Runtime::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return;
    GameObject& object = owner.gameObject();
    if (object.destroying_ || object.constructing_ || !object.activeInHierarchy()) {
        Log::Warning("routine not started: '" + object.name() + "' is inactive");
        return;
    }
    // Each entry has its own allocation, so a reference to it survives a nested StartRoutine that
    // grows the vector.
    routines_.push_back(std::make_unique<RoutineEntry>(RoutineEntry{&owner, routine.Release()}));
    ResumeRoutine(*routines_.back());
}

// Runs one routine chain until it waits, ends or is stopped. The running flag keeps KillRoutine
// from destroying a coroutine that is still executing; the kill is made up for at the end.
void Runtime::ResumeRoutine(RoutineEntry& entry) {
    entry.running = true;
    while (!entry.dead) {
        Routine::Handle h = Innermost(entry.root);
        h.resume();
        if (entry.dead) break;
        auto& promise = h.promise();
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                Log::Error("routine of " + Describe(*entry.owner) + " failed: " + e.what());
            } catch (...) {
                Log::Error("routine of " + Describe(*entry.owner) + " failed");
            }
            // An error in an awaited routine ends the whole chain and is not passed to the routine
            // awaiting it.
            entry.dead = true;
            break;
        }
        if (h.done()) {
            Routine::Handle parent = promise.parent;
            if (!parent) {
                entry.dead = true;
                break;
            }
            // The link is cut before the frame is destroyed, so the next turn of the loop finds
            // the parent as the innermost routine.
            parent.promise().child = {};
            h.destroy();
            continue;  // the awaiting routine goes on in the same pass
        }
        RoutineWait& wait = promise.wait;
        if (wait.kind == RoutineWait::Kind::Child) continue;  // run the awaited routine up to its first wait
        wait.armed = true;
        // Keeps RoutinePass from resuming the routine in the frame it suspended in, so even a wait
        // of zero seconds lasts until the next one. End-of-frame waits ignore this and can end in
        // the same frame.
        wait.suspendFrame = time_.frameCount;
        // Turns a duration into a point in time: waiting 2 seconds at time 10 gives 12.
        if (wait.kind == RoutineWait::Kind::GameSeconds) wait.until += time_.time;
        if (wait.kind == RoutineWait::Kind::RealSeconds) wait.until += time_.unscaledTime;
        break;
    }
    entry.running = false;
    if (entry.dead) KillRoutine(entry);
}

void Runtime::RoutinePass(bool endOfFrame) {
    ++routinePassDepth_;
    // Routines started during the pass have already run to their first wait, so they are left out
    // of it.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *routines_[i];
        if (entry.dead || entry.running || !entry.root) continue;
        const RoutineWait& wait = Innermost(entry.root).promise().wait;
        bool ready = false;
        if (endOfFrame) {
            ready = wait.kind == RoutineWait::Kind::EndOfFrame;
        } else if (wait.kind != RoutineWait::Kind::EndOfFrame && wait.suspendFrame < time_.frameCount) {
            switch (wait.kind) {
                case RoutineWait::Kind::NextFrame: ready = true; break;
                case RoutineWait::Kind::GameSeconds: ready = time_.time + WAIT_EPSILON >= wait.until; break;
                case RoutineWait::Kind::RealSeconds: ready = time_.unscaledTime + WAIT_EPSILON >= wait.until; break;
                case RoutineWait::Kind::Until: ready = !wait.predicate || wait.predicate(); break;
                default: break;
            }
        }
        if (ready && !entry.dead) ResumeRoutine(entry);
    }
    --routinePassDepth_;
}

void Runtime::StopRoutines(const Component& owner) {
    for (auto& entry : routines_) {
        if (entry->owner != &owner || entry->dead) continue;
        entry->dead = true;
        // A running routine is only flagged here, and ResumeRoutine frees it once it suspends.
        if (!entry->running) KillRoutine(*entry);
    }
}

void Runtime::KillRoutine(RoutineEntry& entry) {
    entry.dead = true;
    if (entry.running || !entry.root) return;
    // Collected first because each child link lives in the frame being destroyed; the frames then
    // go innermost first. Clearing the root makes a second call do nothing.
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = entry.root; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
    entry.root = {};
}

void Runtime::CompactRoutines() {
    // Erasing during a pass would shift entries under its index.
    if (routinePassDepth_ > 0) return;
    std::erase_if(routines_, [](auto& e) { return e->dead && !e->running && !e->root; });
}

std::size_t Runtime::RunningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->dead; }));
}

}  // namespace engine
