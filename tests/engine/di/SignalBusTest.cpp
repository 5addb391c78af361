/*
 * Exercises a bus that delivers typed records to subscribed handlers. Most tests subscribe
 * handlers that append to a shared trace, fire one or more signals, and compare the whole trace,
 * so a missing call, an extra call and a wrong order all fail. The first part uses a single bus:
 * ordering, nested fires, changes to the subscriber list during a delivery, and signals that were
 * never declared. The later part puts a scene bus on top of a project bus and checks which
 * subscriptions and declarations end with the scene. Cases of misuse are read back through a
 * ProgrammingErrorRecorder, which the tests create just before the calls they check.
 */
#include "engine/di/SignalBus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/di/ProgrammingError.h"
#include "ProgrammingErrorRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Trace = std::vector<std::string>;

// Carries a number so that a trace entry shows which fire it came from.
struct Scored {
    int points = 0;
};
struct Ping {};
// SetUp never declares this one. The undeclared-signal tests look for the type's name inside the
// error message, so renaming it means changing their expected text too.
struct Undeclared {};

// Writes "<name>:<what>" into a shared trace so tests can check who was called, with what, in which order.
class Listener {
public:
    Listener(std::string name, Trace& trace) : name_(std::move(name)), trace_(&trace) {}
    virtual ~Listener() = default;

    void OnScored(const Scored& record) { Log(std::to_string(record.points)); }
    void OnPing() { Log("ping"); }
    void OnPingAgain() { Log("again"); }
    // A pointer to a const method has a different type from a pointer to a non-const one, so this
    // checks that Subscribe and Unsubscribe accept both.
    void OnPingConst() const { Log("const"); }
    // C++ leaves the comparison of pointers to virtual methods unspecified, which is why removal
    // by method has a separate case for this one.
    virtual void OnPingVirtual() { Log("virtual"); }

    // Public so that lambda handlers can write entries under the listener's name; const so that
    // OnPingConst can use it, which works because only the pointed-to trace changes.
    void Log(const std::string& what) const { trace_->push_back(name_ + ":" + what); }

private:
    std::string name_;
    // Not owned; the trace has to outlive the listener.
    Trace* trace_;
};

// GoogleTest builds a new fixture for each test, so subscriptions and trace entries don't carry
// over from one test to the next.
class SignalBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus.DeclareSignal<Scored>();
        bus.DeclareSignal<Ping>();
    }

    SignalBus bus;
    // Must stay above the listeners: they take its address on construction and are destroyed
    // before it.
    Trace trace;
    Listener a{"a", trace};
    Listener b{"b", trace};
    Listener c{"c", trace};
};

// The order b, c, a differs from both the names and the member layout, so delivery sorted by
// either would fail. A lambda sitting between two methods shows that both kinds of handler share
// one order.
TEST_F(SignalBusTest, DeliversTheRecordToEverySubscriberInSubscriptionOrder) {
    bus.Subscribe<Scored>(&b, &Listener::OnScored);
    // The receiver is passed next to the callable because the bus can't find it inside the lambda;
    // UnsubscribeAll relies on that address.
    bus.Subscribe<Scored>(&c, [this](const Scored& record) { c.Log("fn" + std::to_string(record.points)); });
    bus.Subscribe<Scored>(&a, &Listener::OnScored);

    bus.Fire(Scored{7});
    bus.Fire(Scored{9});

    EXPECT_THAT(trace, ElementsAre("b:7", "c:fn7", "a:7", "b:9", "c:fn9", "a:9"));
}

// The same OnPing serves Scored and Ping, since a handler without parameters fits either signal.
// Receiver c subscribes two methods to Ping and gets two calls, so a second subscription doesn't
// replace the first.
TEST_F(SignalBusTest, HandlersMayTakeTheRecordOrNothing) {
    bus.Subscribe<Scored>(&a, &Listener::OnScored);
    bus.Subscribe<Scored>(&b, &Listener::OnPing);
    bus.Subscribe<Ping>(&c, &Listener::OnPing);
    bus.Subscribe<Ping>(&c, &Listener::OnPingConst);

    bus.Fire(Scored{3});
    // With only the type given there is no record to pass; Ping has no data, so nothing is lost.
    bus.Fire<Ping>();

    EXPECT_THAT(trace, ElementsAre("a:3", "b:ping", "c:ping", "c:const"));
}

