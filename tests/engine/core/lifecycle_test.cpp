/*
 * Checks in which order the runtime calls component hooks, and what happens when objects are made,
 * switched, moved or destroyed in the middle of a frame. Recorder components write each hook into
 * a shared trace, which is compared with an expected list. The table-driven cases run through a
 * fixture with a fake physics step and a signal bus, while the later tests drive a runtime
 * directly. Destruction is deferred to the end of a frame, so several tests need one more frame
 * before the closing hooks appear.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/TweenManager.h"
#include "support/Trace.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::Trace;

namespace {

constexpr float STEP = 0.02f;  // one fixed step per frame keeps traces easy to read

struct Poke {};

// Stands in for the physics step: hands a contact to the target at a chosen step.
class FakeContacts : public FrameSystem {
public:
    std::function<void()> onStep;
    void PhysicsStep(Runtime&, float) override {
        // Emptied before the call, so an action runs once and may set its successor from inside.
        // Clearing it afterwards would wipe that successor out.
        if (onStep) std::exchange(onStep, nullptr)();
    }
};

// Destroys its own object in the middle of a contact, while the physics step is still running.
class SelfDestroyer : public Recorder {
public:
    using Recorder::Recorder;
    void Hit() {
        Add("Hit");
        runtime().Destroy(gameObject());
    }
};

// Creates an object from inside an Update, at the given frame counted from 1, to show which hooks
// the newcomer gets and when.
class Spawner : public engine::Component {
public:
    Spawner(Trace& trace, int atFrame) : trace_(trace), atFrame_(atFrame) {}
    void Update() override {
        if (++frame_ == atFrame_) runtime().CreateObject("B").AddComponent<Recorder>(trace_);
    }

private:
    Trace& trace_;
    int atFrame_;
    int frame_ = 0;
};

class InitService : public IInitializable {
public:
    // Takes the trace from the container, so the trace must be bound before this service is
    // created.
    explicit InitService(DiContainer& c) : trace_(c.Resolve<Trace>()) {}
    void Initialize() override { trace_.Add("Service:Initialize"); }

private:
    Trace& trace_;
};

// Destroys itself while a signal is being delivered to it. It subscribes in Start and unsubscribes
// in OnDestroy, so the bus keeps no handler of a dead component.
class SignalVictim : public Recorder {
public:
    using Recorder::Recorder;
    // Must run before Start, which uses the bus without a check.
    void Inject(DiContainer& c) override { bus_ = &c.Resolve<SignalBus>(); }
    void Start() override {
        Recorder::Start();
        bus_->Subscribe<Poke>(this, &SignalVictim::OnPoke);
    }
    void OnPoke() {
        Add("Poke");
        runtime().Destroy(gameObject());
    }
    void OnDestroy() override {
        bus_->Unsubscribe<Poke>(this, &SignalVictim::OnPoke);
        Recorder::OnDestroy();
    }
    SignalBus* bus_ = nullptr;
};

// Fires on its second Update, so that the victim has had its Start, and with it its subscription,
// in the frame before.
class Poker : public engine::Component {
public:
    void Inject(DiContainer& c) override { bus_ = &c.Resolve<SignalBus>(); }
    void Update() override {
        if (++frame_ == 2) bus_->Fire(Poke{});
    }
    SignalBus* bus_ = nullptr;
    int frame_ = 0;
};

struct LifecycleCase {
    const char* name;
    int frames;
    // Builds the situation; may return an action to run after the given frame.
    std::function<void(Runtime&, Trace&, FakeContacts&)> setup;
    std::vector<std::string> expected;
};

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, HooksRunInOrder) {
    const LifecycleCase& c = GetParam();
    // Declared before the runtime and so destroyed after it, because components hold a reference
    // to it.
    Trace trace;
    FakeContacts contacts;  // outlives the runtime, which still tells it of objects it removes
    Runtime runtime;
    runtime.AddSystem(contacts);
    // The bus has to be in the project container before the setup adds components that ask for it
    // when they are injected.
    runtime.projectContainer().InstallSignalBus();
    runtime.StartProject();
    c.setup(runtime, trace, contacts);
    for (int i = 0; i < c.frames; ++i) runtime.Frame(STEP);
    // Compared while the runtime is still alive, so hooks from tearing it down cannot add lines.
    EXPECT_EQ(trace.lines, c.expected);
}

std::vector<LifecycleCase> Cases() {
    return {
        {"MadeAtSceneLoad", 1,
         [](Runtime& rt, Trace& trace, FakeContacts&) {
             rt.scenes().SetTemplateBuilder([&trace](Runtime& r, Scene& scene, const std::string&) {
                 GameObject& root = r.CreateUnderConstruction("A", nullptr, &scene);
                 root.AddComponent<Recorder>(trace);
                 // Marks the end of building. Awake must come after it, which shows that hooks
                 // wait for FinishConstruction even though the component is already added.
                 trace.Add("built");
                 r.FinishConstruction(root, scene.container());
                 return true;
             });
             rt.scenes().Register({"Level", "tree", [&trace](DiContainer& c) {
                                       // The trace is a local of the test, so the shared pointer
                                       // gets a deleter that does nothing.
                                       c.BindInstance(std::shared_ptr<Trace>(&trace, [](Trace*) {}));
                                       c.BindInterfacesTo<InitService, IInitializable>().AsSingle();
                                   }});
             rt.scenes().LoadSceneNow("Level");
         },
         {"built", "A:Awake", "A:OnEnable", "Service:Initialize", "A:Start", "A:FixedUpdate", "A:Update",
          "A:LateUpdate"}},
        {"MadeDuringFrame", 2,
         [](Runtime& rt, Trace& trace, FakeContacts&) {
             // The object is made in the Update of frame 1 and wakes at once, but its first Start
             // and its updates come in frame 2. That is why each hook shows up once in two frames.
             rt.CreateObject("Spawner").AddComponent<Spawner>(trace, 1);
         },
         {"B:Awake", "B:OnEnable", "B:Start", "B:FixedUpdate", "B:Update", "B:LateUpdate"}},
        {"MadeInactiveThenActivated", 3,
         [](Runtime& rt, Trace& trace, FakeContacts& contacts) {
             GameObject& o = rt.CreateObject("C");
             o.SetActive(false);
             // Added while the object is inactive, so Awake has to wait for the activation. The
             // false leaves the per-frame hooks out of the trace.
             o.AddComponent<Recorder>(trace, false);
             trace.Add("added");
             ObjectHandle h = o.Handle();
             contacts.onStep = [h, &contacts, &trace] {
                 // Second step: activate; third: deactivate.
                 trace.Add("activate");
                 h->SetActive(true);
                 // Sets up the next step's action from within this one, which gives the object one
                 // Start between being switched on and off.
                 contacts.onStep = [h, &trace] {
                     trace.Add("deactivate");
                     h->SetActive(false);
                 };
             };
         },
         {"added", "activate", "C:Awake", "C:OnEnable", "C:Start", "deactivate", "C:OnDisable"}},
        {"DestroyedDuringContact", 2,
         [](Runtime& rt, Trace& trace, FakeContacts& contacts) {
             auto& d = rt.CreateObject("D").AddComponent<SelfDestroyer>(trace);
             // Capturing the component by reference is enough, since the action runs once and the
             // object lives until the end of that frame. The trace then shows no Update after the
             // hit.
             contacts.onStep = [&d] { d.Hit(); };
         },
         {"D:Awake", "D:OnEnable", "D:Start", "D:FixedUpdate", "D:Hit", "D:OnDisable", "D:OnDestroy"}},
        {"DestroyedDuringSignal", 3,
         [](Runtime& rt, Trace& trace, FakeContacts&) {
             rt.CreateObject("Poker").AddComponent<Poker>();
             rt.CreateObject("E").AddComponent<SignalVictim>(trace, false);
             // Declared before the first frame, in which the victim subscribes.
             rt.projectContainer().DeclareSignal<Poke>();
         },
         {"E:Awake", "E:OnEnable", "E:Start", "E:Poke", "E:OnDisable", "E:OnDestroy"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Objects, LifecycleTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, DestroyedObjectGetsNoMoreUpdatesAndItsHandleDies) {
    Trace trace;
    Runtime runtime;
    GameObject& parent = runtime.CreateObject("P");
    GameObject& child = runtime.CreateObject("K", &parent.transform());
    child.AddComponent<Recorder>(trace);
    ObjectHandle parentHandle = parent.Handle(), childHandle = child.Handle();
    runtime.Frame(STEP);
    // Taking the lines also empties the trace, so the next comparison sees only what happens from
    // here on.
    trace.Take();
    runtime.Destroy(parent);
    EXPECT_TRUE(childHandle.IsAlive()) << "destroy is deferred to the end of the frame";
    runtime.Frame(STEP);
    // Destroying the parent takes the child along, and the child gets no further update in the
    // frame that removes it.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"K:OnDisable", "K:OnDestroy"}));
    EXPECT_FALSE(parentHandle.IsAlive());
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_EQ(runtime.activeScene().ObjectCount(), 0u);
}

// A component that schedules one delayed call on each clock when it starts.
class Scheduler : public Component {
public:
    int* fired = nullptr;
    void Start() override {
        // One call follows game time and one real time, both tied to the object as owner, so a
        // count of 2 proves that both clocks ran.
        runtime().tweens().DelayedCall(Owner(), 0.1f, TimeKind::Game, [this] { ++*fired; });
        runtime().tweens().DelayedCall(Owner(), 0.1f, TimeKind::Real, [this] { ++*fired; });
    }
};

TEST(Lifecycle, DestroyingTheOwnerCancelsItsDelayedCalls) {
    for (bool destroy : {false, true}) {
        Runtime runtime;
        int fired = 0;
        GameObject& object = runtime.CreateObject("S");
        object.AddComponent<Scheduler>().fired = &fired;
        // The first frame runs Start, so both calls are already waiting when the owner is
        // destroyed.
        runtime.Frame(STEP);
        if (destroy) runtime.Destroy(object);
        // 20 frames of 0.02 s make 0.4 s, well past the delay of 0.1 s. A call that outlived its
        // owner would have fired by then.
        for (int i = 0; i < 20; ++i) runtime.Frame(STEP);
        EXPECT_EQ(fired, destroy ? 0 : 2) << (destroy ? "destroyed" : "kept");
        EXPECT_EQ(runtime.tweens().ActiveCount(), 0);
    }
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesAndStartsWhenEnabled) {
    Trace trace;
    Runtime runtime;
    auto& r = runtime.CreateObject("R").AddComponent<Recorder>(trace, false);
    r.SetEnabled(false);
    runtime.Frame(STEP);
    // Awake and OnEnable run as the component is added, before any frame. Start is held back,
    // because the component is off when the first frame comes.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"R:Awake", "R:OnEnable", "R:OnDisable"}));
    r.SetEnabled(true);
    runtime.Frame(STEP);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"R:OnEnable", "R:Start"}));
    r.SetEnabled(true);
    r.SetEnabled(false);
    r.SetEnabled(false);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"R:OnDisable"})) << "hooks only on a real change";
}

TEST(Lifecycle, DeactivatingParentDisablesChildrenOnceAndReactivatingDoesNotRestart) {
    Trace trace;
    Runtime runtime;
    GameObject& parent = runtime.CreateObject("P");
    GameObject& child = runtime.CreateObject("K", &parent.transform());
    child.AddComponent<Recorder>(trace, false);
    runtime.Frame(STEP);
    trace.Take();
    // The child is switched off before its parent, so the second call changes nothing for it and
    // must not send another OnDisable.
    child.SetActive(false);
    parent.SetActive(false);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"K:OnDisable"}));
    child.SetActive(true);
    EXPECT_TRUE(trace.Take().empty()) << "still inactive through its parent";
    parent.SetActive(true);
    runtime.Frame(STEP);
    // Waking up again brings OnEnable alone; Awake and Start run once in a component's life.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"K:OnEnable"}));
}

TEST(Lifecycle, ReparentingUnderInactiveParentDisables) {
    Trace trace;
    Runtime runtime;
    GameObject& hidden = runtime.CreateObject("Hidden");
    hidden.SetActive(false);
    GameObject& o = runtime.CreateObject("O");
    o.AddComponent<Recorder>(trace, false);
    // Drops the Awake and OnEnable lines from adding the component.
    trace.Take();
    o.transform().SetParent(&hidden.transform());
    // No frame has run, so the move itself must send the hook.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"O:OnDisable"}));
    EXPECT_FALSE(o.activeInHierarchy());
}

}  // namespace
