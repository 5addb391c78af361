/*
 * Checks the watcher that looks over a long run for trouble after each frame. A test calls
 * AfterFrame with a runtime and a level number; it returns false once something is found, and
 * finding() then holds the text. The tests cover a steady scene, broken positions, object counts
 * that keep climbing within one level, and a frame that never ends.
 */
#include "engine/core/SoakWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

TEST(SoakWatch, AStableSceneHasNoFindings) {
    Runtime runtime;
    for (int i = 0; i < 20; ++i) runtime.CreateObject("o" + std::to_string(i));
    SoakWatch watch(6);
    for (long frame = 0; frame < 10 * SoakWatch::WINDOW; ++frame) {
        // An effect that comes and goes does not count as growth.
        std::vector<GameObject*> burst;
        // In the first 10 of every 50 frames the watcher sees 170 objects, otherwise 20. The burst
        // is destroyed after the check, so the count keeps falling back to 20.
        if (frame % 50 < 10)
            for (int i = 0; i < 150; ++i) burst.push_back(&runtime.CreateObject("spark"));
        ASSERT_TRUE(watch.AfterFrame(runtime, 1)) << watch.finding();
        for (GameObject* spark : burst) runtime.Destroy(*spark);
        runtime.Frame(1.0f / 60);
    }
    EXPECT_EQ(watch.finding(), "");
    EXPECT_NE(watch.Summary().find("no findings"), std::string::npos) << watch.Summary();
}

TEST(SoakWatch, APositionThatIsNotANumberIsAFinding) {
    Runtime runtime;
    GameObject& parent = runtime.CreateObject("parent");
    GameObject& child = runtime.CreateObject("wheel", &parent.transform());
    SoakWatch watch(6);
    EXPECT_TRUE(watch.AfterFrame(runtime, 1));
    child.transform().SetLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_FALSE(watch.AfterFrame(runtime, 1));
    // Frames are counted by calls to AfterFrame, so the second call reports frame 2.
    EXPECT_EQ(watch.finding(), "after frame 2 the object 'wheel' is at a position that is not a number");
    child.transform().SetLocalPosition({0, 0, 0});
    parent.transform().SetLocalPosition({std::numeric_limits<float>::infinity(), 0, 0});
    EXPECT_FALSE(watch.AfterFrame(runtime, 1)) << "an infinite parent puts its child nowhere too";
}

// A level that keeps its old objects at every rebuild: the count's lows climb window after window.
TEST(SoakWatch, ObjectsThatPileUpAreAFindingWithinALevelButNotAcrossLevels) {
    Runtime runtime;
    for (int i = 0; i < 200; ++i) runtime.CreateObject("level");
    SoakWatch watch(6);
    bool found = false;
    long frame = 0;
    // The watcher is driven without running the runtime's own frames. Every 120th pass leaves 40
    // more objects, so 200 becomes 240, then 280. The counter still goes up after the pass that
    // finds the growth, so it ends as the number of frames watched.
    for (; frame < 20 * SoakWatch::WINDOW && !found; ++frame) {
        if (frame % 120 == 119)
            for (int i = 0; i < 40; ++i) runtime.CreateObject("left behind");
        found = !watch.AfterFrame(runtime, 1);
    }
    ASSERT_TRUE(found);
    EXPECT_LE(frame, 6 * SoakWatch::WINDOW) << "found within a few windows";
    EXPECT_NE(watch.finding().find("the objects keep growing"), std::string::npos) << watch.finding();

    // A bigger next level is no growth.
    Runtime other;
    for (int i = 0; i < 100; ++i) other.CreateObject("small level");
    SoakWatch next(6);
    for (long f = 0; f < 3 * SoakWatch::WINDOW; ++f) ASSERT_TRUE(next.AfterFrame(other, 1));
    // The count jumps from 100 to 500 while the level number goes from 1 to 2; the new number is
    // what sets this apart from the growth above.
    for (int i = 0; i < 400; ++i) other.CreateObject("big level");
    for (long f = 0; f < 3 * SoakWatch::WINDOW; ++f) ASSERT_TRUE(next.AfterFrame(other, 2)) << next.finding();
}

TEST(SoakWatchDeathTest, AFrameThatNeverEndsEndsTheProcess) {
    // The watcher works alongside the test's thread, and this style runs the statement in a
    // freshly started process instead of a bare fork, which is unreliable once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Runtime runtime;
            SoakWatch watch(6, 0.3);
            watch.AfterFrame(runtime, 1);
            std::this_thread::sleep_for(std::chrono::seconds(10));
        },
        ::testing::ExitedWithCode(6), "soak: frame 2 has not finished in 0.3 s: a hang");
}

}  // namespace
}  // namespace engine
