/*
 * Checks how scenes load, unload and share services with the project container. The fixture sets
 * up a project with a signal bus and a shared Trace, then registers two scenes that each install
 * their own SceneService and build one recorded root object. Tests switch between the scenes and
 * read the trace to see the order of teardown and setup, who still hears a project signal, and
 * which objects survive. The later tests cover background loading, unknown names and scene
 * bindings that shadow project ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/SignalBus.h"
#include "support/Trace.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::Trace;

namespace {

// The value tells one firing from another in the trace, as in "Service:App1" and "Service:App2".
struct AppSignal {
    int value = 0;
};

// Logs each lifecycle call and each signal it hears. It subscribes in Initialize and never
// unsubscribes itself, so the tests that count its signals show that the subscription ends with
// the scene.
class SceneService : public IInitializable, public IDisposable, public ILateDisposable {
public:
    explicit SceneService(DiContainer& c) : trace_(c.Resolve<Trace>()), bus_(c.Resolve<SignalBus>()) {}
    void Initialize() override {
        trace_.Add("Service:Initialize");
        bus_.Subscribe<AppSignal>(this, &SceneService::OnApp);
    }
    void Dispose() override { trace_.Add("Service:Dispose"); }
    void LateDispose() override { trace_.Add("Service:LateDispose"); }
    void OnApp(const AppSignal& s) { trace_.Add("Service:App" + std::to_string(s.value)); }

private:
    Trace& trace_;
    SignalBus& bus_;
};

struct SceneFixture {
    // Declared before runtime so that it is destroyed after it; components and services hold
    // references to it until the runtime is gone.
    Trace trace;
    Runtime runtime;
    SceneFixture() {
        auto& project = runtime.projectContainer();
        project.InstallSignalBus();
        project.DeclareSignal<AppSignal>();
        // The empty deleter lets the container share the trace without owning it. With the default
        // deleter, the last shared_ptr would delete a member of this fixture.
        project.BindInstance(std::shared_ptr<Trace>(&trace, [](Trace*) {}));
        runtime.StartProject();
        // Takes the place of template files: it builds a single root named after the template
        // path, which is why the trace shows "MenuRoot" and "LevelRoot". The recorder is added
        // while the root is under construction, before FinishConstruction gets the scene's
        // container.
        runtime.scenes().SetTemplateBuilder([this](Runtime& r, Scene& scene, const std::string& path) {
            GameObject& root = r.CreateUnderConstruction(path, nullptr, &scene);
            root.AddComponent<Recorder>(trace, false);
            r.FinishConstruction(root, scene.container());
            return true;
        });
        // Both scenes use this installer, but each runs it on its own container, so a scene change
        // ends one SceneService and makes another.
        auto installer = [](DiContainer& c) {
            c.BindInterfacesAndSelfTo<SceneService, IInitializable, IDisposable, ILateDisposable>().AsSingle();
        };
        runtime.scenes().Register({"Menu", "MenuRoot", installer});
        runtime.scenes().Register({"Level", "LevelRoot", installer});
    }
};

TEST(Scenes, UnloadRunsDisposeThenLateDisposeThenDestroysObjects) {
    SceneFixture f;
    ASSERT_TRUE(f.runtime.scenes().LoadSceneNow("Menu"));
    f.runtime.Frame(0.02f);
    // Drops the lines of the first load, so the trace below holds only the scene change.
    f.trace.Take();
    ASSERT_TRUE(f.runtime.scenes().LoadScene("Level"));
    EXPECT_EQ(f.runtime.activeScene().name(), "Menu") << "a scene change waits for the end of the frame";
    f.runtime.Frame(0.02f);
    EXPECT_EQ(f.runtime.activeScene().name(), "Level");
    EXPECT_EQ(f.trace.Take(),
              (std::vector<std::string>{"Service:Dispose", "Service:LateDispose", "MenuRoot:OnDisable",
                                        "MenuRoot:OnDestroy", "LevelRoot:Awake", "LevelRoot:OnEnable",
                                        "Service:Initialize"}));
}

// Subscribes through the scene's bus and lets go in its destroy hook, which at unload runs after the
// scene's services were disposed: that must stay safe (the sanitizer run watches the memory).
class BusUser : public Component {
public:
    explicit BusUser(Trace& trace) : trace_(trace) {}
    // Keeps plain pointers for use in later hooks. The bus is called again in OnDestroy, so it
    // must still exist then; service_ is only compared with null there and shows that injection
    // took place.
    void Inject(DiContainer& c) override {
        bus_ = &c.Resolve<SignalBus>();
        service_ = &c.Resolve<SceneService>();
    }
    void Start() override { bus_->Subscribe<AppSignal>(this, &BusUser::OnApp); }
    void OnApp(const AppSignal&) { trace_.Add("BusUser:App"); }
    void OnDestroy() override {
        bus_->Unsubscribe<AppSignal>(this, &BusUser::OnApp);
        trace_.Add(service_ ? "BusUser:let go" : "BusUser:no service");
    }

private:
    Trace& trace_;
    SignalBus* bus_ = nullptr;
    SceneService* service_ = nullptr;
};

TEST(Scenes, ObjectsMayStillReachTheirSceneServicesWhileTheSceneUnloads) {
    SceneFixture f;
    f.runtime.scenes().LoadSceneNow("Menu");
    GameObject& user = f.runtime.CreateObject("User");
    user.AddComponent<BusUser>(f.trace);
    // This frame runs Start, which makes the subscription; without it the unsubscribe at unload
    // would have nothing to remove.
    f.runtime.Frame(0.02f);
    f.runtime.projectContainer().Resolve<SignalBus>().Fire(AppSignal{1});
    f.trace.Take();
    f.runtime.scenes().LoadSceneNow("Level");
    auto lines = f.trace.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "BusUser:let go"), lines.end());
    f.runtime.projectContainer().Resolve<SignalBus>().Fire(AppSignal{2});
    // Take has already emptied the trace, so these are only the lines of the second signal. The
    // new scene's service may answer it, but the destroyed component must not.
    EXPECT_EQ(std::count(f.trace.lines.begin(), f.trace.lines.end(), "BusUser:App"), 0);
}

TEST(Scenes, SceneSubscriptionsToProjectSignalsEndWithTheScene) {
    SceneFixture f;
    f.runtime.scenes().LoadSceneNow("Menu");
    SignalBus& projectBus = f.runtime.projectContainer().Resolve<SignalBus>();
    projectBus.Fire(AppSignal{1});
    f.runtime.scenes().LoadSceneNow("Level");
    projectBus.Fire(AppSignal{2});
    auto lines = f.trace.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Service:App1"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Service:App2"), 1) << "only the new scene's service hears it";
}

// Only the parent is marked to survive, yet its child moves along into the survivors scene.
// Handles are used because they can be asked whether an object is alive, where a reference to a
// destroyed object could not be used at all.
TEST(Scenes, SurvivorsOutliveSceneChanges) {
    SceneFixture f;
    f.runtime.scenes().LoadSceneNow("Menu");
    GameObject& keeper = f.runtime.CreateObject("Keeper");
    GameObject& child = f.runtime.CreateObject("Child", &keeper.transform());
    keeper.AddComponent<Recorder>(f.trace, false);
    f.runtime.DontDestroyOnLoad(keeper);
    ObjectHandle keeperHandle = keeper.Handle(), childHandle = child.Handle();
    f.trace.Take();
    f.runtime.scenes().LoadSceneNow("Level");
    EXPECT_TRUE(keeperHandle.IsAlive());
    EXPECT_TRUE(childHandle.IsAlive());
    EXPECT_EQ(&childHandle->scene(), &f.runtime.survivors());
    auto lines = f.trace.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Keeper:OnDestroy"), 0);
}

TEST(Scenes, BackgroundLoadWaitsForActivationAndAnnouncesTheLoad) {
    SceneFixture f;
    f.runtime.scenes().LoadSceneNow("Menu");
    std::vector<std::string> announced;
    int owner = 0;
    // The address of owner serves only as a key, so that the listener can be removed by it later;
    // its value is not used. The listener is added after Menu has loaded, so Level is the first
    // load it hears.
    f.runtime.scenes().AddLoadedListener(&owner, [&](Scene& s) { announced.push_back(s.name()); });
    auto load = f.runtime.scenes().LoadSceneAsync("Level");
    ASSERT_TRUE(load);
    load->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) f.runtime.Frame(0.02f);
    EXPECT_EQ(f.runtime.activeScene().name(), "Menu");
    EXPECT_FALSE(load->isDone());
    // With activation held back, progress stops at 0.9 however many frames pass; the switch comes
    // in the first frame after it is allowed.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    load->allowSceneActivation = true;
    f.runtime.Frame(0.02f);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(f.runtime.activeScene().name(), "Level");
    EXPECT_EQ(announced, std::vector<std::string>{"Level"});
    f.runtime.scenes().RemoveLoadedListeners(&owner);
    f.runtime.scenes().LoadSceneNow("Menu");
    EXPECT_EQ(announced.size(), 1u);
}

// Each way of loading has its own answer for an unknown name: false from the two direct calls, a
// null pointer from the background load. The current scene stays in place.
TEST(Scenes, UnknownSceneIsRefused) {
    SceneFixture f;
    f.runtime.scenes().LoadSceneNow("Menu");
    EXPECT_FALSE(f.runtime.scenes().LoadSceneNow("Nowhere"));
    EXPECT_FALSE(f.runtime.scenes().LoadScene("Nowhere"));
    EXPECT_EQ(f.runtime.scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(f.runtime.activeScene().name(), "Menu");
}

TEST(Scenes, SceneBindingShadowsProjectBinding) {
    struct Shared {
        int id = 0;
    };
    Runtime runtime;
    runtime.projectContainer().BindInstance(Shared{1});
    runtime.StartProject();
    runtime.scenes().Register({"Shadow", "", [](DiContainer& c) { c.BindInstance(Shared{2}); }});
    runtime.scenes().Register({"Plain", "", nullptr});
    runtime.scenes().LoadSceneNow("Shadow");
    // The scene's container finds its own binding, id 2, before it looks to the project's, id 1,
    // and the project's binding is left unchanged.
    EXPECT_EQ(runtime.scenes().activeContainer()->Resolve<Shared>().id, 2);
    EXPECT_EQ(runtime.projectContainer().Resolve<Shared>().id, 1);
    runtime.scenes().LoadSceneNow("Plain");
    EXPECT_EQ(runtime.scenes().activeContainer()->Resolve<Shared>().id, 1) << "without its own binding a scene sees the project's";
}

}  // namespace
