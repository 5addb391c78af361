/*
 * Drives the ball through jumps and deaths on a flat level and checks which effect objects appear,
 * where they sit and whether they go back to their pools. The helpers walk the active scene's
 * object tree, so they see waiting and placed instances alike and tell them apart by their active
 * state. Each test loads the level before asking for a pool, because the pools come from that
 * stage's scene. The stage, the revive counter and the collected warnings are shared through the
 * fixture.
 */
#include <set>
#include <string>
#include <vector>

#include "../ball/BallFixture.h"
#include "game/ball/BallDieCoReaction.h"
#include "game/camera/EffectControllers.h"
#include "game/camera/EffectPool.h"
#include "game/elements/Pool.h"

namespace game::testing {
namespace {

class EffectPoolTest : public BallTest {
  protected:
    // Resolved again on each call, so it follows `stage` when a test replaces it; a reference kept
    // from an earlier stage would outlive its scene.
    EffectPool& effects() { return stage->scene().Resolve<EffectPool>(); }

    // Every instance of effect T in the scene, wherever it sits (at the top or under a pool's holder).
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> found;
        // The lambda receives itself as `self` because it cannot name itself in its own body, and
        // the explicit void return type is what lets it recurse before a type could be deduced.
        // Inactive objects are visited too.
        auto visit = [&](auto& self, engine::GameObject& object) -> void {
            if (auto* effect = object.GetComponent<T>()) found.push_back(effect);
            for (const auto& child : object.children()) self(self, *child);
        };
        for (const auto& root : stage->runtime().activeScene().roots()) visit(visit, *root);
        return found;
    }
    template <class T>
    std::vector<T*> Active() {
        // Judged by the whole hierarchy, so an effect switched on under an inactive parent does
        // not count.
        std::vector<T*> active;
        for (T* effect : All<T>())
            if (effect->gameObject().activeInHierarchy()) active.push_back(effect);
        return active;
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : warnings_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(EffectPoolTest, EachJumpPlacesOnePuffUnderTheBallAndReturnedPuffsAreReused) {
    LoadFlat();
    Pool* pool = effects().GetJumpPool();
    ASSERT_NE(pool, nullptr) << (warnings_.empty() ? std::string() : warnings_.front());
    EXPECT_EQ(effects().GetJumpPool(), pool) << "the same pool for the same template";
    const std::size_t batch = All<JumpEffectController>().size();
    ASSERT_GT(batch, 0u);
    std::set<JumpEffectController*> used;
    // Each jump and each landing places a puff, so these jumps use twice the batch: a pool that did
    // not take its puffs back would have to grow.
    const int jumps = static_cast<int>(batch);
    for (int jump = 0; jump < jumps; ++jump) {
        ASSERT_TRUE(Active<JumpEffectController>().empty()) << "the previous puffs have ended";
        // Read before the jump is pressed, since the ball has moved on by the time the puff is
        // found.
        const engine::Vector3 under = sensing().PositionUnder();
        input().SetVertical(1);
        stage->StepUntil([this] { return !Active<JumpEffectController>().empty(); }, 5);
        input().SetVertical(0);
        const auto active = Active<JumpEffectController>();
        ASSERT_EQ(active.size(), 1u) << "jump " << jump;
        ASSERT_GT(body().velocity().y, 0) << "the puff comes with the jump";
        EXPECT_NEAR(active[0]->transform().position().x, under.x, 0.05f);
        EXPECT_NEAR(active[0]->transform().position().y, under.y, 0.05f);
        EXPECT_EQ(active[0]->transform().parent(), &pool->transform()) << "taken from the jump pool";
        used.insert(active[0]);
        // Up, down, the landing puff (placed at the step after the landing), and until every puff has
        // gone back.
        Step(20);
        // The 20 steps before this let the ball leave the ground; otherwise the wait could end at
        // once on the ground it started from.
        stage->StepUntil([this] { return sensing().IsInGround(); }, 200);
        // Without this step the next wait could succeed before the landing puff has been placed,
        // and the next jump would then find it active.
        Step(1);
        stage->StepUntil([this] { return sensing().IsInGround() && Active<JumpEffectController>().empty(); },
                         200);
    }
    EXPECT_EQ(All<JumpEffectController>().size(), batch) << "returned puffs served again, no growth";
    // Only jump puffs are collected. With a batch of 4, the 4 jumps must show at most 3 different
    // instances, so at least one came back.
    EXPECT_LT(static_cast<int>(used.size()), jumps) << "a returned puff placed for a later jump";
    EXPECT_FALSE(Logged("EffectPool")) << "every jump had its puff";
    EXPECT_FALSE(Logged("no instance"));
}

TEST_F(EffectPoolTest, ADeathBurstAsksForTheReviveOnceWhenItEnds) {
    LoadFlat();
    Pool* pool = effects().GetDeadPool();
    ASSERT_NE(pool, nullptr) << (warnings_.empty() ? std::string() : warnings_.front());
    stage->bus().Fire<BallDie>();
    Step();
    const auto active = Active<DeadEffectController>();
    ASSERT_EQ(active.size(), 1u);
    DeadEffectController& burst = *active[0];
    EXPECT_EQ(burst.transform().parent(), &pool->transform());
    EXPECT_NEAR(burst.transform().position().x, position().x, 0.05f);
    EXPECT_NEAR(burst.transform().position().y, position().y, 0.05f);
    EXPECT_TRUE(static_cast<bool>(burst.callBack));
    EXPECT_EQ(revivePopups, 0) << "not before the burst has played";
    // The wait also ends after 200 steps, so the assertion that follows tells a finished burst
    // from a timeout.
    stage->StepUntil([&] { return !burst.gameObject().activeSelf(); }, 200);
    ASSERT_FALSE(burst.gameObject().activeSelf()) << "the burst ends with its animation";
    EXPECT_EQ(revivePopups, 1);
    Step(100);
    EXPECT_EQ(revivePopups, 1) << "exactly once";
    EXPECT_EQ(pool->availableCount(), All<DeadEffectController>().size()) << "back in its pool";
}

// A build without one of the effects goes on without it.
struct MissingCase {
    const char* field;
    // A pointer to member lets one loop clear a different template each time; `field` must spell
    // the same member, as the log is searched for it.
    std::shared_ptr<const engine::Template> EffectPool::Settings::*prefab;
};

TEST_F(EffectPoolTest, AMissingTemplateGivesNoEffectAndSaysSo) {
    const MissingCase cases[] = {
        {"prefabJump", &EffectPool::Settings::prefabJump},
        {"prefabDie", &EffectPool::Settings::prefabDie},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.field);
        // A new stage leaves no pools from the previous case. The counter and the warnings belong
        // to the fixture, not the stage, so they are reset by hand.
        stage = std::make_unique<BallStage>();
        revivePopups = 0;
        warnings_.clear();
        LoadFlat();
        effects().settings.*c.prefab = nullptr;
        input().SetVertical(1);
        Step(3);
        input().SetVertical(0);
        EXPECT_GT(body().velocity().y, 0) << "the ball jumps all the same";
        stage->bus().Fire<BallDie>();
        // Converts seconds to 0.02 s steps and adds 60 spare ones: a time of 2 s would give 100 +
        // 60 = 160 steps.
        const int steps = static_cast<int>(BallDieCoReaction::DEAD_EFFECT_FALLBACK_TIME / 0.02f) + 60;
        Step(steps);
        EXPECT_TRUE(Logged(c.field)) << "the log names the missing template";
        EXPECT_EQ(revivePopups, 1) << "the level goes on";
        if (c.prefab == &EffectPool::Settings::prefabJump) {
            EXPECT_EQ(effects().GetJumpPool(), nullptr);
            for (auto* puff : All<JumpEffectController>()) EXPECT_FALSE(puff->gameObject().activeSelf());
        } else {
            EXPECT_EQ(effects().GetDeadPool(), nullptr);
            EXPECT_TRUE(Active<DeadEffectController>().empty());
        }
    }
    // The effects are asked for in the same way when their template is taken away.
    EXPECT_NE(effects().GetTextCoinEffectPool(), nullptr);
    EXPECT_NE(effects().GetBulletExplosionEffectPool(), nullptr);
    // Both pools were handed out just above, so the null results below show that the getters look
    // at the template on each call, not only when a pool is first made.
    effects().settings.prefabTextCoin = nullptr;
    effects().settings.prefabBulletExplosion = nullptr;
    EXPECT_EQ(effects().GetTextCoinEffectPool(), nullptr);
    EXPECT_EQ(effects().GetBulletExplosionEffectPool(), nullptr);
    EXPECT_TRUE(Logged("prefabTextCoin"));
    EXPECT_TRUE(Logged("prefabBulletExplosion"));
}

}  // namespace
}  // namespace game::testing