// Delivery is synchronous and depth first. The Scored fire inside a's handler runs b and c before
// "end" is logged, and only then does the outer Ping go on to b.
TEST_F(SignalBusTest, NestedFireReachesAllItsSubscribersBeforeTheInnerFireReturns) {
    bus.Subscribe<Ping>(&a, [this](const Ping&) {
        a.Log("begin");
        bus.Fire(Scored{5});
        a.Log("end");
    });
    bus.Subscribe<Ping>(&b, &Listener::OnPing);
    bus.Subscribe<Scored>(&b, &Listener::OnScored);
    bus.Subscribe<Scored>(&c, &Listener::OnScored);

    bus.Fire<Ping>();

    EXPECT_THAT(trace, ElementsAre("a:begin", "b:5", "c:5", "a:end", "b:ping"));
}

// Each call of a's handler fires again before b gets its turn, so a counts down 2, 1, 0 on the way
// in, and b sees 0, 1, 2 as the nested fires return.
TEST_F(SignalBusTest, HandlerMayFireItsOwnSignalAgain) {
    bus.Subscribe<Scored>(&a, [this](const Scored& record) {
        a.OnScored(record);
        // Ends the recursion: the record with 0 points is delivered but fires nothing further.
        if (record.points > 0) bus.Fire(Scored{record.points - 1});
    });
    bus.Subscribe<Scored>(&b, &Listener::OnScored);

    bus.Fire(Scored{2});

    EXPECT_THAT(trace, ElementsAre("a:2", "a:1", "a:0", "b:0", "b:1", "b:2"));
}

// The inner delivery logs a:1 and b:1, where b removes c, and then d:1. The outer delivery started
// while c was still subscribed, yet it must go from b:0 straight to d:0, so it has to notice
// removals made after it began.
TEST_F(SignalBusTest, RemovalInsideANestedDeliveryIsHonouredByTheOuterDelivery) {
    int depth = 0;
    // Declared before b's handler, which captures it by reference, and filled in only when c
    // subscribes. It is read during the fire, when it already has its value.
    SubscriptionId third;
    bus.Subscribe<Ping>(&a, [&](const Ping&) {
        a.Log(std::to_string(depth));
        if (depth == 0) {
            // Raised only around the nested fire. It stops a from firing a third time, and it lets
            // the other handlers log which of the two deliveries they are in.
            ++depth;
            bus.Fire<Ping>();
            --depth;
        }
    });
    bus.Subscribe<Ping>(&b, [&](const Ping&) {
        b.Log(std::to_string(depth));
        if (depth == 1) bus.Unsubscribe(third);
    });
    third = bus.Subscribe<Ping>(&c, [&](const Ping&) { c.Log(std::to_string(depth)); });
    // Subscribed after the removed handler, to show that delivery carries on past the gap instead
    // of stopping there.
    Listener d("d", trace);
    bus.Subscribe<Ping>(&d, [&](const Ping&) { d.Log(std::to_string(depth)); });

    bus.Fire<Ping>();

    EXPECT_THAT(trace, ElementsAre("a:0", "a:1", "b:1", "d:1", "b:0", "d:0"));
}

// Both numbers are positions in the subscription order, and the two vectors list the positions
// expected to be called on each fire.
struct RemovalCase {
    const char* name;
    int remover;
    int removed;
    std::vector<int> firstFire;
    std::vector<int> secondFire;
};

// The order matters: RemovalCaseName uses the numeric value as an index into its name table.
enum class RemovalWay { ById, ByMethod, AllOfReceiver };

// GoogleTest finds this by argument lookup and prints the case name in failure output instead of
// the raw bytes of the struct.
void PrintTo(const RemovalCase& test, std::ostream* out) { *out << test.name; }

// Four subscribers; on the first fire, subscriber `remover` removes subscriber `removed`.
class SignalBusRemovalTest : public ::testing::TestWithParam<std::tuple<RemovalCase, RemovalWay>> {};

