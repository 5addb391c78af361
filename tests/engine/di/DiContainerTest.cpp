/*
 * Exercises DiContainer from the outside: what each binding form makes reachable, when services
 * are built, in which order hooks and destructors run, and how refused, missing and circular
 * bindings are reported. Many of the services take the container in their constructor, resolve
 * their dependencies there and log to a shared CallTrace, whose entries the tests compare after
 * driving Start, the tick passes, Dispose and DestroyInstances. That trace has to be bound before
 * the first traced service is built. Tests with a project and a scene container pass the project
 * as the scene's parent, and error tests collect reports through a ProgrammingErrorRecorder.
 */
#include "engine/di/DiContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DiTestServices.h"
#include "ProgrammingErrorRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using engine::testing::CallTrace;
using engine::testing::ProgrammingErrorRecorder;
using engine::testing::TracedService;

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// IGreeter is deliberately not the first base, so a wrong pointer conversion would show.
class Probe : public IInitializable, public ITickable, public IGreeter, public TracedService {
public:
    // The base constructor resolves CallTrace, so building a Probe needs a bound trace. The
    // "created" entry lets tests count constructions.
    explicit Probe(DiContainer& container) : TracedService(container, "Probe") { Log("created"); }
    void Initialize() override { Log("Initialize"); }
    void Tick() override { Log("Tick"); }
    std::string Greet() const override { return "probe"; }
};

// Answers differently from Probe, so a test can tell which of the two stands behind an IGreeter.
class OtherGreeter : public IGreeter {
public:
    std::string Greet() const override { return "other"; }
};

struct Settings {
    int speed = 0;
};

// Built without the container: the default-constructor form.
struct Counter {
    int value = 0;
};

// Keeps the address of the Counter it was given, so a test can see which container supplied it.
class CounterUser {
public:
    explicit CounterUser(DiContainer& container) : counter(&container.Resolve<Counter>()) {}
    Counter* counter;
};

class DiContainerTest : public ::testing::Test {
protected:
    // Binding here puts the trace in place before any test body binds or starts a traced service.
    DiContainerTest() { container.BindInstance(trace); }

    // Declared before the container, so it is destroyed after it: services hold a raw pointer to
    // the trace and may still log from their destructors.
    std::shared_ptr<CallTrace> trace = std::make_shared<CallTrace>();
    DiContainer container;
};

