/*
 * Runs a skeleton wrapper and a search by tag against real engine objects, without a window. The
 * animation tests start plays on one figure, push the runtime forward in small fixed frames and
 * compare elapsed time, speed and callback counts with the lengths set in the fixture. The search
 * tests build a small tree with one inactive branch, hang numbered damage components on chosen
 * nodes and check which ones come back and in what order. Each test makes its own runtime, so no
 * objects carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/elements/DameController.h"
#include "game/elements/FindChildByTagHelper.h"
#include "game/elements/IDealDamage.h"
#include "game/elements/SpineElement.h"

namespace game::testing {
namespace {

// Elapsed time is counted in whole frames of this length, so a measured time can be off by about a
// frame and comparisons need a tolerance.
constexpr float FRAME = 0.02f;

// Declaration order is the set-up order here: runtime, systems, registration of the animation
// step, then the gun and its components. The comma expression behind the joined flag only serves
// to run AddSystem at that point of the member initialisation.
struct FigureScene {
    engine::AnimationSystem animation;  // outlives the runtime
    engine::Runtime runtime;
    engine::CameraSystem cameras{runtime};
    engine::RenderSystem render{runtime};
    // Figures join the animation step when they are enabled, so it comes first.
    bool joined = (runtime.AddSystem(animation), true);
    engine::GameObject& gun = runtime.CreateObject("Gun");
    engine::SkeletonAnimation& figure = gun.AddComponent<engine::SkeletonAnimation>();
    // Added after the figure, so the wrapper finds one already on the object instead of getting a
    // new one.
    SpineElement& element = gun.AddComponent<SpineElement>();

    // At speed 1 the shot lasts 1 s and idle 0.5 s; the expected times in the tests follow from
    // these lengths.
    FigureScene() {
        std::string error;
        auto data = engine::SkeletonData::FromJson(
            {{"name", "gun"}, {"animations", {{"shot", 1.0}, {"idle", 0.5}}}}, error);
        // Google Test does not allow fatal assertions in a constructor, so a failed parse is
        // reported and set-up carries on.
        EXPECT_TRUE(data) << error;
        figure.SetSkeletonData(data);
    }
    // The body runs before the members are destroyed, so the system is taken out while it and the
    // runtime are both still alive.
    ~FigureScene() { runtime.RemoveSystem(animation); }
    // Frames until `done` or `limit` seconds; the seconds it took.
    template <class Done>
    float Until(Done done, float limit) {
        // The condition is tested before each frame, so one that already holds costs no frame and
        // returns 0. Running out of time is not reported as such: callers check the condition
        // again or compare the returned time. A condition that is always false simply runs the
        // scene for the given time.
        float t = 0;
        while (!done() && t < limit) {
            runtime.Frame(FRAME);
            t += FRAME;
        }
        return t;
    }
};

// The shot lasts 1 s, so a wish of 0.5 s needs speed 2 and a wish of 2 s needs speed 0.5.
TEST(SpineElement, StretchesAnAnimationToTheWishedTime) {
    for (float wish : {0.5f, 2.0f}) {
        SCOPED_TRACE(wish);
        FigureScene scene;
        scene.element.PlayAnimation("shot", 1.0f, wish, false);
        EXPECT_FLOAT_EQ(scene.figure.timeScale, 1.0f / wish);
        engine::TrackEntryPtr entry = scene.figure.state().GetCurrent(0);
        ASSERT_TRUE(entry);
        EXPECT_FALSE(entry->loop);
        // The limit of 5 s lies well beyond both wishes, so a play that never completes fails the
        // comparison below instead of hanging.
        const float took = scene.Until([&] { return entry->IsComplete(); }, 5);
        EXPECT_NEAR(took, wish, 2 * FRAME);
    }
}

TEST(SpineElement, AZeroWishedTimePlaysAtNormalSpeedInsteadOfForever) {
    FigureScene scene;
    std::string warning;
    // The sink writes to a local variable, so the previous one is put back before the
    // expectations, where a fatal one could leave the test early.
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { warning = m; });
    scene.element.PlayAnimation("shot", 1.0f, 0.0f, false);
    engine::Log::SetSink(previous);
    EXPECT_FLOAT_EQ(scene.figure.timeScale, 1.0f);
    EXPECT_NE(warning.find("shot"), std::string::npos);
    engine::TrackEntryPtr entry = scene.figure.state().GetCurrent(0);
    ASSERT_TRUE(entry);
    scene.Until([&] { return entry->IsComplete(); }, 3);
    EXPECT_TRUE(entry->IsComplete());
}

// At speed 2 the shot ends at 0.5, 1.0 and 1.5 s. Stopping at about 1.6 s leaves a margin after
// the third end and before the fourth at 2.0 s.
TEST(SpineElement, CompletionCallbackRunsEveryLoopUntilAnotherPlayReplacesIt) {
    FigureScene scene;
    int shots = 0, idles = 0;
    scene.element.PlayAnimation("shot", 2.0f, true, [&] { ++shots; });
    EXPECT_FLOAT_EQ(scene.figure.timeScale, 2.0f);
    scene.Until([] { return false; }, 1.61f);  // three passes of 0.5 s
    EXPECT_EQ(shots, 3);
    scene.element.PlayAnimation("idle", 1.0f, false, [&] { ++idles; });
    // Two seconds would hold four passes of idle, so a count of one shows that it did not loop.
    scene.Until([] { return false; }, 2.0f);
    EXPECT_EQ(shots, 3) << "the replaced play never calls back again";
    EXPECT_EQ(idles, 1) << "a play once calls back once";
}

// The second play is started from inside the first one's completion, so the wrapper has to cope
// with its callback being replaced while that callback is still running.
TEST(SpineElement, ACallbackMayStartTheNextPlay) {
    FigureScene scene;
    std::vector<std::string> order;
    scene.element.PlayAnimation("shot", 1.0f, false, [&] {
        order.push_back("shot");
        scene.element.PlayAnimation("idle", 1.0f, false, [&] { order.push_back("idle"); });
    });
    scene.Until([&] { return order.size() == 2; }, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"shot", "idle"}));
}

TEST(SpineElement, IsRenderFollowsWhatTheMainCameraSees) {
    FigureScene scene;
    engine::GameObject& eye = scene.runtime.CreateObject("Main");
    eye.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    eye.AddComponent<engine::Camera>().orthographicSize = 5;
    scene.gun.AddComponent<engine::SpriteRenderer>(
        engine::Sprite::Create(engine::ArtCanvas(100, 100, {1, 1, 1, 1}).TakeImage(), "gun"));
    scene.runtime.Frame(FRAME);
    EXPECT_TRUE(scene.element.isRender());
    // Each new position gets one frame before the flag is read.
    scene.gun.transform().SetPosition({40, 0, 0});
    scene.runtime.Frame(FRAME);
    EXPECT_FALSE(scene.element.isRender());
    scene.gun.transform().SetPosition({1, 1, 0});
    scene.runtime.Frame(FRAME);
    EXPECT_TRUE(scene.element.isRender());
}

// No skeleton data is assigned, so the last call only has to return without failing; nothing is
// expected of its callback.
TEST(SpineElement, AnObjectWithoutAFigureGetsOne) {
    engine::Runtime runtime;
    engine::GameObject& bare = runtime.CreateObject("Bare");
    auto& wrapper = bare.AddComponent<SpineElement>();
    ASSERT_NE(wrapper.skeletonAnimation, nullptr);
    EXPECT_EQ(bare.GetComponent<engine::SkeletonAnimation>(), wrapper.skeletonAnimation);
    wrapper.PlayAnimation("anything", 1.0f, true, [] {});
}

// Level -> Bar(tag Saw) -> {Disc(tag Saw), Off(inactive, tag Saw) -> Hidden(tag Saw)}, Mark(TargetMove)
struct Tree {
    // The runtime comes first because Make uses it while the other members are initialised, and
    // each parent precedes its children for the same reason.
    engine::Runtime runtime;
    engine::GameObject& bar = Make("Bar", "Saw", nullptr);
    engine::GameObject& disc = Make("Disc", "Saw", &bar);
    engine::GameObject& off = Make("Off", "Saw", &bar);
    engine::GameObject& hidden = Make("Hidden", "Saw", &off);
    engine::GameObject& mark = Make("Mark", "TargetMove", &bar);

    // Only this node is switched off; Hidden keeps its own flag and is inactive through its
    // parent.
    Tree() { off.SetActive(false); }
    engine::GameObject& Make(const char* name, const char* tag, engine::GameObject* parent) {
        engine::GameObject& o = runtime.CreateObject(name, parent ? &parent->transform() : nullptr);
        o.SetTag(tag);
        return o;
    }
    // The number tells the tests which node a found component sits on.
    static void Damage(engine::GameObject& o, int dame) { o.AddComponent<DameController>().SetDame(dame); }
};

TEST(FindChildByTagHelper, FindsOnTheParentFirstThenInHierarchyOrder) {
    Tree t;
    Tree::Damage(t.bar, 1);
    Tree::Damage(t.disc, 2);
    auto* first = FindChildByTagHelper::FindComponentInChildWithTag<DameController>(&t.bar, "Saw");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->gameObject(), &t.bar) << "the parent itself carries the tag";
    auto* viaInterface = FindChildByTagHelper::FindComponentInChildWithTag<IDealDamage>(&t.bar, "Saw");
    ASSERT_NE(viaInterface, nullptr);
    EXPECT_EQ(viaInterface->DealDame(), 1);
    // The parent keeps its component and loses only the tag, so the search has to pass it over and
    // go on to Disc.
    t.bar.SetTag("Untagged");
    first = FindChildByTagHelper::FindComponentInChildWithTag<DameController>(&t.bar, "Saw");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->gameObject(), &t.disc);
    EXPECT_EQ(FindChildByTagHelper::FindComponentInChildWithTag<DameController>(&t.bar, "Chain"), nullptr);
}

TEST(FindChildByTagHelper, InactivePartsCountOnlyWhenForced) {
    Tree t;
    Tree::Damage(t.hidden, 5);
    EXPECT_EQ(FindChildByTagHelper::FindComponentInChildWithTag<DameController>(&t.bar, "Saw"), nullptr);
    auto* forced = FindChildByTagHelper::FindComponentInChildWithTag<DameController>(&t.bar, "Saw", true);
    ASSERT_NE(forced, nullptr);
    EXPECT_EQ(&forced->gameObject(), &t.hidden);
}

// Three outcomes are kept apart: no value when the type is not found, an empty list when it is
// found but not under the tag, and a filled list otherwise.
TEST(FindChildByTagHelper, ListsAreInOrderEmptyWhenNoneIsTaggedAndAbsentWhenNoneExists) {
    Tree t;
    auto none = FindChildByTagHelper::FindComponentsInChildrenWithTag<DameController>(&t.bar, "Saw");
    EXPECT_FALSE(none.has_value()) << "no DameController anywhere";
    Tree::Damage(t.mark, 1);
    auto untagged = FindChildByTagHelper::FindComponentsInChildrenWithTag<DameController>(&t.bar, "Saw");
    ASSERT_TRUE(untagged.has_value());
    EXPECT_TRUE(untagged->empty()) << "components exist but none is on a Saw";
    // Added in the order 4, 2, 1 but expected as 1, 2, 4: the result follows the hierarchy, not
    // the time of adding.
    Tree::Damage(t.hidden, 4);
    Tree::Damage(t.disc, 2);
    Tree::Damage(t.bar, 1);
    auto all = FindChildByTagHelper::FindComponentsInChildrenWithTag<DameController>(&t.bar, "Saw", true);
    ASSERT_TRUE(all.has_value());
    std::vector<int> values;
    for (auto* d : *all) values.push_back(d->DealDame());
    EXPECT_EQ(values, (std::vector<int>{1, 2, 4}));
}

// Every object has a transform, so asking for that type makes this a search by tag alone. Four
// nodes carry Saw, but Off and Hidden drop out without the force flag.
TEST(FindChildByTagHelper, FindsBareMarkersByTheirTransform) {
    Tree t;
    auto* target = FindChildByTagHelper::FindComponentInChildWithTag<engine::Transform>(&t.bar, "TargetMove");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(&target->gameObject(), &t.mark);
    auto marks = FindChildByTagHelper::FindComponentsInChildrenWithTag<engine::Transform>(&t.bar, "Saw");
    ASSERT_TRUE(marks.has_value());
    EXPECT_EQ(marks->size(), 2u) << "Bar and Disc; the inactive branch is skipped";
}

// A bad argument throws, so it cannot be mistaken for the null or absent result that means nothing
// was found.
TEST(FindChildByTagHelper, RefusesANullParentOrAnEmptyTag) {
    Tree t;
    EXPECT_THROW(FindChildByTagHelper::FindComponentInChildWithTag<DameController>(nullptr, "Saw"),
                 std::invalid_argument);
    EXPECT_THROW(FindChildByTagHelper::FindComponentInChildWithTag<DameController>(&t.bar, ""),
                 std::invalid_argument);
    EXPECT_THROW(FindChildByTagHelper::FindComponentsInChildrenWithTag<DameController>(nullptr, "Saw"),
                 std::invalid_argument);
    EXPECT_THROW(FindChildByTagHelper::FindComponentsInChildrenWithTag<DameController>(&t.bar, ""),
                 std::invalid_argument);
}

}  // namespace
}  // namespace game::testing
