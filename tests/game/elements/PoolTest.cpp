/*
 * Checks how a pool builds instances from a template, lends them, takes them back and survives or
 * dies with its scene. A test parses a template, asks for its pool, borrows instances and returns
 * them by deactivating their objects, which queues them at once; moving them under the pool's
 * holder waits for the pool's next frame. Pools are looked up in a registry by template, so asking
 * again with the same template pointer gives the same pool while it lives. Logged errors are
 * collected in the fixture, where tests can read them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "game/elements/Pool.h"

namespace game {
namespace {

// Two pooled kinds, so a pool of one can be asked for the other.
class Shot : public PooledMonobehaviour {};
// Not registered and not part of a template here, so a request for it meets a Shot.
class Spark : public PooledMonobehaviour {};

class PoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The field is declared in the base class, so its address is a pointer to a base member;
        // the cast turns it into a member pointer of Shot, the class being registered.
        registry_.Register<Shot>("Shot").Field(
            "initialPoolSize", static_cast<int Shot::*>(&PooledMonobehaviour::initialPoolSize));
        previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors_.emplace_back(message);
        });
    }
    // The sink writes to errors_, which is destroyed before runtime_ because members go in reverse
    // order. It has to be replaced before that, or a message logged during the runtime's
    // destruction would reach a dead vector.
    void TearDown() override { engine::Log::SetSink(previousSink_); }

    // A "Shot" template; a negative size leaves the default.
    std::shared_ptr<const engine::Template> Prefab(const std::string& name, int size, bool active = true,
                                                   bool componentEnabled = true) {
        nlohmann::json component = {{"type", "Shot"}, {"enabled", componentEnabled}};
        // A size of 0 is written into the template and is a case of its own; only a negative one
        // leaves the field out.
        if (size >= 0) component["fields"] = {{"initialPoolSize", size}};
        nlohmann::json tree = {{"name", name}, {"active", active}, {"components", {component}}};
        engine::TemplateLoader loader(resources_, registry_);
        // Each call parses a new template, so a test that wants the same pool twice has to keep
        // the returned pointer.
        auto result = loader.Parse(tree, name + ".json");
        EXPECT_TRUE(result) << result.ErrorText();
        return result.value;
    }

    // Wherever they sit: at the top of a scene or already moved under a pool's holder.
    int CountNamed(const std::string& name) {
        int count = 0;
        // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
        // The active flag is not looked at, so sleeping instances count too.
        auto visit = [&](auto& self, const engine::GameObject& object) -> void {
            if (object.name() == name) ++count;
            for (const auto& child : object.children()) self(self, *child);
        };
        // Persistent pools and their instances live among the survivors, so both scenes have to be
        // walked.
        for (engine::Scene* scene : {&runtime_.activeScene(), &runtime_.survivors()})
            for (const auto& root : scene->roots()) visit(visit, *root);
        return count;
    }
    std::size_t ObjectCount() {
        return runtime_.activeScene().ObjectCount() + runtime_.survivors().ObjectCount();
    }

    // Borrows an instance and puts it to use, as a pooled class's start operation does.
    Shot* Borrow(Pool& pool) {
        // Activation matters for the return: an instance comes back when its object goes from
        // active to inactive, so one that was never woken has nothing to switch off. Null is
        // passed on when the pool has nothing to give.
        Shot* shot = pool.Get<Shot>(false);
        if (shot) shot->gameObject().SetActive(true);
        return shot;
    }

    void Step() { runtime_.Frame(0.02f); }

    engine::Runtime runtime_;
    engine::ComponentRegistry registry_;
    engine::Resources resources_;
    engine::Log::Sink previousSink_;
    std::vector<std::string> errors_;
};

// A size of 3 gives Shot 0 to Shot 2, so the absence of Shot 3 shows that just one batch was
// built.
TEST_F(PoolTest, FirstRequestBuildsOneBatchOfInactiveNumberedInstances) {
    Pool* pool = Pool::GetPool(runtime_, Prefab("Shot", 3), false);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject().name(), "Pool-Shot");
    EXPECT_EQ(pool->availableCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* instance = runtime_.activeScene().FindRoot("Shot " + std::to_string(i));
        ASSERT_NE(instance, nullptr) << i;
        EXPECT_FALSE(instance->activeSelf());
        EXPECT_EQ(instance->parent(), nullptr) << "built at the top of the scene, not under the holder";
    }
    EXPECT_EQ(CountNamed("Shot 3"), 0);
    EXPECT_TRUE(errors_.empty());
}

// The lookup is repeated before the pool's first frame and again after frames have run, as both
// moments must find the same pool.
TEST_F(PoolTest, ATemplateKeepsOnePoolWhileThatPoolLives) {
    auto shot = Prefab("Shot", 2);
    auto other = Prefab("Other", 1);
    Pool* first = Pool::GetPool(runtime_, shot, false);
    EXPECT_EQ(Pool::GetPool(runtime_, shot, false), first);
    Step();
    // A second pool's first frame must not make the first one forgotten.
    Pool* second = Pool::GetPool(runtime_, other, false);
    Step();
    EXPECT_EQ(Pool::GetPool(runtime_, shot, false), first);
    EXPECT_EQ(Pool::GetPool(runtime_, other, false), second);
    EXPECT_EQ(CountNamed("Shot 0"), 1) << "no duplicate batch";
    EXPECT_EQ(CountNamed("Pool-Shot"), 1) << "no duplicate pool";
}

TEST_F(PoolTest, APoolGoneWithItsSceneIsReplacedAndLeavesTheRegistry) {
    runtime_.scenes().Register({"Level", "", [](engine::DiContainer&) {}});
    ASSERT_TRUE(runtime_.scenes().LoadSceneNow("Level"));
    auto shot = Prefab("Shot", 1);
    Pool* old = Pool::GetPool(runtime_, shot, false);
    Pool::GetPool(runtime_, Prefab("Other", 1), false);
    EXPECT_EQ(Pool::RegistrySize(), 2u);
    // The handle follows the life of the pool's object, so it can tell that the pool is gone
    // without touching freed memory. Comparing the old and new addresses would prove nothing,
    // since memory can be reused.
    engine::Handle<Pool> oldHandle(old, old->gameObject().Life());
    ASSERT_TRUE(runtime_.scenes().LoadSceneNow("Level"));
    ASSERT_FALSE(oldHandle);
    Pool* fresh = Pool::GetPool(runtime_, shot, false);
    ASSERT_NE(fresh, nullptr);
    // The old batch went with the old scene, so the single Shot 0 belongs to the new pool.
    EXPECT_EQ(CountNamed("Shot 0"), 1) << "the fresh pool made its own batch";
    // Asking for the fresh pool replaces only its own template's entry; the check for the other
    // one comes after a frame has run. The count goes from 2 to 1.
    Step();
    EXPECT_EQ(Pool::RegistrySize(), 1u) << "the dead entry of the other template is dropped";
}

TEST_F(PoolTest, FirstDeactivatedIsFirstReusedAndNothingIsBuiltWhileSomeAreFree) {
    Pool& pool = *Pool::GetPool(runtime_, Prefab("Shot", 3), false);
    Shot* a = Borrow(pool);
    Shot* b = Borrow(pool);
    Shot* c = Borrow(pool);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->gameObject().name(), "Shot 0");
    const std::size_t objects = ObjectCount();
    // Returned as b, then a, and expected back in that order; a last-in, first-out store would
    // give a first. The third instance stays out, and the unchanged object count shows that no
    // batch was added.
    b->gameObject().SetActive(false);
    a->gameObject().SetActive(false);
    EXPECT_EQ(pool.Get<Shot>(false), b);
    EXPECT_EQ(pool.Get<Shot>(false), a);
    EXPECT_EQ(ObjectCount(), objects);
}

TEST_F(PoolTest, OnlyARealDeactivationReturnsAnInstance) {
    Pool& pool = *Pool::GetPool(runtime_, Prefab("Shot", 2), false);
    Shot* shot = Borrow(pool);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(pool.availableCount(), 1u);

    // Disabling the component and deactivating its object both stop it from running, yet only the
    // second may queue it. Otherwise an object still active in the scene could be lent again.
    shot->SetEnabled(false);
    EXPECT_EQ(pool.availableCount(), 1u) << "disabling the component is not a return";
    shot->SetEnabled(true);

    shot->gameObject().SetActive(false);
    shot->gameObject().SetActive(false);
    EXPECT_EQ(pool.availableCount(), 2u) << "deactivated twice, queued once";
    // If the second deactivation had queued the instance again, two borrowers could receive the
    // same object.
    EXPECT_NE(pool.Get<Shot>(false), pool.Get<Shot>(false));
}

// With no size in the template the default of 100 applies. Borrowing all of them empties the
// queue, and one more request builds 100 and hands out one, leaving 99. Names are therefore not
// unique: Shot 0 and Shot 99 then exist twice, while Shot 100 never appears.
TEST_F(PoolTest, RunningDryGrowsAWholeDefaultBatchNumberedFromZeroAgain) {
    Pool& pool = *Pool::GetPool(runtime_, Prefab("Shot", -1), false);
    ASSERT_EQ(pool.availableCount(), static_cast<std::size_t>(PooledMonobehaviour::DEFAULT_POOL_SIZE));
    for (int i = 0; i < PooledMonobehaviour::DEFAULT_POOL_SIZE; ++i) ASSERT_NE(Borrow(pool), nullptr) << i;
    EXPECT_EQ(CountNamed("Shot 0"), 1);

    Shot* next = Borrow(pool);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject().name(), "Shot 0");
    EXPECT_EQ(pool.availableCount(), 99u);
    EXPECT_EQ(CountNamed("Shot 0"), 2);
    EXPECT_EQ(CountNamed("Shot 99"), 2);
    EXPECT_EQ(CountNamed("Shot 100"), 0);
}

TEST_F(PoolTest, AnInstanceReturnedUnderAMovingElementMovesUnderTheHolderAtThePoolsFrame) {
    Pool& pool = *Pool::GetPool(runtime_, Prefab("Shot", 1), false);
    engine::GameObject& mover = runtime_.CreateObject("Mover");
    mover.transform().SetPosition({5, 2, 0});
    Shot* shot = Borrow(pool);
    ASSERT_NE(shot, nullptr);
    shot->transform().SetParent(&mover.transform(), false);
    // Taken while still under the mover, to show that the later move to the holder keeps the place
    // in the world.
    const engine::Vector3 world = shot->transform().position();

    shot->gameObject().SetActive(false);
    EXPECT_EQ(shot->gameObject().parent(), &mover) << "not re-parented inside the deactivation";
    Step();
    EXPECT_EQ(shot->gameObject().parent(), &pool.gameObject());
    EXPECT_FLOAT_EQ(shot->transform().position().x, world.x);
    EXPECT_FLOAT_EQ(shot->transform().position().y, world.y);
    EXPECT_FALSE(shot->gameObject().activeInHierarchy());
    // The list of returned instances waiting to be moved must be empty afterwards, or they would
    // be handled again on later frames.
    EXPECT_EQ(pool.disabledCount(), 0u);
}

// Here the instance's own active flag is still on when it returns, because only its parent was
// switched off. Moved as it is under an active holder it would wake up while queued, so the pool
// has to put it to sleep itself.
TEST_F(PoolTest, AnInstanceReturnedWithItsParentStaysAsleepUnderTheHolder) {
    Pool& pool = *Pool::GetPool(runtime_, Prefab("Shot", 1), false);
    engine::GameObject& mover = runtime_.CreateObject("Mover");
    Shot* shot = Borrow(pool);
    ASSERT_NE(shot, nullptr);
    shot->transform().SetParent(&mover.transform(), false);

    mover.SetActive(false);
    EXPECT_EQ(pool.availableCount(), 1u) << "going out with its parent returns it";
    Step();
    EXPECT_EQ(shot->gameObject().parent(), &pool.gameObject());
    EXPECT_FALSE(shot->gameObject().activeInHierarchy()) << "not awake while it waits in the queue";
    // The move must not queue the instance a second time.
    EXPECT_EQ(pool.availableCount(), 1u);

    EXPECT_EQ(Borrow(pool), shot);
    EXPECT_TRUE(shot->gameObject().activeInHierarchy()) << "the next borrower can still wake it";
}

// The request takes a Shot from the queue, finds the wrong class and returns null without putting
// it back, so the count drops from 2 to 1. A mistaken request thus costs the pool one instance.
TEST_F(PoolTest, AnInstanceOfAnotherClassIsNotGivenNorRequeued) {
    Pool& pool = *Pool::GetPool(runtime_, Prefab("Shot", 2), false);
    EXPECT_EQ(pool.Get<Spark>(false), nullptr);
    EXPECT_EQ(pool.availableCount(), 1u);
    EXPECT_NE(pool.Get<Shot>(false), nullptr);
    EXPECT_EQ(pool.availableCount(), 0u);
}

// Three ways in which a batch leaves the queue empty. In the last one the objects are built, but
// with their pooled component disabled they do not become available.
TEST_F(PoolTest, AGrowthThatAddsNothingGivesNoInstanceAndSaysSo) {
    struct Row {
        const char* what;
        int size;
        bool active;
        bool componentEnabled;
        bool instancesBuilt;
    };
    for (const Row& row : std::vector<Row>{{"inactive template", 3, false, true, false},
                                           {"size 0", 0, true, true, false},
                                           {"disabled pooled component", 2, true, false, true}}) {
        SCOPED_TRACE(row.what);
        errors_.clear();
        // The rows share one runtime, so the names differ (Dud3i, Dud0a, Dud2a) and the count for
        // one row does not pick up objects of another.
        const std::string name = std::string("Dud") + std::to_string(row.size) + (row.active ? "a" : "i");
        Pool* pool = Pool::GetPool(runtime_, Prefab(name, row.size, row.active, row.componentEnabled), false);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->availableCount(), 0u);
        // Cleared again after the pool is made, so the messages checked below come from the
        // requests and not from the first batch.
        errors_.clear();
        EXPECT_EQ(pool->Get<Shot>(false), nullptr);
        EXPECT_EQ(pool->Get<Shot>(false), nullptr) << "asking again is just as safe";
        ASSERT_FALSE(errors_.empty());
        EXPECT_NE(errors_.back().find("Pool-" + name), std::string::npos) << errors_.back();
        EXPECT_NE(errors_.back().find("no instance"), std::string::npos) << errors_.back();
        // Compared with zero rather than an exact number, since repeated attempts to grow may
        // build further objects.
        EXPECT_EQ(CountNamed(name + " 0") > 0, row.instancesBuilt);
    }
}

// Loading Level again ends the ordinary pool, while the persistent one keeps its queue and still
// lends Kept 0 first. That leaves Kept 1 as the only queued instance, so destroying it forces the
// next request to grow.
TEST_F(PoolTest, APersistentPoolOutlivesTheSceneAndNeverLendsADestroyedInstance) {
    runtime_.scenes().Register({"Level", "", [](engine::DiContainer&) {}});
    ASSERT_TRUE(runtime_.scenes().LoadSceneNow("Level"));
    Pool& kept = *Pool::GetPool(runtime_, Prefab("Kept", 2), true);
    Pool& local = *Pool::GetPool(runtime_, Prefab("Shot", 2), false);
    EXPECT_EQ(&kept.gameObject().scene(), &runtime_.survivors());
    ASSERT_NE(runtime_.survivors().FindRoot("Kept 0"), nullptr);
    engine::Handle<Pool> localHandle(&local, local.gameObject().Life());

    ASSERT_TRUE(runtime_.scenes().LoadSceneNow("Level"));
    EXPECT_FALSE(localHandle) << "an ordinary pool goes with its scene";
    Shot* first = kept.Get<Shot>(false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Kept 0");

    // "Kept 1" is destroyed while queued; the pool grows instead of lending it.
    runtime_.Destroy(*runtime_.survivors().FindRoot("Kept 1"));
    Step();
    Shot* next = kept.Get<Shot>(false);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->gameObject().IsDestroying());
    EXPECT_EQ(next->gameObject().name(), "Kept 0") << "a fresh batch, numbered from 0";
    // Both instances are named Kept 0, so only the pointers can tell the new one from the one
    // already lent.
    EXPECT_NE(next, first);
}

}  // namespace
}  // namespace game