// One binding form with its expected results. createdAtStart is about Start alone; when it is
// false, the first successful TryResolve is expected to build the Probe.
struct BindingKindCase {
    const char* name;
    std::function<void(DiContainer&)> bind;
    bool reachableAsSelf;
    bool reachableAsInterface;
    bool createdAtStart;
    bool hooksRun;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of a dump of the object's bytes.
void PrintTo(const BindingKindCase& test, std::ostream* out) { *out << test.name; }

class DiBindingKindTest : public DiContainerTest, public ::testing::WithParamInterface<BindingKindCase> {};

// Takes one Probe binding through Start, lookup and a tick. The creation count is read twice,
// before and after the lookups, to separate eager from lazy creation.
TEST_P(DiBindingKindTest, DecidesReachabilityCreationTimeAndHooks) {
    const BindingKindCase& test = GetParam();
    test.bind(container);

    container.Start();
    // Must be read before the first TryResolve, which would build a lazy Probe and hide the
    // difference. For "Self" the count is 0 here and 1 after the lookups.
    EXPECT_EQ(trace->Count("Probe.created"), test.createdAtStart ? 1 : 0);

    Probe* self = container.TryResolve<Probe>();
    IGreeter* greeter = container.TryResolve<IGreeter>();
    EXPECT_EQ(self != nullptr, test.reachableAsSelf);
    EXPECT_EQ(greeter != nullptr, test.reachableAsInterface);
    if (greeter) {
        EXPECT_EQ(greeter->Greet(), "probe");
    }
    // The cast shifts the pointer to the IGreeter part of the Probe, so equality means both
    // lookups reach the same object and the interface pointer was converted properly. Only the two
    // InterfacesAndSelf cases get this far.
    if (self && greeter) {
        EXPECT_EQ(static_cast<IGreeter*>(self), greeter);
    }
    // A repeated lookup must give the same object, or null again where the class itself is not
    // reachable.
    EXPECT_EQ(container.TryResolve<Probe>(), self);

    container.Tick();
    // One construction is expected for every form, whether Start or a lookup caused it.
    EXPECT_EQ(trace->Count("Probe.created"), 1);
    // A single Start and a single Tick have run, so a form whose hooks run shows exactly one entry
    // for each.
    EXPECT_EQ(trace->Count("Probe.Initialize"), test.hooksRun ? 1 : 0);
    EXPECT_EQ(trace->Count("Probe.Tick"), test.hooksRun ? 1 : 0);
}

// A Probe bound with Bind gets no hooks although it implements them, and NonLazy changes only its
// creation time. The BindInterfaces forms are created at Start even without NonLazy. HooksOnly
// names no interface, so neither lookup finds the Probe, yet it is built and its hooks run. The
// last lambda turns the case name into the test name suffix, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    DiBindingKinds, DiBindingKindTest,
    ::testing::Values(
        BindingKindCase{"Self", [](DiContainer& c) { c.Bind<Probe>().AsSingle(); }, true, false, false, false},
        BindingKindCase{"SelfNonLazy", [](DiContainer& c) { c.Bind<Probe>().AsSingle().NonLazy(); }, true, false,
                        true, false},
        BindingKindCase{"InterfacesAndSelf",
                        [](DiContainer& c) { c.BindInterfacesAndSelfTo<Probe, IGreeter>().AsSingle(); }, true, true,
                        true, true},
        BindingKindCase{"InterfacesAndSelfNonLazy",
                        [](DiContainer& c) { c.BindInterfacesAndSelfTo<Probe, IGreeter>().AsSingle().NonLazy(); },
                        true, true, true, true},
        BindingKindCase{"InterfacesOnly", [](DiContainer& c) { c.BindInterfacesTo<Probe, IGreeter>().AsSingle(); },
                        false, true, true, true},
        BindingKindCase{"HooksOnly", [](DiContainer& c) { c.BindInterfacesTo<Probe>().AsSingle(); }, false, false,
                        true, true}),
    [](const ::testing::TestParamInfo<BindingKindCase>& info) { return std::string(info.param.name); });

// Binds a shared_ptr and checks identity in both directions: by address, and by a change made
// outside the container.
TEST_F(DiContainerTest, BoundInstanceIsTheVeryRecordEveryRequesterGets) {
    auto settings = std::make_shared<Settings>(Settings{7});
    container.BindInstance(settings);

    EXPECT_EQ(&container.Resolve<Settings>(), settings.get());
    // Written through the test's own pointer after binding; reading 9 rather than 7 from the
    // container shows that no copy was made.
    settings->speed = 9;
    EXPECT_EQ(container.Resolve<Settings>().speed, 9);
}

TEST_F(DiContainerTest, InstanceBoundByValueIsSharedByAllRequesters) {
    container.BindInstance(Settings{4});
    // A local class can be bound like any other. It stores the address it resolves, which is later
    // compared with the one the test gets.
    struct SettingsUser {
        explicit SettingsUser(DiContainer& c) : settings(&c.Resolve<Settings>()) {}
        Settings* settings;
    };
    container.Bind<SettingsUser>().AsSingle();

    Settings& resolved = container.Resolve<Settings>();
    EXPECT_EQ(resolved.speed, 4);
    EXPECT_EQ(container.Resolve<SettingsUser>().settings, &resolved);
}

// The settings pointer does not own its target, so a Widget's settings may be read only while the
// bound Settings exists.
struct Widget {
    int size;
    const Settings* settings;
};
using WidgetFactory = Factory<std::unique_ptr<Widget>, int>;

// Resolves Settings from the container passed in at call time, so the finished widget reveals
// which container the factory handed over. The Widget is brace-built first because it is an
// aggregate without a constructor.
std::unique_ptr<Widget> MakeWidget(DiContainer& container, int size) {
    return std::make_unique<Widget>(Widget{size, &container.Resolve<Settings>()});
}

