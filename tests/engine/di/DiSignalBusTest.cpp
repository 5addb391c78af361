/*
 * Checks how DiContainer sets up signal buses across a project container and its child scene. Each
 * container installs its own bus, and a listener bound in both subscribes to the project's Alarm
 * through the bus its own container resolves. Deliveries and listener destruction go to one
 * CallTrace, where the listener's name tells the two copies apart. A bus must be installed before
 * signals are declared on it, and both must happen before Start builds the listeners.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DiTestServices.h"
#include "ProgrammingErrorRecorder.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using engine::testing::CallTrace;
using engine::testing::ProgrammingErrorRecorder;
using engine::testing::TracedService;

struct Alarm {
    int level = 0;
};
struct SceneCue {};

// A type of its own around the string, since services are looked up by type; each container binds
// a different value.
struct ListenerName {
    std::string value;
};

// Bound in both containers; each copy picks up its own container's name and signal bus.
class AlarmListener : public TracedService {
public:
    // The name is resolved first because the base class needs it, then the bus. Subscribing here
    // means a listener receives Alarm as soon as it is built.
    explicit AlarmListener(DiContainer& c)
        : TracedService(c, c.Resolve<ListenerName>().value), bus_(&c.Resolve<SignalBus>()) {
        bus_->Subscribe<Alarm>(this, &AlarmListener::OnAlarm);
    }
    ~AlarmListener() {
        // The bus is reached through a raw pointer, so it has to outlive the listener.
        bus_->UnsubscribeAll(this);
        Log("destroyed");
    }
    void OnAlarm(const Alarm& alarm) { Log(std::to_string(alarm.level)); }
    SignalBus* Bus() const { return bus_; }

private:
    SignalBus* bus_;
};

class DiSignalBusTest : public ::testing::Test {
protected:
    DiSignalBusTest() {
        project.BindInstance(trace);
        project.BindInstance(ListenerName{"project"});
        project.InstallSignalBus();
        project.DeclareSignal<Alarm>();
        project.BindInterfacesAndSelfTo<AlarmListener>().AsSingle();

        // The scene binds neither a trace nor Alarm; its listener reaches both through the parent.
        scene->BindInstance(ListenerName{"scene"});
        scene->InstallSignalBus();
        scene->DeclareSignal<SceneCue>();
        scene->BindInterfacesAndSelfTo<AlarmListener>().AsSingle();

        project.Start();
        scene->Start();
    }

    std::shared_ptr<CallTrace> trace = std::make_shared<CallTrace>();
    DiContainer project;
    // Declared last, so it is destroyed before the project it points to. Held by pointer so that a
    // test can destroy it early.
    std::unique_ptr<DiContainer> scene = std::make_unique<DiContainer>(&project);
};

TEST_F(DiSignalBusTest, SceneServicesGetTheSceneBusWhichChainsToTheProjectBus) {
    SignalBus& projectBus = project.Resolve<SignalBus>();
    SignalBus& sceneBus = scene->Resolve<SignalBus>();

    EXPECT_NE(&sceneBus, &projectBus);
    EXPECT_EQ(sceneBus.Parent(), &projectBus);
    EXPECT_EQ(scene->Resolve<AlarmListener>().Bus(), &sceneBus);
    EXPECT_EQ(project.Resolve<AlarmListener>().Bus(), &projectBus);
    EXPECT_TRUE(sceneBus.IsDeclared<SceneCue>());
    EXPECT_FALSE(projectBus.IsDeclared<SceneCue>());
}

TEST_F(DiSignalBusTest, SceneSubscriberToAProjectSignalStopsReceivingItOnceTheSceneIsDisposed) {
    ProgrammingErrorRecorder errors;
    SignalBus& projectBus = project.Resolve<SignalBus>();

    // Reaches both listeners, the project's first, giving "project.1" and "scene.1".
    projectBus.Fire(Alarm{1});
    scene->Dispose();
    projectBus.Fire(Alarm{2});
    scene.reset();
    projectBus.Fire(Alarm{3});

    // The disposed scene's listener is still alive when Alarm 2 goes out, and does not hear it.
    EXPECT_THAT(trace->entries, ElementsAre("project.1", "scene.1", "project.2", "scene.destroyed", "project.3"));
    EXPECT_THAT(errors.Messages(), IsEmpty());
}

TEST_F(DiSignalBusTest, SceneSignalCannotBeFiredThroughTheProjectBus) {
    ProgrammingErrorRecorder errors;

    // The project bus does not know SceneCue, so this is the call that gets reported; firing it on
    // the scene bus is accepted even with no subscriber.
    project.Resolve<SignalBus>().Fire<SceneCue>();
    scene->Resolve<SignalBus>().Fire<SceneCue>();

    ASSERT_EQ(errors.Messages().size(), 1u);
    EXPECT_THAT(errors.Messages()[0], HasSubstr("SceneCue"));
}

TEST(DiSignalBusSetupTest, DeclaringASignalNeedsAnInstalledBus) {
    DiContainer container;
    ProgrammingErrorRecorder errors;

    // Refused because there is no bus yet. The refusal is final: installing the bus afterwards
    // does not bring the declaration back, as the last check shows.
    container.DeclareSignal<Alarm>();
    container.InstallSignalBus();
    container.InstallSignalBus();

    ASSERT_EQ(errors.Messages().size(), 2u);
    EXPECT_THAT(errors.Messages()[0], HasSubstr("Alarm"));
    EXPECT_THAT(errors.Messages()[1], HasSubstr("already installed"));
    EXPECT_FALSE(container.Resolve<SignalBus>().IsDeclared<Alarm>());
}

}  // namespace
}  // namespace engine