// The first fire does the removal and the second shows that it lasts. With remover 0 and removed
// 2, both fires call 0, 1, 3. With remover 2 and removed 0, handler 0 has already run, so the
// first fire calls all four and only the second drops it.
TEST_P(SignalBusRemovalTest, RemovedHandlerIsSkippedForTheRestOfTheDeliveryAndAfterwards) {
    const RemovalCase& test = std::get<0>(GetParam());
    const RemovalWay way = std::get<1>(GetParam());
    constexpr int COUNT = 4;
    struct Subscriber {
        int index;
        std::vector<int>* calls;
        void OnPing() { calls->push_back(index); }
    };
    SignalBus bus;
    bus.DeclareSignal<Ping>();
    std::vector<int> calls;
    std::vector<Subscriber> subscribers;
    // All four are added before the first Subscribe takes an address. Adding one later could
    // reallocate the vector and leave the bus with dangling receivers.
    for (int i = 0; i < COUNT; ++i) subscribers.push_back({i, &calls});
    std::vector<SubscriptionId> ids;
    // True for the first fire only, so the second one observes the result without removing
    // anything again.
    bool removing = true;
    for (int i = 0; i < COUNT; ++i) {
        if (i == test.remover) {
            ids.push_back(bus.Subscribe<Ping>(&subscribers[i], [&, i](const Ping&) {
                // Recorded before the removal, so a handler that removes itself still appears in
                // the first fire.
                subscribers[i].OnPing();
                if (!removing) return;
                Subscriber& target = subscribers[test.removed];
                // The vector is captured by reference and is complete by the time of the fire, so
                // handler 0 can look up the id of handler 2, which subscribed after it.
                if (way == RemovalWay::ById) bus.Unsubscribe(ids[test.removed]);
                if (way == RemovalWay::ByMethod) bus.Unsubscribe<Ping>(&target, &Subscriber::OnPing);
                if (way == RemovalWay::AllOfReceiver) bus.UnsubscribeAll(&target);
            }));
        } else {
            ids.push_back(bus.Subscribe<Ping>(&subscribers[i], &Subscriber::OnPing));
        }
    }

    bus.Fire<Ping>();
    EXPECT_THAT(calls, ElementsAreArray(test.firstFire));
    removing = false;
    calls.clear();
    bus.Fire<Ping>();
    EXPECT_THAT(calls, ElementsAreArray(test.secondFire));
}

// The remover is a plain callable, so it can remove itself only by id or by receiver.
std::vector<std::tuple<RemovalCase, RemovalWay>> RemovalCases() {
    // A removed handler that comes after the remover misses both fires; one that comes before it
    // misses only the second.
    const std::vector<RemovalCase> others = {
        {"Later", 0, 2, {0, 1, 3}, {0, 1, 3}},
        {"Last", 1, 3, {0, 1, 2}, {0, 1, 2}},
        {"Earlier", 2, 0, {0, 1, 2, 3}, {1, 2, 3}},
    };
    // Handler 1 is already running when it removes itself, so it counts in the first fire and is
    // gone in the second.
    const RemovalCase self{"Self", 1, 1, {0, 1, 2, 3}, {0, 2, 3}};
    std::vector<std::tuple<RemovalCase, RemovalWay>> cases;
    for (RemovalWay way : {RemovalWay::ById, RemovalWay::ByMethod, RemovalWay::AllOfReceiver}) {
        for (const RemovalCase& test : others) cases.emplace_back(test, way);
    }
    // Removal by method is left out for this case because the remover was subscribed as a lambda,
    // which has no method pointer to match. That makes three cases in three ways plus these two,
    // eleven in total.
    cases.emplace_back(self, RemovalWay::ById);
    cases.emplace_back(self, RemovalWay::AllOfReceiver);
    return cases;
}