TEST_F(DiContainerTest, FactoryPassesItsArgumentsAndItsContainerToTheFunction) {
    container.BindInstance(Settings{1});
    container.BindFactory<std::unique_ptr<Widget>, int>(&MakeWidget);

    // The factory is itself looked up as a service, by its result and argument types; the alias
    // has to match the types given to BindFactory.
    WidgetFactory& factory = container.Resolve<WidgetFactory>();
    std::unique_ptr<Widget> small = factory.Create(3);
    std::unique_ptr<Widget> large = factory.Create(8);

    EXPECT_EQ(small->size, 3);
    EXPECT_EQ(large->size, 8);
    // Each Create call makes a new object, unlike resolving a service bound with AsSingle.
    EXPECT_NE(small.get(), large.get());
    EXPECT_EQ(small->settings, &container.Resolve<Settings>());
}

// Binds the factory in one container or the other but asks for it through the scene both times.
// The settings in the widget then tell which container reached the function: speed 1 for the
// project, 2 for the scene.
TEST(DiFactoryTest, CreatesWithTheContainerThatBoundIt) {
    for (bool sceneBindsFactory : {false, true}) {
        SCOPED_TRACE(sceneBindsFactory ? "scene factory" : "project factory");
        DiContainer project;
        project.BindInstance(Settings{1});
        DiContainer scene(&project);
        scene.BindInstance(Settings{2});
        // A reference to one of the two containers, so the binding and the final comparison use
        // the same one.
        DiContainer& owner = sceneBindsFactory ? scene : project;
        owner.BindFactory<std::unique_ptr<Widget>, int>([](DiContainer& c, int size) { return MakeWidget(c, size); });

        std::unique_ptr<Widget> widget = scene.Resolve<WidgetFactory>().Create(5);

        EXPECT_EQ(widget->settings, &owner.Resolve<Settings>());
        EXPECT_EQ(widget->settings->speed, sceneBindsFactory ? 2 : 1);
    }
}

// Counter is bound in both containers, CounterUser and Settings only in the project, OtherGreeter
// only in the scene. Lookups may go from scene to project but not back.
TEST(DiShadowingTest, SceneBindingShadowsTheProjectOneOnlyWhenResolvedFromTheScene) {
    DiContainer project;
    project.Bind<Counter>().AsSingle();
    project.Bind<CounterUser>().AsSingle();
    project.BindInstance(Settings{1});
    DiContainer scene(&project);
    scene.Bind<Counter>().AsSingle();
    scene.Bind<OtherGreeter>().AsSingle();

    Counter& sceneCounter = scene.Resolve<Counter>();
    Counter& projectCounter = project.Resolve<Counter>();
    EXPECT_NE(&sceneCounter, &projectCounter);
    EXPECT_EQ(&scene.Resolve<Counter>(), &sceneCounter);
    // The scene has no Settings of its own, so its lookup falls through to the project's object.
    EXPECT_EQ(&scene.Resolve<Settings>(), &project.Resolve<Settings>());
    EXPECT_EQ(project.TryResolve<OtherGreeter>(), nullptr);
    // A project service asked for through the scene is still built by, and sees, the project.
    EXPECT_EQ(scene.Resolve<CounterUser>().counter, &projectCounter);
}

// Each service logs creation, every hook it implements and destruction; First needs Third, so Third is
// created first although it is bound last.
class Third : public IInitializable,
              public ITickable,
              public ILateTickable,
              public IFixedTickable,
              public IDisposable,
              public ILateDisposable,
              public TracedService {
public:
    explicit Third(DiContainer& c) : TracedService(c, "Third") { Log("created"); }
    ~Third() override { Log("destroyed"); }
    void Initialize() override { Log("Initialize"); }
    void Tick() override { Log("Tick"); }
    void LateTick() override { Log("LateTick"); }
    void FixedTick() override { Log("FixedTick"); }
    void Dispose() override { Log("Dispose"); }
    void LateDispose() override { Log("LateDispose"); }
};

class First : public IInitializable,
              public ITickable,
              public ILateTickable,
              public IFixedTickable,
              public IDisposable,
              public ILateDisposable,
              public TracedService {
public:
    // Third is resolved in the initialiser list, before the constructor body runs, so
    // "Third.created" is logged ahead of "First.created".
    explicit First(DiContainer& c) : TracedService(c, "First"), third_(&c.Resolve<Third>()) { Log("created"); }
    ~First() override { Log("destroyed"); }
    void Initialize() override { Log("Initialize"); }
    void Tick() override { Log("Tick"); }
    void LateTick() override { Log("LateTick"); }
    void FixedTick() override { Log("FixedTick"); }
    void Dispose() override { Log("Dispose"); }
    void LateDispose() override { Log("LateDispose"); }

private:
    Third* third_;
};

