/*
 * Checks the playback rules of figures at two levels. The first tests drive an AnimationState
 * directly with Update, covering when entries complete, get replaced, follow from the queue or are
 * refused. The later ones put SkeletonGraphic and SkeletonAnimation components in a Runtime, where
 * frames advance them through the AnimationSystem. All of them share the data from BallData, so
 * the durations given there are the basis of every time and count expected below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Returns null with a recorded failure if the data is refused. Changing a duration here shifts the
// expected counts and times in the tests that follow.
std::shared_ptr<const SkeletonData> BallData() {
    std::string error;
    auto data = SkeletonData::FromJson(nlohmann::json::parse(R"({
        "name": "ball", "kind": "ball", "skins": ["a_1", "a_2"],
        "animations": {"Laugh": 1.0, "Stand_still": 2.0, "Hurt": 0.5, "Cool": 0.75}})"),
                                       error);
    EXPECT_TRUE(data) << error;
    return data;
}

// One row of the completion rules: what is played, what happens to it, and the notices counted.
struct CompletionRow {
    const char* name;
    const char* animation;  // 1 s "Laugh", 0.5 s "Hurt"
    bool loop;
    // Multiplies the speed of this entry alone. At 2, the 1 s Laugh ends after 0.5 s of updates.
    float timeScale;
    float replaceAt;  // seconds after which "Stand_still" replaces it; negative: never
    float runFor;
    int entryCompletes;  // notices of the played entry
    int stateCompletes;  // notices of the whole state (any entry)
};

class FigureCompletion : public testing::TestWithParam<CompletionRow> {};

// Plays one row in fixed steps and compares the notices seen by the entry with those seen by the
// state. Both handlers are added before the first update, so even a completion on the first step
// would be counted.
TEST_P(FigureCompletion, FollowsTheRules) {
    const CompletionRow& row = GetParam();
    AnimationState state(BallData());
    auto entry = state.SetAnimation(0, row.animation, row.loop);
    ASSERT_TRUE(entry);
    entry->timeScale = row.timeScale;
    int entryCompletes = 0, stateCompletes = 0;
    entry->Complete.Add([&](TrackEntry&) { ++entryCompletes; });
    state.Complete.Add([&](TrackEntry& e) {
        // Filters by name because the replacement completes too. In replaced_once, Stand_still
        // runs from 0.5 s to 3.0 s and passes its 2 s end once, which must not add to the count of
        // Laugh.
        if (e.animationName() == row.animation) ++stateCompletes;
    });
    const float step = 1.0f / 64;  // exact in binary, so edges land where the table says
    bool replaced = false;
    for (float t = 0; t < row.runFor; t += step) {
        // The swap comes before the update of the same step. With replaceAt 0.5 the entry has had
        // exactly 32 updates of 1/64 s, and with 0 it has had none.
        if (!replaced && row.replaceAt >= 0 && t >= row.replaceAt) {
            state.SetAnimation(0, "Stand_still", true);
            replaced = true;
        }
        state.Update(step);
    }
    EXPECT_EQ(entryCompletes, row.entryCompletes);
    EXPECT_EQ(stateCompletes, row.stateCompletes);
    // Being stopped means being replaced. An entry that reached its end and holds its last frame
    // must not report it.
    EXPECT_EQ(entry->WasStopped(), replaced);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and use
// only letters, digits and underscores. Expected counts follow from runFor times timeScale over
// the duration, rounded down for loops: loop_short gives 2.25 / 0.5 = 4.5, so 4 completions.
INSTANTIATE_TEST_SUITE_P(
    Rules, FigureCompletion,
    testing::Values(
        // Played once: completes once at its end, then holds its last frame without completing again.
        CompletionRow{"once", "Laugh", false, 1, -1, 3.0f, 1, 1},
        CompletionRow{"once_not_yet", "Laugh", false, 1, -1, 0.75f, 0, 0},
        // A loop completes at the end of every pass.
        CompletionRow{"loop", "Laugh", true, 1, -1, 3.5f, 3, 3},
        CompletionRow{"loop_short", "Hurt", true, 1, -1, 2.25f, 4, 4},
        // Time scale 2 halves the time to each completion.
        CompletionRow{"scaled_once", "Laugh", false, 2, -1, 0.5f + 1.0f / 64, 1, 1},
        CompletionRow{"scaled_loop", "Laugh", true, 2, -1, 2.25f, 4, 4},
        // A replaced entry never completes, whether it was a loop or not and however long we wait.
        CompletionRow{"replaced_once", "Laugh", false, 1, 0.5f, 3.0f, 0, 0},
        CompletionRow{"replaced_loop", "Laugh", true, 1, 1.5f, 5.0f, 1, 1},
        CompletionRow{"replaced_at_once", "Laugh", true, 1, 0.0f, 5.0f, 0, 0}),
    [](const testing::TestParamInfo<CompletionRow>& info) { return std::string(info.param.name); });

TEST(Figure, ACompletionHandlerMaySetTheNextAnimation) {
    AnimationState state(BallData());
    std::vector<std::string> log;
    // The handlers go on before the first SetAnimation, since the log is expected to open with the
    // start of Laugh.
    state.Start.Add([&](TrackEntry& e) { log.push_back("start " + e.animationName()); });
    state.End.Add([&](TrackEntry& e) { log.push_back("end " + e.animationName()); });
    state.Complete.Add([&](TrackEntry& e) {
        log.push_back("complete " + e.animationName());
        // Replaces the entry from inside its own notice. The log shows the order this must keep:
        // the completion is reported first, then the end of Laugh, then the start of the next one.
        if (e.animationName() == "Laugh") state.SetAnimation(0, "Stand_still", true);
    });
    state.SetAnimation(0, "Laugh", false);
    for (int i = 0; i < 80; ++i) state.Update(0.05f);  // 4 s: Laugh ends at 1, Stand_still loops at 3
    // Stand_still would complete again only at 5 s, after the 4 s run, so it appears once.
    EXPECT_EQ(log, (std::vector<std::string>{"start Laugh", "complete Laugh", "end Laugh",
                                             "start Stand_still", "complete Stand_still"}));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "Stand_still");
}

TEST(Figure, QueuedAnimationFollowsTheCurrentOne) {
    AnimationState state(BallData());
    auto hurt = state.SetAnimation(0, "Hurt", false);
    auto idle = state.AddAnimation(0, "Stand_still", true, 0);
    int hurtCompletes = 0;
    hurt->Complete.Add([&](TrackEntry&) { ++hurtCompletes; });
    // Eight steps of 1/16 s add up without rounding, so the switch to the queued entry is checked
    // right at the 0.5 s end of Hurt, not a step later.
    for (int i = 0; i < 8; ++i) state.Update(0.0625f);  // exactly 0.5 s
    EXPECT_EQ(hurtCompletes, 1) << "an entry followed by its queued one still completes";
    EXPECT_TRUE(hurt->HasEnded());
    // Giving way to a queued entry counts as ending, not as being stopped. That is the difference
    // from a replacement through SetAnimation.
    EXPECT_FALSE(hurt->WasStopped());
    EXPECT_EQ(state.GetCurrent(0), idle);
}

TEST(Figure, UnknownAnimationLeavesTheTrackAlone) {
    AnimationState state(BallData());
    auto laugh = state.SetAnimation(0, "Laugh", true);
    // A refused name gives null and must not disturb the loop already on the track.
    EXPECT_EQ(state.SetAnimation(0, "Dance", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0), laugh);
}

// The system is declared before the runtime that refers to it. Members are destroyed in reverse,
// so the system outlives the runtime.
struct Fixture {
    AnimationSystem animation;
    Runtime runtime;
    Fixture() { runtime.AddSystem(animation); }
};

TEST(Figure, SkinsByNameAndHasAnimation) {
    Fixture f;
    auto& figure = f.runtime.CreateObject("Ball").AddComponent<SkeletonGraphic>();
    figure.SetSkeletonData(BallData());
    EXPECT_EQ(figure.kind(), SkeletonFigure::Kind::Interface);
    // With no skin chosen and no default in the data, the first one listed is in use.
    EXPECT_EQ(figure.skin(), "a_1");
    EXPECT_TRUE(figure.SetSkin("a_2"));
    EXPECT_FALSE(figure.SetSkin("a_99"));
    EXPECT_EQ(figure.skin(), "a_2");
    EXPECT_TRUE(figure.HasAnimation("Cool"));
    EXPECT_FALSE(figure.HasAnimation("Wow"));
}

TEST(Figure, NewDataDropsHandlersSoRegisteringAgainLeavesOne) {
    Fixture f;
    auto& figure = f.runtime.CreateObject("Ball").AddComponent<SkeletonAnimation>();
    int completes = 0;
    for (int change = 0; change < 2; ++change) {
        figure.SetSkeletonData(BallData());  // a skin change gives the figure its data set again
        // Handlers belong to the state, and setting data again must leave the earlier one behind.
        // If it survived, the single completion of Hurt would be counted twice.
        figure.state().Complete.Add([&](TrackEntry&) { ++completes; });
    }
    figure.SetAnimation("Hurt", false);
    for (int i = 0; i < 60; ++i) f.runtime.Frame(1.0f / 60);
    EXPECT_EQ(completes, 1);
}

TEST(Figure, AdvancesInTheFrameLoopWithTheSameTimingHeadless) {
    Fixture f;
    auto& world = f.runtime.CreateObject("Saw").AddComponent<SkeletonAnimation>();
    auto& ui = f.runtime.CreateObject("MenuBall").AddComponent<SkeletonGraphic>();
    // Nothing calls SetAnimation on this figure, so the Stand_still pose checked below can only
    // come from this field.
    world.startingAnimation = "Stand_still";
    world.SetSkeletonData(BallData());
    ui.unscaledTime = true;
    ui.SetSkeletonData(BallData());
    ui.SetAnimation("Laugh", true);
    // SpineElement.PlayAnimation(anim, timeAnimdefault 2, timeAnimWish 1): twice as fast.
    world.timeScale = 2.0f / 1.0f;
    for (int i = 0; i < 30; ++i) f.runtime.Frame(1.0f / 60);  // half a second
    FigurePose pose = world.Pose();
    EXPECT_EQ(pose.animation, "Stand_still");
    // Thirty frames make 0.5 s, doubled by the time scale to 1.0 s, which is half of the 2 s
    // animation.
    EXPECT_NEAR(pose.time, 1.0f, 1e-4);
    EXPECT_NEAR(pose.normalized(), 0.5f, 1e-4);
    EXPECT_EQ(pose.skin, "a_1");
    f.runtime.time().timeScale = 0;
    for (int i = 0; i < 15; ++i) f.runtime.Frame(1.0f / 60);
    EXPECT_NEAR(world.Pose().time, 1.0f, 1e-4) << "game time stopped";
    // The interface figure ran 0.5 s, then another 15/60 = 0.25 s while game time stood still.
    EXPECT_NEAR(ui.Pose().time, 0.75f, 1e-4) << "the interface figure runs on real time";
    world.gameObject().SetActive(false);
    // Deactivating the object takes its figure out of the system, which leaves only the interface
    // one.
    EXPECT_EQ(f.animation.Count(), 1u);
}

}  // namespace