// GoogleTest wants unique names made of letters, digits and underscores; joining the case and the
// way gives names such as LaterById.
std::string RemovalCaseName(const ::testing::TestParamInfo<std::tuple<RemovalCase, RemovalWay>>& info) {
    static const char* const WAY_NAMES[] = {"ById", "ByMethod", "AllOfReceiver"};
    return std::string(std::get<0>(info.param).name) + WAY_NAMES[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(SignalBusRemovals, SignalBusRemovalTest, ::testing::ValuesIn(RemovalCases()),
                         RemovalCaseName);

// The first fire calls a alone, although b is subscribed before it ends. The flag keeps the second
// fire from adding b again, so b appears there exactly once.
TEST_F(SignalBusTest, HandlerSubscribedDuringDeliveryWaitsForTheNextFire) {
    bool subscribed = false;
    bus.Subscribe<Ping>(&a, [&](const Ping&) {
        a.OnPing();
        if (!subscribed) bus.Subscribe<Ping>(&b, &Listener::OnPing);
        subscribed = true;
    });

    bus.Fire<Ping>();
    EXPECT_THAT(trace, ElementsAre("a:ping"));
    bus.Fire<Ping>();
    EXPECT_THAT(trace, ElementsAre("a:ping", "a:ping", "b:ping"));
}

TEST_F(SignalBusTest, HandlerThatSubscribesManyOthersKeepsItsOwnStateWhileRunning) {
    // Enough subscriptions to move the subscriber storage while the subscribing handler still runs.
    constexpr int ADDED = 200;
    int added = 0;
    bus.Subscribe<Ping>(&a, [this, &added](const Ping&) {
        for (int i = 0; i < ADDED; ++i) bus.Subscribe<Ping>(&b, [this](const Ping&) { b.OnPing(); });
        // Reads the lambda's captures after the loop has grown the subscriber list. If that growth
        // moved or freed the running closure, this line would use dead memory, so the bus has to
        // keep it in place while it runs.
        added += ADDED;
        a.Log(std::to_string(added));
    });

    bus.Fire<Ping>();
    EXPECT_THAT(trace, ElementsAre("a:" + std::to_string(ADDED)));

    trace.clear();
    bus.Fire<Ping>();
    // The second fire runs the subscribing handler again, which brings the sum to 400 and adds 200
    // more. Only the 200 handlers from the first fire are called; the new ones wait for a third.
    Trace expected{"a:" + std::to_string(2 * ADDED)};
    expected.insert(expected.end(), ADDED, "b:ping");
    EXPECT_THAT(trace, ElementsAreArray(expected));
}

// Each call passes a newly written method pointer rather than an id, so the bus has to find the
// subscription by the pair of receiver and method. Differing in just one of the two must leave the
// subscription alone.
TEST_F(SignalBusTest, UnsubscribeMatchesARebuiltHandlerOnlyForTheSameReceiverAndMethod) {
    struct Case {
        const char* name;
        // The listeners come in as parameters because the lambdas in the table capture nothing.
        std::function<bool(SignalBus&, Listener& a, Listener& b, Listener& c)> unsubscribe;
        bool removed;
        // What one Ping should log afterwards, in the subscription order set up in the loop.
        Trace remaining;
    };
    const std::vector<Case> cases = {
        {"same receiver and method",
         [](SignalBus& s, Listener& a, Listener&, Listener&) { return s.Unsubscribe<Ping>(&a, &Listener::OnPing); },
         true,
         {"a:again", "a:const", "a:virtual", "b:ping"}},
        {"other method of the same receiver",
         [](SignalBus& s, Listener& a, Listener&, Listener&) {
             return s.Unsubscribe<Ping>(&a, &Listener::OnPingAgain);
         },
         true,
         {"a:ping", "a:const", "a:virtual", "b:ping"}},
        {"const method",
         [](SignalBus& s, Listener& a, Listener&, Listener&) {
             return s.Unsubscribe<Ping>(&a, &Listener::OnPingConst);
         },
         true,
         {"a:ping", "a:again", "a:virtual", "b:ping"}},
        {"virtual method",
         [](SignalBus& s, Listener& a, Listener&, Listener&) {
             return s.Unsubscribe<Ping>(&a, &Listener::OnPingVirtual);
         },
         true,
         {"a:ping", "a:again", "a:const", "b:ping"}},
        {"same method of the other receiver",
         [](SignalBus& s, Listener&, Listener& b, Listener&) { return s.Unsubscribe<Ping>(&b, &Listener::OnPing); },
         true,
         {"a:ping", "a:again", "a:const", "a:virtual"}},
        {"method the receiver never subscribed",
         [](SignalBus& s, Listener&, Listener& b, Listener&) {
             return s.Unsubscribe<Ping>(&b, &Listener::OnPingAgain);
         },
         false,
         {"a:ping", "a:again", "a:const", "a:virtual", "b:ping"}},
        {"receiver that never subscribed",
         [](SignalBus& s, Listener&, Listener&, Listener& c) { return s.Unsubscribe<Ping>(&c, &Listener::OnPing); },
         false,
         {"a:ping", "a:again", "a:const", "a:virtual", "b:ping"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new bus for each row, so a removal in one row can't affect the next. The fixture's own
        // bus takes no part in this test.
        SignalBus local;
        local.DeclareSignal<Ping>();
        local.Subscribe<Ping>(&a, &Listener::OnPing);
        local.Subscribe<Ping>(&a, &Listener::OnPingAgain);
        local.Subscribe<Ping>(&a, &Listener::OnPingConst);
        local.Subscribe<Ping>(&a, &Listener::OnPingVirtual);
        local.Subscribe<Ping>(&b, &Listener::OnPing);
        trace.clear();

        // The return value tells whether a subscription was removed, so a pair that doesn't match
        // gives false and the full list still fires.
        EXPECT_EQ(test.unsubscribe(local, a, b, c), test.removed);
        local.Fire<Ping>();
        EXPECT_THAT(trace, ElementsAreArray(test.remaining));
    }
}

// Receiver a listens to two signals, once by method and once by lambda, and a single
// UnsubscribeAll drops both. Removing b's Ping by id leaves its Scored subscription working, which
// the final b:2 shows.
TEST_F(SignalBusTest, UnsubscribeByIdAndUnsubscribeAllRemoveOnlyTheirOwnSubscriptions) {
    bus.Subscribe<Ping>(&a, &Listener::OnPing);
    bus.Subscribe<Scored>(&a, [this](const Scored& record) { a.OnScored(record); });
    const SubscriptionId bPing = bus.Subscribe<Ping>(&b, &Listener::OnPing);
    bus.Subscribe<Scored>(&b, &Listener::OnScored);

    bus.UnsubscribeAll(&a);
    bus.Fire<Ping>();
    bus.Fire(Scored{1});
    EXPECT_THAT(trace, ElementsAre("b:ping", "b:1"));

    EXPECT_TRUE(bus.Unsubscribe(bPing));
    // An id is good for one removal; using it again returns false and must not hit another
    // subscription.
    EXPECT_FALSE(bus.Unsubscribe(bPing));
    trace.clear();
    bus.Fire<Ping>();
    bus.Fire(Scored{2});
    EXPECT_THAT(trace, ElementsAre("b:2"));
}

// A repeated declaration neither clears the subscribers nor counts as a programming error.
TEST_F(SignalBusTest, DeclaringAgainKeepsExistingSubscriptions) {
    bus.Subscribe<Scored>(&a, &Listener::OnScored);
    engine::testing::ProgrammingErrorRecorder errors;

    bus.DeclareSignal<Scored>();
    bus.Fire(Scored{4});

    EXPECT_THAT(trace, ElementsAre("a:4"));
    EXPECT_THAT(errors.Messages(), IsEmpty());
}

// Having nobody listening is normal; only a signal that was never declared is reported.
TEST_F(SignalBusTest, FiringADeclaredSignalWithoutSubscribersIsFine) {
    engine::testing::ProgrammingErrorRecorder errors;
    bus.Fire<Ping>();
    bus.Fire(Scored{1});
    EXPECT_THAT(errors.Messages(), IsEmpty());
}

struct UndeclaredCase {
    const char* name;
    // Text that the error message must contain. The match is case sensitive, so a message that
    // says only "Unsubscribe" doesn't satisfy "Subscribe".
    const char* operation;
    std::function<void(SignalBus&, Listener&)> run;
};

void PrintTo(const UndeclaredCase& test, std::ostream* out) { *out << test.name; }

class SignalBusUndeclaredTest : public ::testing::TestWithParam<UndeclaredCase> {};

// A refused operation must produce exactly one error and leave nothing behind. Declaring the
// signal afterwards and firing it would reveal a subscription that had been kept, because the
// listener would write to the trace.
TEST_P(SignalBusUndeclaredTest, IsReportedAsAProgrammingErrorAndIgnored) {
    Trace trace;
    Listener listener("l", trace);
    SignalBus bus;
    engine::testing::ProgrammingErrorRecorder errors;

    GetParam().run(bus, listener);

    ASSERT_EQ(errors.Messages().size(), 1u);
    EXPECT_THAT(errors.Messages()[0], HasSubstr(GetParam().operation));
    EXPECT_THAT(errors.Messages()[0], HasSubstr("Undeclared"));
    // Emptied so that the last check covers only the declaration and the fire that follow.
    errors.Clear();
    bus.DeclareSignal<Undeclared>();
    bus.Fire<Undeclared>();
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_THAT(errors.Messages(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    SignalBusOperations, SignalBusUndeclaredTest,
    ::testing::Values(
        UndeclaredCase{"SubscribeMethod", "Subscribe",
                       [](SignalBus& bus, Listener& l) {
                           // A refused Subscribe still returns an id, and the caller can tell from
                           // IsValid that nothing was registered.
                           EXPECT_FALSE(bus.Subscribe<Undeclared>(&l, &Listener::OnPing).IsValid());
                       }},
        UndeclaredCase{"SubscribeCallable", "Subscribe",
                       [](SignalBus& bus, Listener& l) {
                           EXPECT_FALSE(
                               bus.Subscribe<Undeclared>(&l, [&l](const Undeclared&) { l.OnPing(); }).IsValid());
                       }},
        UndeclaredCase{"UnsubscribeMethod", "Unsubscribe",
                       [](SignalBus& bus, Listener& l) {
                           EXPECT_FALSE(bus.Unsubscribe<Undeclared>(&l, &Listener::OnPing));
                       }},
        UndeclaredCase{"FireRecord", "Fire", [](SignalBus& bus, Listener&) { bus.Fire(Undeclared{}); }},
        UndeclaredCase{"FireDefault", "Fire", [](SignalBus& bus, Listener&) { bus.Fire<Undeclared>(); }}),
    [](const ::testing::TestParamInfo<UndeclaredCase>& info) { return std::string(info.param.name); });

// Declared on scene buses only, so its name in an error message shows that the lookup failed on
// another bus.
struct SceneSignal {};

// The project bus is the parent and the scene bus is built with a pointer to it. Scored belongs to
// the project, SceneSignal to the scene.
class SignalSceneBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        project.DeclareSignal<Scored>();
        scene = std::make_unique<SignalBus>(&project);
        scene->DeclareSignal<SceneSignal>();
    }

    SignalBus project;
    // Held by pointer so that a test can end the scene halfway through. It comes after the project
    // bus and is therefore destroyed before its parent.
    std::unique_ptr<SignalBus> scene;
    Trace trace;
    Listener p{"p", trace};
    Listener s{"s", trace};
};

// Subscribing to Scored through the scene joins the project's list, so there is one order, p then
// s, whichever bus fires.
TEST_F(SignalSceneBusTest, ProjectSignalsReachSubscribersOfBothBusesWhicheverBusFires) {
    project.Subscribe<Scored>(&p, &Listener::OnScored);
    scene->Subscribe<Scored>(&s, &Listener::OnScored);

    project.Fire(Scored{1});
    scene->Fire(Scored{2});

    EXPECT_THAT(trace, ElementsAre("p:1", "s:1", "p:2", "s:2"));
}

// Runs every test twice, ending the scene once by Dispose and once by destruction, because both
// must have the same effect.
class SignalSceneEndTest : public SignalSceneBusTest, public ::testing::WithParamInterface<bool> {
protected:
    void EndScene() {
        if (GetParam()) {
            scene->Dispose();
        } else {
            scene.reset();
        }
    }
};

// The three scene subscriptions cover a project signal by method, the same signal by lambda, and a
// scene signal. Only p, which subscribed on the project bus itself, hears the later fire.
TEST_P(SignalSceneEndTest, RemovesSubscriptionsMadeThroughTheSceneIncludingToProjectSignals) {
    project.Subscribe<Scored>(&p, &Listener::OnScored);
    scene->Subscribe<Scored>(&s, &Listener::OnScored);
    scene->Subscribe<Scored>(&s, [this](const Scored&) { s.Log("fn"); });
    scene->Subscribe<SceneSignal>(&s, &Listener::OnPing);

    EndScene();
    project.Fire(Scored{3});

    EXPECT_THAT(trace, ElementsAre("p:3"));
}

TEST_P(SignalSceneEndTest, EndsTheSceneDeclarations) {
    EndScene();
    engine::testing::ProgrammingErrorRecorder errors;
    // A second scene under the same project. The error it gets shows that the first scene's
    // declaration wasn't left behind on the parent.
    SignalBus nextScene(&project);

    nextScene.Fire<SceneSignal>();

    ASSERT_EQ(errors.Messages().size(), 1u);
    EXPECT_THAT(errors.Messages()[0], HasSubstr("SceneSignal"));
}

INSTANTIATE_TEST_SUITE_P(SignalSceneEnd, SignalSceneEndTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Dispose" : "Destructor";
                         });

// Lookup goes from scene to project and not back. The project's Fire and Subscribe each add one
// error, while the scene's own fire adds none and reaches s alone.
TEST_F(SignalSceneBusTest, SceneSignalIsNotVisibleFromTheProjectBus) {
    scene->Subscribe<SceneSignal>(&s, &Listener::OnPing);
    engine::testing::ProgrammingErrorRecorder errors;

    project.Fire<SceneSignal>();
    project.Subscribe<SceneSignal>(&p, &Listener::OnPing);
    scene->Fire<SceneSignal>();

    ASSERT_EQ(errors.Messages().size(), 2u);
    EXPECT_THAT(errors.Messages()[0], HasSubstr("SceneSignal"));
    EXPECT_THAT(errors.Messages()[1], HasSubstr("SceneSignal"));
    EXPECT_THAT(trace, ElementsAre("s:ping"));
}

// Declaring a signal the parent already has must not create a second list, or the project's fire
// would miss s. When the scene goes, the declaration stays: p still receives 2 without an error.
TEST_F(SignalSceneBusTest, SceneDeclaringAProjectSignalSharesTheProjectSubscribers) {
    scene->DeclareSignal<Scored>();
    project.Subscribe<Scored>(&p, &Listener::OnScored);
    scene->Subscribe<Scored>(&s, &Listener::OnScored);

    project.Fire(Scored{1});
    scene.reset();
    engine::testing::ProgrammingErrorRecorder errors;
    project.Fire(Scored{2});

    EXPECT_THAT(trace, ElementsAre("p:1", "s:1", "p:2"));
    EXPECT_THAT(errors.Messages(), IsEmpty());
}

// SceneSignal is declared separately in each scene, so firing it in the sibling leaves s, which
// listens in the first scene, uncalled.
TEST_F(SignalSceneBusTest, SiblingScenesDeclaringTheSameClassKeepSeparateSubscribers) {
    scene->Subscribe<SceneSignal>(&s, &Listener::OnPing);
    SignalBus sibling(&project);
    sibling.DeclareSignal<SceneSignal>();
    sibling.Subscribe<SceneSignal>(&p, &Listener::OnPing);

    sibling.Fire<SceneSignal>();

    EXPECT_THAT(trace, ElementsAre("p:ping"));
}

TEST_F(SignalSceneBusTest, HandlerEndingTheSceneDuringItsSignalStopsTheRestOfThatDelivery) {
    Listener last("last", trace);
    scene->Subscribe<SceneSignal>(&s, &Listener::OnPing);
    scene->Subscribe<SceneSignal>(&p, [this](const SceneSignal&) {
        p.Log("end scene");
        // Destroys the bus whose Fire is still on the call stack. After this handler returns, that
        // Fire may not touch the bus again and must not call the remaining subscriber.
        scene.reset();
    });
    scene->Subscribe<SceneSignal>(&last, &Listener::OnPing);

    scene->Fire<SceneSignal>();

    EXPECT_EQ(scene, nullptr);
    EXPECT_THAT(trace, ElementsAre("s:ping", "p:end scene"));
}

// The signal belongs to the project, so its delivery survives the end of the scene: s is skipped
// and late still gets 6. On the second fire p's handler resets a pointer that is already null,
// which does nothing.
TEST_F(SignalSceneBusTest, HandlerEndingTheSceneDuringAProjectSignalSkipsOnlyTheSceneSubscribers) {
    Listener late("late", trace);
    project.Subscribe<Scored>(&p, [this](const Scored&) {
        p.Log("end scene");
        scene.reset();
    });
    scene->Subscribe<Scored>(&s, &Listener::OnScored);
    project.Subscribe<Scored>(&late, &Listener::OnScored);

    project.Fire(Scored{6});
    project.Fire(Scored{7});

    EXPECT_THAT(trace, ElementsAre("p:end scene", "late:6", "p:end scene", "late:7"));
}

// Cleaning up after Dispose is allowed and silent, so receivers may unsubscribe late. A new
// subscription is an error, gives an invalid id, and doesn't reach the project's list either, as
// the empty trace shows.
TEST_F(SignalSceneBusTest, DisposedSceneRefusesNewSubscriptionsButToleratesUnsubscribing) {
    scene->Subscribe<Scored>(&s, &Listener::OnScored);
    scene->Dispose();
    engine::testing::ProgrammingErrorRecorder errors;

    scene->UnsubscribeAll(&s);
    EXPECT_FALSE(scene->Unsubscribe<Scored>(&s, &Listener::OnScored));
    EXPECT_THAT(errors.Messages(), IsEmpty());

    EXPECT_FALSE(scene->Subscribe<Scored>(&s, &Listener::OnScored).IsValid());
    project.Fire(Scored{5});
    ASSERT_EQ(errors.Messages().size(), 1u);
    EXPECT_THAT(errors.Messages()[0], HasSubstr("disposed"));
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(SignalSceneBusTest, TellsWhetherAReceiverStillListensOnTheBusesItSees) {
    scene->Subscribe<Scored>(&s, &Listener::OnScored);
    scene->Subscribe<SceneSignal>(&s, &Listener::OnPing);
    project.Subscribe<Scored>(&p, &Listener::OnScored);
    EXPECT_TRUE(project.HasSubscriptionsFor(&s)) << "a scene's subscription to a project signal sits there";
    EXPECT_TRUE(scene->HasSubscriptionsFor(&p)) << "the scene sees its parent's";
    // Any address can be asked about; one that never subscribed gives false.
    EXPECT_FALSE(project.HasSubscriptionsFor(&trace));

    // Removes the only subscription of s that the project holds. The one to SceneSignal remains,
    // and only the scene can see it.
    scene->Unsubscribe<Scored>(&s, &Listener::OnScored);
    EXPECT_FALSE(project.HasSubscriptionsFor(&s));
    EXPECT_TRUE(scene->HasSubscriptionsFor(&s)) << "one is left";
    scene->UnsubscribeAll(&s);
    EXPECT_FALSE(scene->HasSubscriptionsFor(&s));

    scene->Subscribe<Scored>(&s, &Listener::OnScored);
    // Disposing takes the scene's Scored subscription off the project bus. It also cuts the
    // scene's view of its parent, so p is no longer found through it, although p is still
    // subscribed there.
    scene->Dispose();
    EXPECT_FALSE(project.HasSubscriptionsFor(&s));
    EXPECT_FALSE(scene->HasSubscriptionsFor(&p)) << "an ended bus sees nothing";
    EXPECT_TRUE(project.HasSubscriptionsFor(&p));
}

// Passing an id to a bus that doesn't know its signal returns false, reports one error, and leaves
// the subscription in place.
TEST_F(SignalSceneBusTest, IdFromASceneSignalIsRejectedByTheProjectBus) {
    const SubscriptionId id = scene->Subscribe<SceneSignal>(&s, &Listener::OnPing);
    engine::testing::ProgrammingErrorRecorder errors;

    EXPECT_FALSE(project.Unsubscribe(id));
    scene->Fire<SceneSignal>();

    EXPECT_EQ(errors.Messages().size(), 1u);
    EXPECT_THAT(trace, ElementsAre("s:ping"));
}

}  // namespace
}  // namespace engine