// Implements no LateTick, FixedTick or LateDispose hook, so it must be absent from those passes
// while keeping its place between First and Third in the others.
class Second : public IInitializable, public ITickable, public IDisposable, public TracedService {
public:
    explicit Second(DiContainer& c) : TracedService(c, "Second") { Log("created"); }
    ~Second() override { Log("destroyed"); }
    void Initialize() override { Log("Initialize"); }
    void Tick() override { Log("Tick"); }
    void Dispose() override { Log("Dispose"); }
};

// Bound as self, so its hooks must never be called even though it exists from Start on.
class Quiet : public ITickable, public IDisposable, public TracedService {
public:
    explicit Quiet(DiContainer& c) : TracedService(c, "Quiet") { Log("created"); }
    ~Quiet() override { Log("destroyed"); }
    void Tick() override { Log("Tick"); }
    void Dispose() override { Log("Dispose"); }
};

// The order of these lines is the hook order the tests expect: First, Second, Third. The container
// must already be able to resolve CallTrace when the services are built. NonLazy makes Quiet exist
// from Start on, so its missing hook entries cannot be put down to it never having been built.
void BindHookedServices(DiContainer& container) {
    container.BindInterfacesAndSelfTo<First>().AsSingle();
    container.BindInterfacesTo<Second>().AsSingle();
    container.BindInterfacesAndSelfTo<Third>().AsSingle();
    container.Bind<Quiet>().AsSingle().NonLazy();
}

TEST_F(DiContainerTest, RunsHooksInBindingOrderAndDestroysInReverseCreationOrder) {
    BindHookedServices(container);

    container.Start();
    container.Tick();
    container.LateTick();
    container.FixedTick();
    container.Dispose();
    // Disposed services stay alive until the instances go, for objects that still reach them.
    EXPECT_EQ(trace->Count("First.destroyed"), 0);
    // Called explicitly while the fixture is still alive, so that the destructor entries are in
    // the trace before it is compared.
    container.DestroyInstances();

    // Creation runs Third, First, Second, Quiet, and destruction is exactly that reversed, so
    // First goes before the Third it depends on. Hooks follow binding order instead. The whole
    // Dispose pass ends before the first LateDispose.
    EXPECT_THAT(trace->entries,
                ElementsAre("Third.created", "First.created", "Second.created", "Quiet.created",
                            "First.Initialize", "Second.Initialize", "Third.Initialize",
                            "First.Tick", "Second.Tick", "Third.Tick",
                            "First.LateTick", "Third.LateTick",
                            "First.FixedTick", "Third.FixedTick",
                            "First.Dispose", "Second.Dispose", "Third.Dispose",
                            "First.LateDispose", "Third.LateDispose",
                            "Quiet.destroyed", "Second.destroyed", "First.destroyed", "Third.destroyed"));
}

// Covers zero, one and two explicit Dispose calls before the container is destroyed; every case
// must end with the same counts.
TEST(DiDisposeTest, DisposeRunsOnceWhetherCalledTwiceOrLeftToTheDestructor) {
    struct Case {
        const char* name;
        int explicitDisposes;
    };
    for (const Case& test : {Case{"destructor only", 0}, Case{"once", 1}, Case{"twice", 2}}) {
        SCOPED_TRACE(test.name);
        // This local shared_ptr keeps the trace alive past the reset below, so the destructor
        // entries can still be counted.
        auto trace = std::make_shared<CallTrace>();
        auto container = std::make_unique<DiContainer>();
        container->BindInstance(trace);
        BindHookedServices(*container);
        container->Start();

        for (int i = 0; i < test.explicitDisposes; ++i) container->Dispose();
        // Destroys the container. With no explicit call before it, the Dispose hooks have to run
        // here; in the other cases they must not run again.
        container.reset();

        for (const char* entry : {"Second.Dispose", "Third.LateDispose", "First.destroyed", "Quiet.destroyed"}) {
            EXPECT_EQ(trace->Count(entry), 1) << entry;
        }
    }
}

TEST_F(DiContainerTest, TickHooksStopAfterDispose) {
    BindHookedServices(container);
    container.Start();
    container.Dispose();
    // Drops the entries from Start and Dispose, so anything found at the end was logged by the
    // tick calls below.
    trace->entries.clear();

    container.Tick();
    container.LateTick();
    container.FixedTick();

    EXPECT_THAT(trace->entries, IsEmpty());
}

// Each N gives a distinct type and so a binding of its own, logged as "Lazy0", "Lazy1" and so on.
template <int N>
class Lazy : public TracedService {
public:
    explicit Lazy(DiContainer& c) : TracedService(c, "Lazy" + std::to_string(N)) { Log("created"); }
    ~Lazy() { Log("destroyed"); }
};

// Used for both binding and resolving, so that each type Spawner asks for is bound.
constexpr int LAZY_COUNT = 24;

// Creates enough lazy services from inside Tick to grow every list the container keeps.
class Spawner : public ITickable, public TracedService {
public:
    explicit Spawner(DiContainer& c) : TracedService(c, "Spawner"), container_(&c) {}
    void Tick() override {
        Log("Tick");
        // The first tick builds all the services; on the second they already exist and nothing
        // more is logged after "Spawner.Tick".
        ResolveAll(std::make_integer_sequence<int, LAZY_COUNT>{});
    }

private:
    // The comma fold runs left to right, so Lazy0 is created first and Lazy23 last, an order the
    // test relies on.
    template <int... N>
    void ResolveAll(std::integer_sequence<int, N...>) {
        (container_->Resolve<Lazy<N>>(), ...);
    }

    DiContainer* container_;
};

// Bound after Spawner, so its tick entry shows that the pass carried on properly after the
// services were created in the middle of it.
class Watcher : public ITickable, public TracedService {
public:
    explicit Watcher(DiContainer& c) : TracedService(c, "Watcher") {}
    void Tick() override { Log("Tick"); }
};

template <int... N>
void BindLazies(DiContainer& container, std::integer_sequence<int, N...>) {
    (container.Bind<Lazy<N>>().AsSingle(), ...);
}

// The 24 services are bound as self without NonLazy, so Start builds none of them. Spawner and
// Watcher do not log their creation, which leaves the trace empty until the first tick.
TEST_F(DiContainerTest, LazyCreationDuringTickLeavesTheTickPassIntact) {
    container.BindInterfacesTo<Spawner>().AsSingle();
    container.BindInterfacesTo<Watcher>().AsSingle();
    BindLazies(container, std::make_integer_sequence<int, LAZY_COUNT>{});
    container.Start();

    container.Tick();
    container.Tick();
    // Copied before the trace is cleared, so ticks and destruction can be compared separately.
    const std::vector<std::string> ticks = trace->entries;
    trace->entries.clear();
    container.DestroyInstances();

    // The first pass gives Spawner.Tick, 24 creations and Watcher.Tick; the second gives only the
    // two ticks, 28 entries in all.
    std::vector<std::string> expectedTicks{"Spawner.Tick"};
    for (int i = 0; i < LAZY_COUNT; ++i) expectedTicks.push_back("Lazy" + std::to_string(i) + ".created");
    expectedTicks.insert(expectedTicks.end(), {"Watcher.Tick", "Spawner.Tick", "Watcher.Tick"});
    EXPECT_THAT(ticks, ElementsAreArray(expectedTicks));
    std::vector<std::string> expectedDestruction;
    // Counts down from Lazy23 to Lazy0, the reverse of creation. Spawner and Watcher have no
    // logging destructors and add nothing.
    for (int i = LAZY_COUNT - 1; i >= 0; --i) expectedDestruction.push_back("Lazy" + std::to_string(i) + ".destroyed");
    EXPECT_THAT(trace->entries, ElementsAreArray(expectedDestruction));
}

// The smallest cycle: building it asks for itself before its own constructor has finished.
class Narcissus {
public:
    explicit Narcissus(DiContainer& c) { c.Resolve<Narcissus>(); }
};

// Declared ahead because the two constructors name each other's class.
class Egg;
class Chicken {
public:
    explicit Chicken(DiContainer& c) { c.Resolve<Egg>(); }
};
class Egg {
public:
    explicit Egg(DiContainer& c) { c.Resolve<Chicken>(); }
};

class LoopB;
class LoopA {
public:
    explicit LoopA(DiContainer& c) { c.Resolve<LoopB>(); }
};
class LoopB {
public:
    explicit LoopB(DiContainer& c) { c.Resolve<LoopA>(); }
};
// Lives in the scene and enters a cycle among project services.
class SceneEntry {
public:
    explicit SceneEntry(DiContainer& c) { c.Resolve<LoopA>(); }
};

// resolve is run twice on the same containers, so it must fail both times. Each string in
// namesInMessage has to appear in the report.
struct CycleCase {
    const char* name;
    std::function<void(DiContainer& project, DiContainer& scene)> bind;
    std::function<void(DiContainer& scene)> resolve;
    std::vector<std::string> namesInMessage;
};

void PrintTo(const CycleCase& test, std::ostream* out) { *out << test.name; }

class DiCycleTest : public ::testing::TestWithParam<CycleCase> {};

// Triggers the same cycle twice and expects one report and one exception each time, then resolves
// an unrelated service.
TEST_P(DiCycleTest, IsReportedInsteadOfRecursingAndLeavesTheContainerUsable) {
    const CycleCase& test = GetParam();
    DiContainer project;
    DiContainer scene(&project);
    scene.Bind<Counter>().AsSingle();
    test.bind(project, scene);
    // Declared after the containers, so it goes first and the previous handler is back before they
    // are destroyed.
    ProgrammingErrorRecorder errors;

    // The second attempt shows that the first failure left nothing behind, such as a half-built
    // service or a stale mark, that would change the result.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        errors.Clear();
        // The recorder's handler only stores the message and returns, so the exception has to come
        // from the resolve itself.
        EXPECT_THROW(test.resolve(scene), ProgrammingError);
        ASSERT_EQ(errors.Messages().size(), 1u);
        EXPECT_THAT(errors.Messages()[0], HasSubstr("Circular"));
        for (const std::string& name : test.namesInMessage) EXPECT_THAT(errors.Messages()[0], HasSubstr(name));
    }
    errors.Clear();
    // Counter takes no part in any cycle; resolving it without a report shows the scene still
    // works.
    scene.Resolve<Counter>();
    EXPECT_THAT(errors.Messages(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    DiCycles, DiCycleTest,
    ::testing::Values(
        CycleCase{"SelfCycle", [](DiContainer&, DiContainer& scene) { scene.Bind<Narcissus>().AsSingle(); },
                  [](DiContainer& scene) { scene.Resolve<Narcissus>(); }, {"Narcissus"}},
        CycleCase{"TwoServices",
                  [](DiContainer&, DiContainer& scene) {
                      scene.Bind<Chicken>().AsSingle();
                      scene.Bind<Egg>().AsSingle();
                  },
                  [](DiContainer& scene) { scene.Resolve<Egg>(); }, {"Chicken", "Egg"}},
        CycleCase{"ThroughTheParent",
                  [](DiContainer& project, DiContainer& scene) {
                      // The cycle lies wholly in the project, but it is entered from a scene
                      // service, so detection has to work across the parent link.
                      project.Bind<LoopA>().AsSingle();
                      project.Bind<LoopB>().AsSingle();
                      scene.Bind<SceneEntry>().AsSingle();
                  },
                  [](DiContainer& scene) { scene.Resolve<SceneEntry>(); }, {"LoopA", "LoopB"}},
        CycleCase{"DuringStart",
                  [](DiContainer&, DiContainer& scene) {
                      // NonLazy makes Start build Chicken, so the cycle comes up during startup
                      // rather than in a direct resolve.
                      scene.Bind<Chicken>().AsSingle().NonLazy();
                      scene.Bind<Egg>().AsSingle();
                  },
                  [](DiContainer& scene) {
                      // The first attempt goes through Start. If that failed Start leaves the
                      // container marked as started, the second resolves Chicken directly; either
                      // way the cycle must be reported.
                      if (!scene.IsStarted()) {
                          scene.Start();
                      } else {
                          scene.Resolve<Chicken>();
                      }
                  },
                  {"Chicken", "Egg"}}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

struct Unbound {};
class NeedsUnbound {
public:
    // The failure happens inside this constructor, so the service that was asked for is bound but
    // its dependency is not.
    explicit NeedsUnbound(DiContainer& c) { c.Resolve<Unbound>(); }
};

TEST(DiMissingBindingTest, ResolveReportsTheMissingTypeWhileTryResolveQuietlyGivesNull) {
    struct Case {
        const char* name;
        std::function<void(DiContainer& project, DiContainer& scene)> resolve;
        std::function<bool(DiContainer& project, DiContainer& scene)> tryResolveIsNull;
        const char* missing;
    };
    // The last case returns true without a lookup: NeedsUnbound is itself bound, so the quiet null
    // answer does not apply to it.
    const std::vector<Case> cases = {
        {"never bound", [](DiContainer&, DiContainer& scene) { scene.Resolve<Unbound>(); },
         [](DiContainer&, DiContainer& scene) { return scene.TryResolve<Unbound>() == nullptr; }, "Unbound"},
        {"interfaces-only binding asked by its class", [](DiContainer&, DiContainer& scene) { scene.Resolve<Probe>(); },
         [](DiContainer&, DiContainer& scene) { return scene.TryResolve<Probe>() == nullptr; }, "Probe"},
        {"scene binding asked from the project",
         [](DiContainer& project, DiContainer&) { project.Resolve<OtherGreeter>(); },
         [](DiContainer& project, DiContainer&) { return project.TryResolve<OtherGreeter>() == nullptr; },
         "OtherGreeter"},
        {"missing dependency of a bound service", [](DiContainer&, DiContainer& scene) { scene.Resolve<NeedsUnbound>(); },
         [](DiContainer&, DiContainer&) { return true; }, "Unbound"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DiContainer project;
        project.BindInstance(std::make_shared<CallTrace>());
        DiContainer scene(&project);
        scene.BindInterfacesTo<Probe, IGreeter>().AsSingle();
        scene.Bind<OtherGreeter>().AsSingle();
        scene.Bind<NeedsUnbound>().AsSingle();
        ProgrammingErrorRecorder errors;

        // Done before the failing resolve, so the empty message list proves that TryResolve
        // reported nothing.
        EXPECT_TRUE(test.tryResolveIsNull(project, scene));
        EXPECT_THAT(errors.Messages(), IsEmpty());
        EXPECT_THROW(test.resolve(project, scene), ProgrammingError);
        ASSERT_EQ(errors.Messages().size(), 1u);
        EXPECT_THAT(errors.Messages()[0], HasSubstr("Not inject"));
        EXPECT_THAT(errors.Messages()[0], HasSubstr(test.missing));
    }
}

TEST_F(DiContainerTest, RefusedBindingsAreReportedAndLeaveEarlierBindingsInPlace) {
    container.Bind<Counter>().AsSingle();
    container.BindInterfacesTo<Probe, IGreeter>().AsSingle();
    // Resolved before the refused bindings, so its address can show at the end that the first
    // Counter was kept.
    Counter& counter = container.Resolve<Counter>();
    ProgrammingErrorRecorder errors;

    // Four refusals follow, matching messages 0 to 3: Counter bound again, IGreeter already taken
    // by Probe, a null instance, and a binding made after Start. Start itself must add no message.
    container.Bind<Counter>().AsSingle();
    container.BindInterfacesAndSelfTo<OtherGreeter, IGreeter>().AsSingle();
    container.BindInstance(std::shared_ptr<Settings>());
    container.Start();
    container.Bind<CounterUser>().AsSingle().NonLazy();

    // An ASSERT, because the lines below index the list and must not run if it is shorter.
    ASSERT_EQ(errors.Messages().size(), 4u);
    EXPECT_THAT(errors.Messages()[0], HasSubstr("Already bound"));
    EXPECT_THAT(errors.Messages()[0], HasSubstr("Counter"));
    EXPECT_THAT(errors.Messages()[1], HasSubstr("IGreeter"));
    EXPECT_THAT(errors.Messages()[2], HasSubstr("Settings"));
    EXPECT_THAT(errors.Messages()[3], HasSubstr("after Start"));
    EXPECT_EQ(&container.Resolve<Counter>(), &counter);
    EXPECT_EQ(container.Resolve<IGreeter>().Greet(), "probe");
    // Only IGreeter clashed, yet the whole binding is refused, so the class is not reachable by
    // its own name either.
    EXPECT_EQ(container.TryResolve<OtherGreeter>(), nullptr);
    EXPECT_EQ(container.TryResolve<Settings>(), nullptr);
    EXPECT_EQ(container.TryResolve<CounterUser>(), nullptr);
}

}  // namespace
}  // namespace engine
